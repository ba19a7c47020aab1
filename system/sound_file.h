// Reading a sound file without ever waiting on it, and loading it as SDL plays it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "system/wave_format.h"

namespace zentrova {

// The samples of a wave file in SDL's form, freed with the object.
class LoadedWave {
public:
    LoadedWave(const SDL_AudioSpec& spec, Uint8* samples, Uint32 length);
    ~LoadedWave();
    LoadedWave(const LoadedWave&) = delete;
    LoadedWave& operator=(const LoadedWave&) = delete;

    const SDL_AudioSpec& spec() const { return spec_; }
    const Uint8* samples() const { return samples_; }
    Uint32 length() const { return length_; }
    WaveFormat format() const;

private:
    SDL_AudioSpec spec_;
    Uint8* samples_;
    Uint32 length_;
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
