/*
 * Plays a user at the mouse and keyboard: clicks and key presses are injected into the input state
 * and frames are run so that the interface reacts. The cases cover the order in which Escape
 * closes things, the two colour pickers and the options. Helpers turn an object's path into its
 * screen rectangle and click its centre, so a control must be on screen and uncovered to respond.
 * Side panels are mostly brought in by script, and the clicks follow once a frame has passed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "core/PanelScript.h"
#include "engine/graphics/Graphics.h"
#include "engine/render/Color.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/RectTransform.h"
#include "look/ColorScript.h"
#include "tests/core/CasesFromOneSetUp.h"
#include "tests/core/InputSceneFixture.h"

namespace input_test {
namespace {

using tumblewick::ColorScript;
using tumblewick::PanelScript;

// Ends in a slash, so that a dialog's name can be appended directly.
constexpr const char* kPopUps = "UI Canvas/Pop Up Panel Canvas/";

// The panels and dialogs, driven by the mouse and the keyboard.
class PanelInputTest : public InputSceneTest {
protected:
    using InputSceneTest::InputSceneTest;

    PanelScript& Side(const std::string& name) { return Get<PanelScript>("UI Canvas/" + name); }
    // Toggles only when the panel is out, so calling it again leaves an open panel open. The frame
    // lets the change take effect before the next input.
    void OpenSide(const std::string& name) {
        if (!Side(name).GetPanelState()) Side(name).TogglePanel();
        Frame();
    }
    engine::Rect Screen(const std::string& path) {
        return Get<engine::RectTransform>(path).ScreenRect();
    }
    // Half the size is added to the corner: a 40 by 20 rectangle at (100, 50) gives (120, 60).
    static engine::Vec2 Centre(const engine::Rect& r) {
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void ClickOn(const std::string& path) { Click(Centre(Screen(path))); }
    // The key goes down in one frame and up in the next. Without the release it would stay held,
    // and a second call would not be a new press.
    void Escape() {
        Frame([](engine::InputState& in) { in.InjectKey("Escape", true); });
        Frame([](engine::InputState& in) { in.InjectKey("Escape", false); });
    }
    bool PopUpOpen(const std::string& name) { return Object(kPopUps + name).activeSelf(); }

    ColorScript& Colours() { return *ColorScript::i(engine); }
    engine::GameObject& PiecePicker() { return *Colours().fcp; }
    engine::GameObject& MarblePicker() { return *Colours().theMarblefcp; }
    // The window must have a colour picker on it or below it, as the result is dereferenced
    // unchecked.
    static engine::Color Shown(engine::GameObject& window) {
        return window.GetComponentInChildren<engine::ColorPicker>(true)->CurrentColor();
    }
    // Walks up the parents and puts each name in front, but stops before the topmost object, which
    // has no parent. The result has the form the path lookups take, such as UI
    // Canvas/RightPanel/col2.
    static std::string PathOf(engine::GameObject& object) {
        std::string path = object.name();
        for (engine::GameObject* o = object.parent(); o && o->parent(); o = o->parent())
            path = o->name() + "/" + path;
        return path;
    }
    // The right panel in, on its colour page.
    void OpenColours() {
        OpenSide("RightPanel");
        game->ColorPanel();
        Frame();
    }
    // Searches depth first: a child's own name, then everything under it, then the next child. The
    // first match wins if a name occurs twice. The root itself is not tested, and null means no
    // match.
    static engine::GameObject* FindBelow(engine::GameObject& root, const std::string& name) {
        for (engine::GameObject* child : root.children()) {
            if (child->name() == name) return child;
            if (engine::GameObject* found = FindBelow(*child, name)) return found;
        }
        return nullptr;
    }
    // Finds the button by name under the right panel, then clicks it with the mouse instead of
    // raising its event, so anything covering it makes the test fail.
    void ClickButton(const char* name) {
        engine::GameObject* button = FindBelow(Object("UI Canvas/RightPanel"), name);
        ASSERT_NE(button, nullptr) << name;
        ClickOn(PathOf(*button));
    }
};

// --- Escape ------------------------------------------------------------------------------------

SHARED_SCENE_TEST_F(PanelInputTest, EscapeClosesTheInnermostOpenThingFirstAndOnlyThenOffersToQuit) {
    // Opens four things so that Escape can take them away one at a time: the dialog, the picker,
    // the right panel, then the left.
    OpenSide("LeftPanel");
    OpenColours();
    Colours().ToggleFCP();
    game->PopUpPanel("Advanced Options Panel", true);
    Frame();

    Escape();
    EXPECT_FALSE(PopUpOpen("Advanced Options Panel"));
    EXPECT_TRUE(PiecePicker().activeSelf());
    Escape();
    EXPECT_FALSE(PiecePicker().activeSelf()) << "the picker goes before its panel";
    EXPECT_TRUE(Side("RightPanel").GetPanelState());
    Escape();
    EXPECT_FALSE(Side("RightPanel").GetPanelState());
    EXPECT_TRUE(Side("LeftPanel").GetPanelState());
    Escape();
    EXPECT_FALSE(Side("LeftPanel").GetPanelState());
    EXPECT_FALSE(PopUpOpen("Quit Panel"));
    // The shop does not count as something to close, so the next press goes on to the quit dialog.
    EXPECT_TRUE(Side("BottomPanel").GetPanelState()) << "the shop stays";
    Escape();
    EXPECT_TRUE(PopUpOpen("Quit Panel")) << "with nothing open, Escape asks to quit";
    // The quit dialog is itself an open pop-up now, so the same key dismisses it.
    Escape();
    EXPECT_FALSE(PopUpOpen("Quit Panel"));
}

// --- The colour pickers ------------------------------------------------------------------------

SHARED_SCENE_TEST_F(PanelInputTest, EachPickerOpensAtTheColourItEditsAndOnlyOneIsOpen) {
    OpenColours();
    ClickButton("Edit Colors Button");
    ASSERT_TRUE(PiecePicker().activeSelf());
    // The colours are compared in their hex form, which is also what a failure prints.
    EXPECT_EQ(engine::ToHexColor(Shown(PiecePicker())), engine::ToHexColor(Colours().theCol1));
    EXPECT_EQ(Colours().selectedCol, "col1");
    ClickButton("Marble Colors Button");
    EXPECT_TRUE(MarblePicker().activeSelf());
    EXPECT_FALSE(PiecePicker().activeSelf()) << "Pick stacked a second picker";
    EXPECT_EQ(engine::ToHexColor(Shown(MarblePicker())), engine::ToHexColor(Colours().theBallCol));
    EXPECT_EQ(Colours().selectedCol, "fullMarble");
    // Time has to pass here: a picker that wrote its own colour back would do so in the frames
    // after opening.
    Wait(0.2);
    EXPECT_EQ(engine::ToHexColor(Colours().theBallCol),
              engine::ToHexColor({0.84f, 0.11f, 0.64f, 1}))
        << "opening the picker changed the colour";
    ClickButton("Edit Colors Button");
    EXPECT_TRUE(PiecePicker().activeSelf());
    EXPECT_FALSE(MarblePicker().activeSelf());
}

SHARED_SCENE_TEST_F(PanelInputTest, APressOutsideThePickerAndItsPanelClosesIt) {
    OpenColours();
    ClickButton("Edit Colors Button");
    // This press lands outside the picker but inside its side panel, so it must switch the edited
    // colour without closing anything.
    ClickButton("col2");
    EXPECT_TRUE(PiecePicker().activeSelf()) << "the swatches choose what the picker edits";
    EXPECT_EQ(Colours().selectedCol, "col2");
    Click(ScreenOf(BareField()));
    EXPECT_FALSE(PiecePicker().activeSelf());
    // With no picker open, the selection is the text "null", not an empty string.
    EXPECT_EQ(Colours().selectedCol, "null");
}

SHARED_SCENE_TEST_F(PanelInputTest, APickerOpensOnScreenAndTheSidePanelsTabIsNeverDrawnOverIt) {
    auto& graphics = engine.Service<engine::Graphics>();
    for (engine::Vec2 size : {engine::Vec2{1280, 720}, engine::Vec2{720, 1280}}) {
        graphics.SetScreen({static_cast<int>(size.x), static_cast<int>(size.y)}, 1);
        Wait(1.2);
        // The second size begins with the marble picker still open from the first, so it is closed
        // to start both sizes alike.
        Colours().ClosePicker();
        OpenColours();
        const engine::Rect tab = Screen("UI Canvas/RightPanel/Right Panel Pullout");
        for (const char* button : {"Edit Colors Button", "Marble Colors Button"}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(size.x)) + " wide, " + button);
            ClickButton(button);
            // Picking the window this way relies on only one picker being open at a time.
            engine::GameObject& window =
                PiecePicker().activeSelf() ? PiecePicker() : MarblePicker();
            engine::Rect picker = Screen(PathOf(window));
            EXPECT_TRUE(picker.x >= 0 && picker.y >= 0 && picker.x + picker.width <= size.x &&
                        picker.y + picker.height <= size.y)
                << "off screen at " << picker.x << ", " << picker.y;
            // The shared area runs from the larger of the near edges to the smaller of the far
            // ones. A tab from 600 to 640 and a picker from 620 to 900 share 620 to 640; if the
            // start is not below the end, they are apart.
            float x0 = std::max(tab.x, picker.x);
            float x1 = std::min(tab.x + tab.width, picker.x + picker.width);
            float y0 = std::max(tab.y, picker.y);
            float y1 = std::min(tab.y + tab.height, picker.y + picker.height);
            if (x0 >= x1 || y0 >= y1) continue;  // apart
            // Asks the event system what lies on top at the middle of the shared area; the answer
            // must be the picker or something inside it.
            engine::GameObject* top = engine.Service<engine::EventSystem>()
                                          .Raycast({(x0 + x1) / 2, (y0 + y1) / 2})
                                          .gameObject;
            ASSERT_NE(top, nullptr);
            EXPECT_TRUE(top == &window || top->IsDescendantOf(window)) << top->name();
        }
    }
}

// --- The options -------------------------------------------------------------------------------

SHARED_SCENE_TEST_F(PanelInputTest, ClearMarblesInTheOptionsRemovesEveryMarble) {
    for (float x : {-3.0f, 0.0f, 3.0f}) SpawnMarble({x, 30, 0});
    // Makes sure the scene holds just these three marbles, so that the empty result later is the
    // button's doing.
    ASSERT_EQ(engine.FindGameObjectsWithTag("ballTag").size(), 3u);
    OpenSide("LeftPanel");
    ClickOn("UI Canvas/LeftPanel/Options Panel/Clear Marbles Button");
    Frame();
    EXPECT_TRUE(engine.FindGameObjectsWithTag("ballTag").empty());
    EXPECT_EQ(Message(), "All Marbles Cleared");
}

SHARED_SCENE_TEST_F(PanelInputTest, EveryRowOfMoreOptionsIsCentredWithTheButtonsShown) {
    ClickOn("UI Canvas/LeftPanel/Options Panel/More Options Button");
    ASSERT_TRUE(PopUpOpen("Advanced Options Panel"));
    std::map<int, std::pair<float, int>> rows;  // y -> sum of x centres, count
    for (engine::GameObject* child :
         Object(std::string(kPopUps) + "Advanced Options Panel").children()) {
        // Hidden buttons are left out because the row has to be centred on those that show; the
        // title and the mobile panel are not counted as buttons.
        if (!child->activeSelf() || child->name() == "Title" ||
            child->name() == "MobileScreenOptionsPanel")
            continue;
        engine::Vec2 at = child->GetComponent<engine::RectTransform>()->anchoredPosition();
        // Rounding the height to a whole number puts buttons of one row under the same key despite
        // small float differences.
        auto& row = rows[static_cast<int>(std::lround(at.y))];
        row.first += at.x;
        ++row.second;
    }
    // A centred row averages to zero: buttons at -100 and 100 do, but if the second were hidden
    // and the first not moved, the mean would be -100.
    for (const auto& [y, row] : rows)
        EXPECT_NEAR(row.first / row.second, 0, 0.5f) << "the row at " << y << " leaves a hole";
}

}  // namespace
}  // namespace input_test
