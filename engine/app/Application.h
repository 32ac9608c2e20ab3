#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Rect.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/EngineService.h"

namespace engine {

class Engine;

/// The kind of machine the game runs on.
enum class PlatformKind : uint8_t { Desktop, Mobile, Web };

/// What the Application service asks of the operating system. The window front end installs
/// SDL's; until then (and headless) the clipboard lives in memory and no browser opens.
class PlatformServices {
public:
    /// Owned by the Application service.
    virtual ~PlatformServices() = default;
    /// The clipboard's text ("" when empty or unreadable).
    virtual std::string ClipboardText() = 0;
    /// Puts text on the clipboard; false when the system refused.
    virtual bool SetClipboardText(const std::string& text) = 0;
    /// Opens an already checked web address in the browser; false when that failed.
    virtual bool OpenBrowser(const std::string& url) = 0;
};

/// An in-memory clipboard and no browser: for headless runs and tests.
class HeadlessPlatform final : public PlatformServices {
public:
    std::string ClipboardText() override { return clipboard_; }
    bool SetClipboardText(const std::string& text) override;
    /// Opens nothing (logged) and returns false.
    bool OpenBrowser(const std::string& url) override;

private:
    std::string clipboard_;
};

/// The application as the game sees it: platform, version, screen, safe area, pause state,
/// quitting, the clipboard and web links.
class Application final : public EngineService {
public:
    /// Longest web address OpenUrl accepts.
    static constexpr size_t kMaxUrlLength = 2048;

    /// The service of engine (made by Engine::Service<Application>()).
    explicit Application(Engine& engine);

    /// Always Desktop in this build.
    PlatformKind platform() const { return PlatformKind::Desktop; }
    /// The game's version ("1.7"); saves carry it and the save format depends on it.
    static std::string_view version();

    /// The screen (window) size in pixels.
    PixelSize screenSize() const;
    /// The part of the screen free of notches and rounded corners, in pixels from the bottom
    /// left: the whole window on the desktop.
    Rect safeArea() const;

    /// Asks the game to quit after the current frame.
    void Quit();

    /// The clipboard's text ("" when empty).
    std::string clipboard();
    /// Puts text on the clipboard; failures are logged.
    void SetClipboard(std::string_view text);

    /// Opens a web page in the browser. Only http:// and https:// addresses with a host and
    /// without spaces, quotes, control or other unsafe characters are accepted; anything
    /// else is refused with a log line and never reaches the system. Returns whether the page
    /// was handed to the browser.
    bool OpenUrl(std::string_view url);
    /// Whether OpenUrl would accept url.
    static bool IsSafeWebUrl(std::string_view url);

    /// Whether the application is paused (window minimised or hidden).
    bool isPaused() const { return paused_; }
    /// Records a pause or resume; on a real change every active component hears of it
    /// (OnApplicationPause) once. Returns whether it changed.
    bool SetPaused(bool paused);

    /// Replaces what talks to the operating system (the window front end does this).
    void SetPlatformServices(std::unique_ptr<PlatformServices> services);

private:
    Engine& engine_;
    std::unique_ptr<PlatformServices> services_;
    bool paused_ = false;
};

}  // namespace engine
