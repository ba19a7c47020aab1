// An outside file opened for reading as bytes, with every failure seen and named.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace zentrova {

// Why an outside file cannot be used. The windows put it into words where they show it.
enum class FileProblemKind {
    NotFound,
    Folder,       // a folder stands in the file's place
    NotOrdinary,  // a pipe, a device or a socket
    CannotOpen,
    CannotRead,
    LargerThanLimit,  // than the reader's limit
    TooLargeForMemory,
};

struct FileProblem {
    FileProblemKind kind;
    std::uint64_t limit = 0;  // the reader's limit in bytes, for LargerThanLimit

    bool tooLarge() const {
        return kind == FileProblemKind::LargerThanLimit || kind == FileProblemKind::TooLargeForMemory;
    }
    friend bool operator==(const FileProblem&, const FileProblem&) = default;
};

class InputFile {
public:
    // Opens only an ordinary file: a pipe or a device would hold the game at
    // its first read.
    static std::variant<InputFile, FileProblem> Open(const std::filesystem::path& file);

    InputFile(InputFile&& other) noexcept : fd_(other.fd_), size_(other.size_) { other.fd_ = -1; }
    InputFile& operator=(InputFile&&) = delete;
    InputFile(const InputFile&) = delete;
    ~InputFile();

    // The size when it was opened; the file may still grow or shrink.
    std::uint64_t size() const { return size_; }

    // Reads up to `room` bytes into `into`: how many were read, 0 at the end,
    // nothing when the read failed.
    std::optional<std::size_t> read(char* into, std::size_t room);

private:
    InputFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}

    int fd_;
    std::uint64_t size_;
};

// The whole file, in one read of the size it has and, should it have grown,
// reads of the rest. A file larger than `maxBytes`, or than this computer can
// hold in memory, is refused before it is read.
std::variant<std::string, FileProblem> ReadFileBytes(const std::filesystem::path& file,
                                                     std::uint64_t maxBytes = UINT64_MAX);

// The most memory this process can have: the machine's memory and swap, or
// less where the process is limited (ulimit -v, -d, its control group's limit).
std::uint64_t MemoryAtHand();

}  // namespace zentrova
