// Sound files read with core's reader, which never waits on a pipe or a device, and loaded
// and checked as SDL plays them.
#include "system/sound_file.h"

#include <cstdint>
#include <utility>
#include <variant>

#include "core/input_file.h"
#include "system/sdl_library.h"

namespace zentrova {
namespace {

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

LoadedWave::LoadedWave(const SDL_AudioSpec& spec, std::vector<Uint8> samples)
    : spec_(spec), samples_(std::move(samples)) {}

WaveFormat LoadedWave::format() const {
    return {.rate = spec_.freq,
            .channels = spec_.channels,
            .bits = SDL_AUDIO_BITSIZE(spec_.format),
            .bytes = std::int64_t(samples_.size())};
}

std::optional<std::string> ReadSoundFile(const std::filesystem::path& file) {
    auto bytes = ReadFileBytes(file, kLargestSoundFile);
    if (auto* read = std::get_if<std::string>(&bytes)) return std::move(*read);
    return std::nullopt;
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
    const WaveFormat format{.rate = spec.freq,
                            .channels = spec.channels,
                            .bits = SDL_AUDIO_BITSIZE(spec.format),
                            .bytes = std::int64_t{length}};
    std::vector<Uint8> played;
    if (IsPlayable(format) && spec.format == AUDIO_U8) {
        played.reserve(std::size_t{length} * 2);
        for (Uint32 i = 0; i < length; ++i) {
            const auto sample = static_cast<Sint16>((samples[i] - 0x80) * 0x100);
            const auto value = static_cast<Uint16>(sample);
            if constexpr (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
                played.push_back(static_cast<Uint8>(value & 0xFF));
                played.push_back(static_cast<Uint8>(value >> 8));
            } else {
                played.push_back(static_cast<Uint8>(value >> 8));
                played.push_back(static_cast<Uint8>(value & 0xFF));
            }
        }
        spec.format = AUDIO_S16SYS;
    } else if (IsPlayable(format)) {
        played.assign(samples, samples + length);
    }
    sdl->FreeWAV(samples);
    if (played.empty()) return nullptr;
    return std::make_unique<LoadedWave>(spec, std::move(played));
}

}  // namespace zentrova
