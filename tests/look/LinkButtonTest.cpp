/*
 * Checks that the title screen's link buttons open the addresses held in the links settings. The
 * fixture swaps in a platform that records addresses instead of opening them, and the tests
 * compare that record with the settings, through button clicks and through direct calls.
 */
#include "look/LinkButtonScript.h"

#include <memory>
#include <string>
#include <vector>

#include "core/Links.h"
#include "engine/app/Application.h"
#include "engine/ui/Button.h"
#include "tests/look/TitleSceneFixture.h"
#include "tests/support/RecordingPlatform.h"

namespace look_test {
namespace {

using testsupport::RecordingPlatform;

class LinkButtonTest : public TitleSceneTest {
protected:
    void SetUp() override {
        TitleSceneTest::SetUp();
        // Comes after the base set-up, so the recorder is in place before a test clicks anything.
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
        ASSERT_FALSE(c.address.empty()) << c.button;
        // Emptied for each button, so the comparison also fails if one click opens two pages.
        opened.clear();
        auto* button =
            Object(std::string("Title Canvas/Links/") + c.button).GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << c.button;
        button->onClick.Raise();
        EXPECT_EQ(opened, std::vector<std::string>{c.address}) << c.button;
    }
}

// The whole record is compared at once, so the calls and the expected addresses must stay in the
// same order.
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

// No frame runs in between: the error, naming both script and object, is expected as soon as the
// component is added.
TEST_F(LinkButtonTest, ALinkButtonWithoutAButtonSaysSo) {
    engine.CreateObject("Bare").AddComponent<tumblewick::LinkButtonScript>();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, {"LinkButtonScript", "Bare"})) << log.Dump();
}

}  // namespace
}  // namespace look_test
