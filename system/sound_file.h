// Reading a sound file without ever waiting on it, and loading it as SDL plays it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "system/wave_format.h"

namespace zentrova {

// The samples of a wave file in SDL's form, 8-bit ones as 16-bit: PipeWire's pulse server fills
// an 8-bit stream that runs dry with bytes of 0, full scale below the middle that is 8-bit silence,
// so every 8-bit sound would end in a click.
class LoadedWave {
public:
    LoadedWave(const SDL_AudioSpec& spec, std::vector<Uint8> samples);

    const SDL_AudioSpec& spec() const { return spec_; }
    const Uint8* samples() const { return samples_.data(); }
    Uint32 length() const { return static_cast<Uint32>(samples_.size()); }
    WaveFormat format() const;

private:
    SDL_AudioSpec spec_;
    std::vector<Uint8> samples_;
};

// The largest sound file read: two and a half seconds, the longest sound the game plays, in the
// richest format a device plays (384 kHz, 8 channels of 32 bits: 30.72 MB), and room for its header.
inline constexpr std::uintmax_t kLargestSoundFile = std::uintmax_t{32} * 1024 * 1024;

// The bytes of the sound file, when it is an ordinary file of at most kLargestSoundFile bytes
// that can be read; nothing otherwise (see ReadFileBytes), and nothing said.
std::optional<std::string> ReadSoundFile(const std::filesystem::path& file);

// The sound held in `bytes`, when they are a whole wave file that a device plays sensibly.
std::unique_ptr<LoadedWave> LoadWave(const std::string& bytes);

}  // namespace zentrova
