/*
 * Gives the game one place for quitting, pausing, the clipboard, web links and the screen size.
 * Clipboard and browser requests go to a replaceable PlatformServices object, at first the
 * in-memory HeadlessPlatform, while screen size, quitting and pause notices go through the engine.
 * OpenUrl passes an address on only after IsSafeWebUrl has accepted it.
 */
#include "engine/app/Application.h"

#include <cctype>

#include "engine/graphics/Graphics.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    // Only text is lowered, so prefix must be given in lower case. The cast is needed because
    // tolower is undefined for negative char values.
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Printable ASCII that may appear in an address without quoting tricks: no spaces, quotes,
// backslashes, back ticks, angle brackets, braces, pipes or carets, which could matter to
// whatever hands the address on.
bool IsUrlCharacter(char c) {
    // Where char is signed, bytes from 128 up are negative and fail the first test; where it is
    // unsigned they fail the second.
    if (c <= ' ' || c >= 127) return false;
    switch (c) {
        case '"':
        case '\'':
        case '`':
        case '\\':
        case '<':
        case '>':
        case '{':
        case '}':
        case '|':
        case '^':
            return false;
        default:
            return true;
    }
}

// A refused address as it may be logged: unsafe characters become '?', long ones are cut.
std::string ForLog(std::string_view url) {
    constexpr size_t kShown = 80;
    std::string shown;
    for (char c : url.substr(0, kShown)) shown += IsUrlCharacter(c) ? c : '?';
    if (url.size() > kShown) shown += "...";
    return shown;
}

}  // namespace

bool HeadlessPlatform::SetClipboardText(const std::string& text) {
    clipboard_ = text;
    return true;
}

bool HeadlessPlatform::OpenBrowser(const std::string& url) {
    Log::Info("No browser in this run; not opening " + url);
    return false;
}

Application::Application(Engine& engine)
    : engine_(engine), services_(std::make_unique<HeadlessPlatform>()) {}

std::string_view Application::version() {
    return TUMBLEWICK_VERSION;
}

PixelSize Application::screenSize() const {
    return engine_.Service<Graphics>().screenPixels();
}

Rect Application::safeArea() const {
    PixelSize screen = screenSize();
    return {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

void Application::Quit() {
    engine_.Quit();
}

std::string Application::clipboard() {
    return services_->ClipboardText();
}

void Application::SetClipboard(std::string_view text) {
    // Logs the size only, which keeps the text itself out of the log.
    if (!services_->SetClipboardText(std::string(text)))
        Log::Warning("The clipboard refused " + std::to_string(text.size()) + " bytes of text");
}

bool Application::IsSafeWebUrl(std::string_view url) {
    if (url.size() > kMaxUrlLength) return false;
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    // With no path, query or fragment this is npos, and substr then takes the whole rest as the
    // authority. An '@' further along in the address is therefore still accepted.
    size_t hostEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, hostEnd);
    // A host is needed; "user@" parts are refused since they only serve to disguise a host.
    if (authority.empty() || authority.find('@') != std::string_view::npos) return false;
    // Refuses a port with no host before it, such as ":80".
    if (authority.front() == ':' || authority.front() == '.') return false;
    for (char c : url)
        if (!IsUrlCharacter(c)) return false;
    return true;
}

bool Application::OpenUrl(std::string_view url) {
    if (!IsSafeWebUrl(url)) {
        Log::Warning("Refused to open '" + ForLog(url) +
                     "': only plain http:// and https:// addresses are opened");
        return false;
    }
    std::string address(url);
    if (!services_->OpenBrowser(address)) return false;
    Log::Info("Opened " + address);
    return true;
}

bool Application::SetPaused(bool paused) {
    // Repeated reports of the same state end here, so components are not notified twice.
    if (paused == paused_) return false;
    // Set before the notice goes out, so a component that asks isPaused() while handling it gets
    // the new state.
    paused_ = paused;
    Log::Info(paused ? "Application paused" : "Application resumed");
    engine_.NotifyPause(paused);
    return true;
}

void Application::SetPlatformServices(std::unique_ptr<PlatformServices> services) {
    // A null argument brings back the headless services, so services_ is never null and the calls
    // above need no check.
    services_ = services ? std::move(services) : std::make_unique<HeadlessPlatform>();
}

}  // namespace engine
