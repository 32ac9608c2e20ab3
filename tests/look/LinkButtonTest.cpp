/*
 * Drives the title screen's link buttons against a recording platform, so an address that would
 * open a page lands in a list that is compared with the Links settings. Presses arrive in three
 * ways: raised straight on a button's click event, injected as mouse input over real frames, and
 * called by name on the script. The title fixture loads a new scene for each test, so the list
 * starts empty.
 */
#include "look/LinkButtonScript.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "look/Links.h"
#include "tests/look/TitleSceneFixture.h"
#include "tests/support/RecordingPlatform.h"

namespace look_test {
namespace {

using testsupport::RecordingPlatform;

class LinkButtonTest : public TitleSceneTest {
protected:
    void SetUp() override {
        TitleSceneTest::SetUp();
        engine.Service<engine::Application>().SetPlatformServices(
            std::make_unique<RecordingPlatform>(opened));
    }
    std::vector<std::string> opened;
};

TEST_F(LinkButtonTest, EachTitleButtonOpensItsAddressFromTheLinksSettings) {
    const tumblewick::Links& links = tumblewick::Links::Get();
    struct Case {
        const char* button;
        std::string address;
    };
    const Case cases[] = {
        {"Discord Button", links.community},
        {"Website Button", links.website},
        {"Twitch Button", links.channel},
        {"Tutorial Button", links.tutorialVideo},
    };
    for (const Case& c : cases) {
        // Stops at the button whose setting is blank, before an empty address can reach the
        // comparison.
        ASSERT_FALSE(c.address.empty()) << c.button;
        // Clearing per case makes the comparison below prove exactly one opening per press.
        opened.clear();
        auto* button =
            Object(std::string("Title Canvas/Links/") + c.button).GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << c.button;
        button->onClick.Raise();
        EXPECT_EQ(opened, std::vector<std::string>{c.address}) << c.button;
    }
}

TEST_F(LinkButtonTest, APressOnALinkOpensItAndDoesNotStartTheGame) {
    while (title->waitTime <= title->mustWait + 0.5f) Frame();
    auto& rect = *Object("Title Canvas/Links/Discord Button").GetComponent<engine::RectTransform>();
    engine::Rect r = rect.ScreenRect();
    // Injected mouse moves take input pixels, so the button's centre is converted from screen
    // coordinates first.
    engine::Vec2 at = engine.Service<engine::EventSystem>().ToInputPixels(
        {r.x + r.width / 2, r.y + r.height / 2});
    auto& input = engine.Service<engine::Input>().state();
    // Press and release get a frame each, and the scene is checked after both, since either could
    // start the game.
    for (bool down : {true, false}) {
        input.BeginFrame();
        input.InjectMouseMove(at.x, at.y);
        input.InjectMouseButton(0, down);
        engine.RunFrame(0.1);
        ASSERT_FALSE(InGame()) << (down ? "the press" : "the release") << " started the game";
    }
    EXPECT_EQ(opened, std::vector<std::string>{tumblewick::Links::Get().community});
    // The pointer moves in a frame of its own because Frame(true) only presses and leaves the
    // mouse where it is.
    input.BeginFrame();
    input.InjectMouseMove(at.x, at.y + 3 * r.height);
    engine.RunFrame(0.1);
    Frame(true);
    EXPECT_TRUE(InGame()) << "a tap beside the links still plays";
}

TEST_F(LinkButtonTest, TheNamedOperationsOpenTheirPages) {
    auto* script = engine.FindObjectOfType<tumblewick::LinkButtonScript>();
    ASSERT_NE(script, nullptr);
    const tumblewick::Links& links = tumblewick::Links::Get();
    script->DiscordLink();
    script->WebsiteLink();
    script->TwitchLink();
    script->TutorialVideoLink();
    script->TMILink();
    EXPECT_EQ(opened, (std::vector<std::string>{links.community, links.website, links.channel,
                                                links.tutorialVideo, links.chatToken}));
}

TEST_F(LinkButtonTest, ALinkButtonWithoutAButtonSaysSo) {
    // No frame runs before the check, so the error has to be logged while the component is being
    // added.
    engine.CreateObject("Bare").AddComponent<tumblewick::LinkButtonScript>();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, {"LinkButtonScript", "Bare"})) << log.Dump();
}

}  // namespace
}  // namespace look_test
