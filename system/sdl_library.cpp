// Loading SDL2 and libasound at run time, and finding the functions the sound code calls.
#include "system/sdl_library.h"

#include <dlfcn.h>

#include <algorithm>
#include <array>

namespace zentrova {
namespace {

// Every function is bound at load, so an SDL that lacks one is refused here and no call ever
// fails half-way through a sound.
void* Open(const char* file) { return dlopen(file, RTLD_NOW | RTLD_LOCAL); }

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

}  // namespace

std::optional<SdlFunctions> LoadSdl(const char* sdlFile, const char* alsaFile) {
    // Neither library is ever closed: SDL's threads and atexit handlers may still run its code.
    void* const sdl = Open(sdlFile);
    if (sdl == nullptr) return std::nullopt;
    SdlFunctions f;
    const std::array found{
        Find(sdl, "SDL_SetHint", f.SetHint),
        Find(sdl, "SDL_LogSetOutputFunction", f.LogSetOutputFunction),
        Find(sdl, "SDL_InitSubSystem", f.InitSubSystem),
        Find(sdl, "SDL_QuitSubSystem", f.QuitSubSystem),
        Find(sdl, "SDL_OpenAudioDevice", f.OpenAudioDevice),
        Find(sdl, "SDL_PauseAudioDevice", f.PauseAudioDevice),
        Find(sdl, "SDL_CloseAudioDevice", f.CloseAudioDevice),
        Find(sdl, "SDL_RWFromConstMem", f.RWFromConstMem),
        Find(sdl, "SDL_LoadWAV_RW", f.LoadWAV_RW),
        Find(sdl, "SDL_FreeWAV", f.FreeWAV),
        Find(sdl, "SDL_TLSCleanup", f.TLSCleanup),
    };
    if (std::ranges::find(found, false) != found.end()) return std::nullopt;
    // libasound only quiets ALSA's messages: without it, or without its function, sound still plays.
    if (void* const alsa = Open(alsaFile)) {
        Find(alsa, "snd_lib_error_set_handler", f.SetAlsaErrorHandler);
    }
    return f;
}

const SdlFunctions* Sdl() {
    static const std::optional<SdlFunctions> loaded = LoadSdl(kSdlFile, kAlsaFile);
    return loaded ? &*loaded : nullptr;
}

}  // namespace zentrova
