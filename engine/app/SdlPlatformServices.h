#pragma once

#include <string>

#include "engine/app/Application.h"

namespace engine {

/// The system clipboard and browser through SDL.
/// @warning Needs SDL's video subsystem running for as long as it is used.
class SdlPlatformServices final : public PlatformServices {
public:
    std::string ClipboardText() override;
    bool SetClipboardText(const std::string& text) override;
    /// SDL_OpenURL: starts the system's URL handler directly, never through a shell.
    bool OpenBrowser(const std::string& url) override;
};

}  // namespace engine
