/*
 * Checks the application service that stands between the game and its platform: opening web
 * addresses, clipboard, screen size, quitting and pausing. Each test takes the service from a
 * fresh Engine, with no window. The address test swaps in a recording platform that notes what it
 * is asked to open, while the clipboard test runs without one. Effects on the rest of the engine
 * are read from the graphics service, the quit flag and a listening component.
 */
#include "engine/app/Application.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Graphics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/platform/TestSupport.h"
#include "tests/support/RecordingPlatform.h"

namespace engine {
namespace {

using testsupport::RecordingPlatform;

// Keeps every pause message in order, so a repeated or missing one shows as well as a wrong value.
class PauseCounter : public Component {
public:
    std::vector<bool> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

TEST(Application, OpensOnlyPlainWebAddresses) {
    struct Case {
        std::string url;
        bool opens;
    };
    // The accepted rows show that the scheme may be in either case and that a query and a fragment
    // are fine. The refused ones cover other schemes, a missing host, spaces and line breaks,
    // quotes and shell characters, a user name before the host, and an address of over 3000
    // characters.
    const Case cases[] = {
        {"https://discord.gg/tumblewick", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/a/b?c=1&d=%20#top", true},
        {"https://www.twitch.tv/directory", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"steam://run/440", false},
        {"ftp://example.com/file", false},
        {"mailto:someone@example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"http:/example.com", false},
        {" https://example.com", false},
        {"https://exa mple.com", false},
        {"https://example.com/\"; rm -rf ~; \"", false},
        {"https://example.com/$(touch /tmp/x)`id`", false},
        {"https://example.com/\nrm", false},
        {"https://user@evil.example", false},
        {"https://example.com/" + std::string(3000, 'a'), false},
        {"", false},
    };
    platform_test::LogCapture log;
    for (const Case& c : cases) {
        // A new engine and list for each row, so the list holds only what this address caused.
        Engine e;
        std::vector<std::string> opened;
        auto& app = e.Service<Application>();
        app.SetPlatformServices(std::make_unique<RecordingPlatform>(opened));
        EXPECT_EQ(app.OpenUrl(c.url), c.opens) << c.url;
        // The return value alone is not enough: a refused address must not reach the platform at
        // all.
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
        if (c.opens) {
            EXPECT_EQ(opened[0], c.url);
        }
    }
    EXPECT_TRUE(log.Has(LogLevel::Warning, {"Refused", "file:///etc/passwd"})) << log.Dump();
}

TEST(Application, HeadlessClipboardKeepsTheTextAndOpensNoBrowser) {
    platform_test::LogCapture log;
    Engine e;
    auto& app = e.Service<Application>();
    EXPECT_EQ(app.clipboard(), "");
    // Mixes markers, encoded text and characters outside ASCII, all of which must come back
    // unchanged.
    const std::string exported = "<<<SAVE>>>eyJUb3RhbFB0cyI6MX0=<<<END>>> Flüsse ✓";
    app.SetClipboard(exported);
    EXPECT_EQ(app.clipboard(), exported);
    EXPECT_FALSE(app.OpenUrl("https://example.com"));  // valid, but there is no browser
}

TEST(Application, ScreenAndSafeAreaAreTheWholeWindow) {
    Engine e;
    auto& app = e.Service<Application>();
    EXPECT_EQ(app.platform(), PlatformKind::Desktop);
    EXPECT_EQ(app.version(), TUMBLEWICK_VERSION);
    EXPECT_EQ(app.screenSize(), Graphics::kDefaultScreen);
    // The screen size follows the graphics service, and the second argument, 2, does not multiply
    // it. The safe area starts at 0, 0 and has the same size.
    e.Service<Graphics>().SetScreen({1600, 900}, 2);
    EXPECT_EQ(app.screenSize(), (PixelSize{1600, 900}));
    EXPECT_EQ(app.safeArea(), (Rect{0, 0, 1600, 900}));
}

TEST(Application, QuitAsksTheEngineToStop) {
    Engine e;
    // Quit only raises a request on the engine, so it returns normally and the test can go on to
    // read the flag.
    e.Service<Application>().Quit();
    EXPECT_TRUE(e.quitRequested());
}

TEST(Application, PauseReachesComponentsOncePerChange) {
    Engine e;
    auto& counter = e.CreateObject("Saver").AddComponent<PauseCounter>();
    auto& app = e.Service<Application>();
    // SetPaused returns true only when the state changes. Four calls with two changes must
    // therefore give the component exactly two messages, true and then false.
    EXPECT_TRUE(app.SetPaused(true));
    EXPECT_FALSE(app.SetPaused(true));
    EXPECT_TRUE(app.isPaused());
    EXPECT_TRUE(app.SetPaused(false));
    EXPECT_FALSE(app.SetPaused(false));
    EXPECT_EQ(counter.heard, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace engine
