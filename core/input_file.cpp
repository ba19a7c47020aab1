// Opening and reading outside files with the system's own calls, so that no failed read passes as the end.
#include "core/input_file.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <new>
#include <stdexcept>

#include "core/cgroup_memory.h"

namespace zentrova {

std::variant<InputFile, FileProblem> InputFile::Open(const std::filesystem::path& file) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) return FileProblem{FileProblemKind::NotFound};
    if (std::filesystem::is_directory(status)) return FileProblem{FileProblemKind::Folder};
    // A pipe or a device would hold the game at its first read.
    if (!std::filesystem::is_regular_file(status)) return FileProblem{FileProblemKind::NotOrdinary};

    // Non-blocking, so that a pipe put in its place since does not hold the open either.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return FileProblem{FileProblemKind::CannotOpen};
    InputFile opened(fd, 0);
    struct stat info {};
    if (fstat(fd, &info) != 0) return FileProblem{FileProblemKind::CannotRead};
    if (!S_ISREG(info.st_mode)) return FileProblem{FileProblemKind::NotOrdinary};
    opened.size_ = static_cast<std::uint64_t>(info.st_size);
    return opened;
}

InputFile::~InputFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<std::size_t> InputFile::read(char* into, std::size_t room) {
    for (;;) {
        const ssize_t got = ::read(fd_, into, room);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) return std::nullopt;
    }
}

std::uint64_t MemoryAtHand() {
    std::uint64_t limit = UINT64_MAX;
    struct sysinfo machine {};
    if (sysinfo(&machine) == 0) {
        limit = (static_cast<std::uint64_t>(machine.totalram) + machine.totalswap) * machine.mem_unit;
    }
    // The kernel ends a process that goes beyond its control group's limit, whatever the machine has.
    if (const auto group = CgroupMemoryLimit()) limit = std::min(limit, *group);
    for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit process{};
        if (getrlimit(resource, &process) == 0 && process.rlim_cur != RLIM_INFINITY) {
            limit = std::min<std::uint64_t>(limit, process.rlim_cur);
        }
    }
    return limit;
}

std::variant<std::string, FileProblem> ReadFileBytes(const std::filesystem::path& file, std::uint64_t maxBytes) {
    auto opened = InputFile::Open(file);
    if (auto* problem = std::get_if<FileProblem>(&opened)) return *problem;
    auto& in = std::get<InputFile>(opened);
    const FileProblem tooLargeForMemory{FileProblemKind::TooLargeForMemory};
    const FileProblem tooLarge{FileProblemKind::LargerThanLimit, maxBytes};
    const FileProblem cannotBeRead{FileProblemKind::CannotRead};

    if (in.size() > maxBytes) return tooLarge;
    std::string bytes;
    if (in.size() >= MemoryAtHand() || in.size() > bytes.max_size()) return tooLargeForMemory;
    try {
        // The bytes go straight into the text that the caller keeps: no copy on the way.
        bytes.resize(static_cast<std::size_t>(in.size()));
        std::size_t filled = 0;
        while (filled < bytes.size()) {
            const auto got = in.read(bytes.data() + filled, bytes.size() - filled);
            if (!got) return cannotBeRead;
            if (*got == 0) break;
            filled += *got;
        }
        bytes.resize(filled);
        // What the file has grown by since it was opened, up to its end.
        std::array<char, 1 << 16> more;
        for (;;) {
            const auto got = in.read(more.data(), more.size());
            if (!got) return cannotBeRead;
            if (*got == 0) break;
            if (bytes.size() + *got > maxBytes) return tooLarge;
            bytes.append(more.data(), *got);
        }
    } catch (const std::bad_alloc&) {
        return tooLargeForMemory;
    } catch (const std::length_error&) {
        return tooLargeForMemory;
    }
    return bytes;
}

}  // namespace zentrova
