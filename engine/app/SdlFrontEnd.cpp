/*
 * Opens the SDL window with its renderer and input, connects them to the engine's services, and
 * serves the frame loop. Open builds the parts in order of dependence, and the destructor undoes
 * them in reverse, coping with a start that stopped halfway. BeginFrame drains SDL's event queue
 * through HandleEvent, which feeds the input layer and turns window events into pause, resize and
 * close. EndFrame draws and presents, or just sleeps while the application is paused.
 */
#include "engine/app/SdlFrontEnd.h"

#include <SDL.h>

#include "engine/app/Application.h"
#include "engine/app/SdlPlatformServices.h"
#include "engine/graphics/Graphics.h"
#include "engine/input/Input.h"
#include "engine/input/sdl/SdlInput.h"
#include "engine/platform/Log.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/sdl/SdlRenderDevice.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {

// Start and shutdown share this mask because SDL counts the starts of each subsystem, and each
// needs a matching quit.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;
// Minimised windows are not drawn and vsync no longer paces the loop; this keeps a minimised
// game from spinning a core while it waits to come back.
constexpr Uint32 kPausedFrameMilliseconds = 50;

}  // namespace

// When Open fails, the unique_ptr destroys the half-built object, so the destructor releases
// whatever had already started.
std::unique_ptr<SdlFrontEnd> SdlFrontEnd::Create(Engine& engine, SdlFrontEndOptions options) {
    std::unique_ptr<SdlFrontEnd> frontEnd(new SdlFrontEnd(engine, std::move(options)));
    if (!frontEnd->Open()) return nullptr;
    return frontEnd;
}

SdlFrontEnd::SdlFrontEnd(Engine& engine, SdlFrontEndOptions options)
    : engine_(engine), options_(std::move(options)) {}

// Each early return leaves the members showing how far the start got; the destructor relies on
// that, so set them only once their step has succeeded.
bool SdlFrontEnd::Open() {
    if (options_.width < 1 || options_.height < 1) {
        Log::Error("Cannot open a window of " + std::to_string(options_.width) + " x " +
                   std::to_string(options_.height) + " points");
        return false;
    }
    // Set before the subsystems start, since SDL reads some hints only while initialising.
    SdlInput::ConfigureHints();
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        Log::Error(std::string("Cannot start SDL video: ") + SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options_.width, options_.height, flags);
    if (!window_) {
        Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
        return false;
    }
    fullscreen_ = options_.fullscreen;
    device_ = SdlRenderDevice::CreateForWindow(window_, options_.vsync);
    if (!device_) return false;
    // Opening a window and its renderer hides and shows it on some drivers; that is not the
    // player pausing.
    SDL_PumpEvents();
    // Flushing removes only events already queued, hence the pump just before. A hide event left
    // in the queue would pause the game on the first frame.
    SDL_FlushEvent(SDL_WINDOWEVENT);
    // The frame renderer works on the device, so the device must exist first and outlive it.
    frame_ = std::make_unique<FrameRenderer>(*device_);
    sdlInput_ = std::make_unique<SdlInput>(engine_.Service<Input>().state());
    sdlInput_->SetWindowMetrics(SdlInput::MetricsOf(window_));
    engine_.Service<Graphics>().AttachWindowRenderer(frame_.get());
    engine_.Service<Application>().SetPlatformServices(std::make_unique<SdlPlatformServices>());
    UpdateScreen();
    Log::Info("Window open at " + std::to_string(device_->TargetSize().width) + " x " +
              std::to_string(device_->TargetSize().height) + " pixels");
    return true;
}

SdlFrontEnd::~SdlFrontEnd() {
    // frame_ exists only if Open got as far as attaching to the services. They are detached first,
    // so that Graphics is not left with a pointer to a destroyed renderer.
    if (frame_) {
        engine_.Service<Graphics>().AttachWindowRenderer(nullptr);
        engine_.Service<Application>().SetPlatformServices(nullptr);
    }
    // The renderer goes before its device, the device before the window it was created for, and
    // SDL itself last.
    sdlInput_.reset();
    frame_.reset();
    device_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(kSubsystems);
}

void SdlFrontEnd::UpdateScreen() {
    // Passes on both the size in pixels and the pixel scale, as on a HiDPI display the window's
    // size in points differs from its size in pixels.
    engine_.Service<Graphics>().SetScreen(device_->TargetSize(), device_->PixelScale());
}

void SdlFrontEnd::SetFullscreen(bool fullscreen) {
    // On failure fullscreen_ keeps its old value, so the next F11 still toggles from the state the
    // window is really in.
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Cannot switch fullscreen: ") + SDL_GetError());
        return;
    }
    fullscreen_ = fullscreen;
}

void SdlFrontEnd::RequestScreenshot(std::string path) {
    engine_.Service<Graphics>().RequestScreenshot(std::move(path));
}

void SdlFrontEnd::HandleEvent(const SDL_Event& event) {
    // The input layer sees every event first, including those that are also acted on below.
    sdlInput_->HandleSdlEvent(event);
    switch (event.type) {
        case SDL_QUIT:
            closeRequested_ = true;
            return;
        case SDL_KEYDOWN:
            // Holding F11 makes the system send repeats; skipping them gives one switch per press.
            if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) SetFullscreen(!fullscreen_);
            return;
        case SDL_WINDOWEVENT:
            break;
        default:
            return;
    }
    Application& application = engine_.Service<Application>();
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            closeRequested_ = true;
            return;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            application.SetPaused(true);
            return;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        // Maximising also ends a pause, as the window is then visible again.
        case SDL_WINDOWEVENT_MAXIMIZED:
            application.SetPaused(false);
            return;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        // Another display can have another pixel scale, so moving the window there updates the
        // screen just as a resize does.
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            UpdateScreen();
            return;
        default:
            return;
    }
}

bool SdlFrontEnd::BeginFrame(Engine&) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    // The queue is emptied even after a close event. closeRequested_ is not reset, so each later
    // call returns false too.
    return !closeRequested_;
}

void SdlFrontEnd::EndFrame(Engine&) {
    if (engine_.Service<Application>().isPaused()) {
        // No drawing and no presenting here, and the loop turns at most about 20 times a second.
        // Events are still handled in BeginFrame, which is how a restore ends the pause.
        SDL_Delay(kPausedFrameMilliseconds);
        return;
    }
    engine_.Service<Graphics>().RenderFrame(*frame_);
    device_->Present();
}

}  // namespace engine
