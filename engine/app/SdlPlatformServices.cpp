/*
 * Passes clipboard and browser requests to SDL, turning its zero-for-success codes into true and
 * logging SDL's error text on failure.
 */
#include "engine/app/SdlPlatformServices.h"

#include <SDL.h>

#include "engine/platform/Log.h"

namespace engine {

std::string SdlPlatformServices::ClipboardText() {
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    // SDL allocates the text, so it is copied first and then given back; SDL_free accepts null.
    SDL_free(text);
    return result;
}

bool SdlPlatformServices::SetClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    Log::Warning(std::string("Cannot set the clipboard: ") + SDL_GetError());
    return false;
}

bool SdlPlatformServices::OpenBrowser(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning("Cannot open " + url + ": " + SDL_GetError());
    return false;
}

}  // namespace engine
