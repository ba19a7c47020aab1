// SDL2 and libasound, loaded when the first sound needs them rather than with the game: the
// libraries they bring (sound servers' clients, codecs, X and Wayland extensions) would
// otherwise be mapped and bound before the game's first window.
#pragma once

#include <SDL.h>

#include <cstdarg>

#include <alsa/error.h>

#include <optional>

namespace zentrova {

// The functions of SDL2 and libasound that the sound code calls, from the loaded libraries.
struct SdlFunctions {
    decltype(&SDL_SetHint) SetHint = nullptr;
    decltype(&SDL_LogSetOutputFunction) LogSetOutputFunction = nullptr;
    decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
    decltype(&SDL_RWFromConstMem) RWFromConstMem = nullptr;
    decltype(&SDL_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&SDL_FreeWAV) FreeWAV = nullptr;
    // SDL keeps its last error's text for each thread, which a thread not SDL's own lets go of.
    decltype(&SDL_TLSCleanup) TLSCleanup = nullptr;
    // Null without libasound or without this function in it.
    decltype(&snd_lib_error_set_handler) SetAlsaErrorHandler = nullptr;
};

// The files the game loads: the names of the libraries' ABI, as their packages install them.
inline constexpr const char* kSdlFile = "libSDL2-2.0.so.0";
inline constexpr const char* kAlsaFile = "libasound.so.2";

// The functions of the SDL2 and libasound files named, loaded for the rest of the process;
// nothing, and nothing said, when the SDL2 file is missing or lacks one of its functions.
std::optional<SdlFunctions> LoadSdl(const char* sdlFile, const char* alsaFile);

// The process's SDL2 and libasound, loaded from kSdlFile and kAlsaFile by the first call from
// any thread; nullptr when SDL2 could not be loaded, and every sound is then skipped.
const SdlFunctions* Sdl();

}  // namespace zentrova
