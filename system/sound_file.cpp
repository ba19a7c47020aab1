// Sound files read without waiting on them, and loaded and checked as SDL plays them.
#include "system/sound_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>

#include "system/sdl_library.h"

namespace zentrova {
namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::uint32_t Little32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Whether a chunk up to the data chunk claims more bytes than the file holds. SDL would set
// aside the claimed size (up to 4 GB for a file of a few bytes) before it finds them missing.
bool ClaimsMoreThanItHolds(const std::string& bytes) {
    constexpr std::size_t kFirstChunk = 12;  // after "RIFF", the size and "WAVE"
    for (std::size_t at = kFirstChunk; at + 8 <= bytes.size();) {
        const std::uint64_t size = Little32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (size > bytes.size() - body) return true;
        if (bytes.compare(at, 4, "data") == 0) return false;
        at = body + size + size % 2;  // chunks are padded to an even length
    }
    return false;
}

}  // namespace

LoadedWave::LoadedWave(const SDL_AudioSpec& spec, Uint8* samples, Uint32 length)
    : spec_(spec), samples_(samples), length_(length) {}

// A wave exists only once SDL has been loaded.
LoadedWave::~LoadedWave() { Sdl()->FreeWAV(samples_); }

WaveFormat LoadedWave::format() const {
    return {.rate = spec_.freq, .channels = spec_.channels, .bits = SDL_AUDIO_BITSIZE(spec_.format), .bytes = length_};
}

std::optional<std::string> ReadOrdinaryFile(const std::filesystem::path& file, std::uintmax_t largest) {
    // Without O_NONBLOCK, opening a named pipe waits for a writer that never comes.
    const FileDescriptor fd(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) return std::nullopt;
    struct stat status {};
    if (fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    // A huge file would hold the game, and its memory, for as long as it takes to read it.
    if (std::uintmax_t(status.st_size) > largest) return std::nullopt;

    std::string bytes;
    bytes.reserve(std::size_t(status.st_size));
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t got = read(fd.get(), buffer.data(), buffer.size());
        if (got == 0) return bytes;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        // A file that grows while it is read is held to the same size.
        if (bytes.size() + std::size_t(got) > largest) return std::nullopt;
        bytes.append(buffer.data(), static_cast<std::size_t>(got));
    }
}

std::unique_ptr<LoadedWave> LoadWave(const std::string& bytes) {
    const SdlFunctions* const sdl = Sdl();
    if (sdl == nullptr) return nullptr;
    // A data chunk shorter than its header claims marks a damaged file, not a shorter sound.
    sdl->SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    if (bytes.size() > std::size_t{INT32_MAX} || ClaimsMoreThanItHolds(bytes)) return nullptr;
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    SDL_RWops* source = sdl->RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr || sdl->LoadWAV_RW(source, 1, &spec, &samples, &length) == nullptr) return nullptr;
    auto wave = std::make_unique<LoadedWave>(spec, samples, length);
    if (!IsPlayable(wave->format())) return nullptr;
    return wave;
}

}  // namespace zentrova
