#pragma once

#include <memory>
#include <string>

#include "engine/app/FrontEnd.h"
#include "engine/platform/Clocks.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

class Engine;
class FrameRenderer;
class SdlInput;
class SdlRenderDevice;

/// How the game window opens.
struct SdlFrontEndOptions {
    /// The window title.
    std::string title = "Tumblewick";
    /// Width in window points.
    int width = 1280;
    /// Height in window points.
    int height = 720;
    /// Wait for the display's refresh when presenting.
    bool vsync = true;
    /// Start in borderless fullscreen.
    bool fullscreen = false;
};

/// The desktop window: a resizable HiDPI-aware SDL window with a vsynced renderer, drawn each
/// frame through the Graphics service.
///
/// Per frame: BeginFrame starts the frame of the Input service and handles SDL's events (input
/// to that service, F11 for
/// borderless fullscreen, resizes, minimise/hide -> pause and back -> resume, close -> quit);
/// EndFrame draws and presents (nothing while paused). While it lives, off-screen pictures
/// use the window's renderer and the clipboard and browser are SDL's.
class SdlFrontEnd final : public FrontEnd {
public:
    /// Opens the window for engine; nullptr with a logged reason when SDL, the window or its
    /// renderer cannot start.
    /// @warning engine must outlive the front end.
    static std::unique_ptr<SdlFrontEnd> Create(Engine& engine, SdlFrontEndOptions options = {});
    ~SdlFrontEnd() override;
    /// One window per front end: not copied.
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    bool BeginFrame(Engine& engine) override;
    void EndFrame(Engine& engine) override;
    double NextFrameSeconds() override { return clock_.NextFrameSeconds(); }

    /// Takes one SDL event as the frame loop does (tests inject window events here).
    void HandleEvent(const SDL_Event& event);
    /// Whether the player closed the window (or SDL asked to quit).
    bool closeRequested() const { return closeRequested_; }

    /// Switches borderless fullscreen on or off (F11 toggles it).
    void SetFullscreen(bool fullscreen);
    /// Whether the window is in borderless fullscreen.
    bool isFullscreen() const { return fullscreen_; }
    /// Saves the next drawn frame as a PNG at path.
    void RequestScreenshot(std::string path);

    /// The SDL window.
    SDL_Window* window() const { return window_; }

private:
    SdlFrontEnd(Engine& engine, SdlFrontEndOptions options);
    bool Open();
    void UpdateScreen();

    Engine& engine_;
    SdlFrontEndOptions options_;
    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
    std::unique_ptr<FrameRenderer> frame_;
    std::unique_ptr<SdlInput> sdlInput_;
    RealFrameClock clock_;
    bool fullscreen_ = false;
    bool closeRequested_ = false;
};

}  // namespace engine
