/*
 * Plays scripts through ScriptPlayer against a small interface built in code and checks what the
 * controls and the input layer saw. Script parses the text, Play hands the commands to RunGame
 * with a headless front end and a frame limit, and callbacks record clicks and text changes in the
 * fixture. The scene is gone when Play returns, so results are read from counters, lists and the
 * player, not from components.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/FrontEnd.h"
#include "engine/app/GameRunner.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiImage.h"
#include "tests/engine/platform/TestSupport.h"

namespace {

using engine::Engine;

// Throws std::bad_variant_access if the text does not parse, so a typo in a test's script fails
// that test at once.
std::vector<engine::ScriptCommand> Script(std::string_view text) {
    auto parsed = engine::ParseScript(text);
    return std::get<std::vector<engine::ScriptCommand>>(parsed);
}

// A small interface as a game scene would have it: a camera, a canvas with a button, a text
// field and a button far down a scroll view. A run ends with the scene torn down, so the
// tests only look at what the controls reported while it ran.
class ScriptPlayerTest : public testing::Test {
protected:
    ScriptPlayerTest() {
        engine::GameObject& cam = e.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.SetLocalPosition({0, 0, -10});
        cam.AddComponent<engine::Camera>().orthographicSize = 5;
        engine::Canvas& canvas = engine::DefaultControls::CreateCanvas(e, "Canvas");
        buy = &engine::DefaultControls::CreateButton(canvas.gameObject(), "BuyButton", "Buy");
        buy->onClick.Subscribe([this] { ++buyClicks; });
        field =
            &engine::DefaultControls::CreateInputField(canvas.gameObject(), "NameField", "Name");
        field->rectTransform().SetAnchoredPosition({0, -200});
        field->onValueChanged.Subscribe([this](const std::string& t) { changes.push_back(t); });
        engine::ScrollRect& view =
            engine::DefaultControls::CreateScrollView(canvas.gameObject(), "Tips", {400, 200});
        // A size delta of 2000 makes the content far taller than the 200 high view. The button
        // placed 1800 below its top edge therefore starts out of sight, and a click on it has to
        // scroll first.
        view.gameObject()
            .FindChild("Viewport/Content")
            ->GetComponent<engine::RectTransform>()
            ->SetSizeDelta({0, 2000});
        view.gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({500, 0});
        engine::GameObject* content = view.gameObject().FindChild("Viewport/Content");
        engine::Button& far = engine::DefaultControls::CreateButton(*content, "FarButton", "Far");
        // With both anchors at the top centre, the offset below counts down from the content's top
        // edge.
        far.rectTransform().SetAnchorMin({0.5f, 1});
        far.rectTransform().SetAnchorMax({0.5f, 1});
        far.rectTransform().SetAnchoredPosition({0, -1800});
        far.onClick.Subscribe([this] { ++farClicks; });
    }

    // Runs the script for at most the given number of frames and returns how many ran. The player
    // is a member so that finished() and failure() can still be read after the run.
    int64_t Play(std::string_view text, int64_t frames = 120) {
        player = std::make_unique<engine::ScriptPlayer>(Script(text));
        engine::HeadlessFrontEnd headless;
        engine::RunLimits limits;
        limits.frames = frames;
        return engine::RunGame(e, headless, limits, player.get());
    }

    Engine e;
    engine::Button* buy = nullptr;
    engine::InputField* field = nullptr;  // valid until Play ends
    int buyClicks = 0;
    int farClicks = 0;
    std::vector<std::string> changes;
    std::unique_ptr<engine::ScriptPlayer> player;
};

TEST_F(ScriptPlayerTest, ClicksTypesAndRunsOnAfterTheLastCommand) {
    int64_t frames = Play("frames 2\nclick BuyButton\nwait 0.5\ntype NameField Marble Queen\n", 90);
    EXPECT_EQ(frames, 90);  // the run goes on after the script
    EXPECT_EQ(buyClicks, 1);
    // A single entry shows that the whole text arrives as one change, not letter by letter.
    EXPECT_THAT(changes, testing::ElementsAre("Marble Queen"));
    EXPECT_TRUE(player->finished());
    EXPECT_FALSE(player->failure());
}

TEST_F(ScriptPlayerTest, AClickScrollsAHiddenControlIntoViewFirst) {
    Play("frames 2\nclick FarButton\nframes 2\n", 30);
    EXPECT_EQ(farClicks, 1);
}

TEST_F(ScriptPlayerTest, AMissingControlStopsTheRunNamingTheLine) {
    int64_t frames = Play("frames 3\n\nclick NoSuchButton\nclick BuyButton\n");
    ASSERT_TRUE(player->failure());
    EXPECT_EQ(*player->failure(), "line 3: no control named 'NoSuchButton'");
    EXPECT_LT(frames, 10);
    EXPECT_EQ(buyClicks, 0);
}

// A press area that is a component of its own, not a control: it counts clicks.
class ClickCounter : public engine::Component, public engine::IPointerClickHandler {
public:
    // Keeps a reference to the test's own counter, which must outlive the run: the component goes
    // away with the scene.
    explicit ClickCounter(int& clicks) : clicks(clicks) {}
    int& clicks;
    void OnPointerClick(engine::PointerEventData&) override { ++clicks; }
};

TEST_F(ScriptPlayerTest, AClickReachesAPressAreaOnAChildButNotAPlainPicture) {
    engine::GameObject& canvas = *e.Find("Canvas");
    engine::UiImage& tile = engine::DefaultControls::CreatePanel(canvas, "ShopTile", {120, 140});
    tile.rectTransform().SetAnchoredPosition({-400, 200});
    // The handler goes on this child while the script names its parent, so the click has to find
    // it below ShopTile.
    engine::UiImage& area =
        engine::DefaultControls::CreatePanel(tile.gameObject(), "PressArea", {120, 140});
    int clicks = 0;
    area.gameObject().AddComponent<ClickCounter>(clicks);
    // A panel with no click handler added, so the script's fourth line has to fail even though an
    // object of that name exists.
    engine::DefaultControls::CreatePanel(canvas, "Picture", {60, 60})
        .rectTransform()
        .SetAnchoredPosition({-400, -200});
    Play("frames 2\nclick ShopTile\nframes 2\nclick Picture\n", 30);
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(player->failure());
    EXPECT_EQ(*player->failure(), "line 4: no control named 'Picture'");
}

// Records what the input layer shows the game, frame by frame (into the test's own list: the
// run tears the scene down when it ends).
class InputProbe : public engine::Component {
public:
    explicit InputProbe(std::vector<std::string>& seen) : seen(seen) {}
    std::vector<std::string>& seen;
    // Adds one entry per frame in which something is seen, led by the frame number, so quiet
    // frames leave gaps in the list. The Down and Up queries are true only in the frame of the
    // change, while GetButton and GetAxis answer for as long as the input is held.
    void Update() override {
        engine::InputState& in = engine().Service<engine::Input>().state();
        std::string s;
        if (in.GetMouseButtonDown(0)) s += "down ";
        if (in.GetMouseButtonUp(0)) s += "up ";
        if (in.GetKeyDown("Escape")) s += "escape ";
        if (in.GetButton("MultiSelect")) s += "multi ";
        if (in.GetAxis("Horizontal") != 0) s += "axis ";
        if (!s.empty()) seen.push_back(std::to_string(engine().time().frameCount) + ": " + s);
    }
};

TEST_F(ScriptPlayerTest, PointerKeysButtonsAndAxesReachTheGameFrameByFrame) {
    std::vector<std::string> seen;
    e.CreateObject("Probe").AddComponent<InputProbe>(seen);
    Play(
        "down 100 100\nup 100 100\nkey Escape\nhold MultiSelect\nframes 1\nrelease MultiSelect\n"
        "axis Horizontal 1 2\n",
        12);
    // Each input command takes a frame of its own: down, up and key fall on frames 1 to 3. The
    // hold shows on frame 4 and through 'frames 1' on frame 5, the release leaves frame 6 empty,
    // and the axis is held for two frames, 7 and 8.
    EXPECT_THAT(seen, testing::ElementsAre("1: down ", "2: up ", "3: escape ", "4: multi ",
                                           "5: multi ", "7: axis ", "8: axis "));
}

TEST_F(ScriptPlayerTest, AStateCommandWithoutAReportStopsTheRun) {
    // Nothing in the fixture supplies a state report, so the command fails with its line number.
    Play("state somewhere.json\n");
    ASSERT_TRUE(player->failure());
    EXPECT_EQ(*player->failure(), "line 1: this game has no state to write");
}

TEST_F(ScriptPlayerTest, QuitEndsTheRunAndAScreenshotIsWritten) {
    platform_test::TempFolder folder;
    auto shot = folder.path() / "shot.png";
    int64_t frames = Play("screenshot " + shot.string() + "\nframes 1\nquit\n");
    // Far below Play's default limit of 120, so it was quit that ended the run.
    EXPECT_LT(frames, 6);
    auto image = engine::LoadImageFile(shot);
    // Fatal, because the size checks below dereference the image.
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 1280);
    EXPECT_EQ(image->height, 720);
}

}  // namespace
