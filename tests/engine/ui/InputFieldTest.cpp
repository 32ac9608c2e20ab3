/*
 * Types into a default input field through injected text and keys and checks its text, caret,
 * focus and label. Tests that type click the field first, since text without focus is ignored.
 * Type and Key run one input step per call, and the fixture logs change and end-of-edit
 * notifications in order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/DefaultControls.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::test {
namespace {

using testing::ElementsAre;

// The default field, 520 x 76, centred on the canvas.
class InputFieldTest : public UiTest {
protected:
    InputFieldTest()
        : field(DefaultControls::CreateInputField(canvas->gameObject(), "Name", "Your name")) {
        field.onValueChanged.Subscribe([this](const std::string& t) { changes.push_back(t); });
        field.onEndEdit.Subscribe([this](const std::string& t) { ended.push_back(t); });
    }
    // The journals go before the engine, whose teardown ends the edit of a focused field.
    ~InputFieldTest() override {
        field.onValueChanged.Clear();
        field.onEndEdit.Clear();
    }
    // The whole string arrives in one step and gives one change notification, not one per
    // character.
    void Type(const std::string& text) {
        Step([&] { input.InjectText(text); });
    }
    // Down and up fall into the same step, so the field has to react to the press and not to a key
    // found held afterwards.
    void Key(const char* name) {
        Step([&] {
            input.InjectKey(name, true);
            input.InjectKey(name, false);
        });
    }
    Text& label() { return *field.textComponent; }

    InputField& field;
    std::vector<std::string> changes;
    std::vector<std::string> ended;
    const Vec2 centre{640, 360};
};

TEST_F(InputFieldTest, APressGivesItTheKeyboardAndReturnEndsTheEdit) {
    Frames(1);
    EXPECT_FALSE(field.isFocused());
    Type("ignored");
    EXPECT_EQ(field.text(), "");
    Click(centre);
    EXPECT_TRUE(field.isFocused());
    EXPECT_TRUE(events.textFieldHasFocus());
    EXPECT_TRUE(input.textFieldHasKeyboard()) << "the game's key bindings can see it";
    Type("Ann");
    Key("Return");
    EXPECT_FALSE(field.isFocused());
    EXPECT_FALSE(input.textFieldHasKeyboard());
    EXPECT_THAT(ended, ElementsAre("Ann"));
}

// With | as the caret, the text goes abc|, ab|c, a|c, a|, |a, x|a, xa|, xa!|. Moving the caret
// logs no change.
TEST_F(InputFieldTest, EditingKeysWorkAtTheCaret) {
    Click(centre);
    Type("ab");
    Type("c");
    Key("Left");
    Key("Backspace");  // removes b
    Key("Delete");     // removes c
    Key("Home");
    Type("x");
    Key("End");
    Type("!");
    EXPECT_EQ(field.text(), "xa!");
    EXPECT_EQ(field.caretPosition(), 3);
    EXPECT_THAT(changes, ElementsAre("ab", "abc", "ac", "a", "xa", "xa!"));
}

// The limit counts code points: the tab and the line break are dropped, then a, b, é and € fill it
// with 7 bytes.
TEST_F(InputFieldTest, CharactersAreWholeCodePointsAndControlsAreDropped) {
    field.characterLimit = 4;
    Click(centre);
    // The literal is split because a hex escape takes in the hex digits that follow, and d and e
    // would become part of \xAC.
    Type(
        "a\tb\n\xC3\xA9\xE2\x82\xAC"
        "de");  // a, b, é, €, then past the limit
    EXPECT_EQ(field.text(), "ab\xC3\xA9\xE2\x82\xAC");
    Key("Backspace");
    EXPECT_EQ(field.text(), "ab\xC3\xA9") << "the euro sign went as a whole";
    Key("Left");
    EXPECT_EQ(field.caretPosition(), 2);
    field.SetText("too long for it");
    EXPECT_EQ(field.text(), "too ");
}

// The other field is centred at (640, 560). One click moves the focus there, and the first field
// ends its edit with the text typed so far.
TEST_F(InputFieldTest, APressElsewhereOrAnotherFieldTakesTheKeyboard) {
    InputField& other = DefaultControls::CreateInputField(canvas->gameObject(), "Other", "");
    other.rectTransform().SetAnchoredPosition({0, 200});
    Click(centre);
    Type("one");
    Click({640, 560});
    EXPECT_TRUE(other.isFocused());
    EXPECT_FALSE(field.isFocused());
    EXPECT_THAT(ended, ElementsAre("one"));
    Click({100, 100});  // bare screen
    EXPECT_FALSE(other.isFocused());
    EXPECT_FALSE(events.textFieldHasFocus());
}

TEST_F(InputFieldTest, PastingGoesThroughTheClipboardReader) {
    events.clipboardReader = [] { return std::string("line one\nline two"); };
    Click(centre);
    // Both keys go down in one step, Ctrl first. The line break in the pasted text is dropped like
    // a typed one.
    Step([&] {
        input.InjectKey("Left Ctrl", true);
        input.InjectKey("V", true);
    });
    EXPECT_EQ(field.text(), "line oneline two");
}

TEST_F(InputFieldTest, TheLabelShowsTheTextThePlaceholderAndABlinkingCaret) {
    Frames(1);
    EXPECT_TRUE(field.placeholder->enabled());
    // An index of -1 means that no caret is shown.
    EXPECT_EQ(label().caretIndex, -1);
    Click(centre);
    Type("Hi");
    EXPECT_EQ(label().text, "Hi");
    EXPECT_FALSE(field.placeholder->enabled());
    EXPECT_EQ(label().caretIndex, 2);
    bool hidden = false;
    // Stops at the first frame without a caret, so the test needs no exact blink length, just one
    // that hides it within 60 frames.
    for (int i = 0; i < 60 && !hidden; ++i) {
        Frames(1);
        hidden = label().caretIndex == -1;
    }
    EXPECT_TRUE(hidden) << "the caret blinks";
    Type("<b>x");
    EXPECT_FALSE(label().richText) << "typed tags are shown, never interpreted";
}

// The caret index counts characters and so fits the mask as well: 7 typed, one step left, 6.
TEST_F(InputFieldTest, APasswordNeverReachesItsLabel) {
    field.SetContentType(InputField::ContentType::Password);
    Click(centre);
    Type("hunter2");
    Key("Left");
    EXPECT_EQ(field.text(), "hunter2");
    EXPECT_EQ(label().text, "*******");
    EXPECT_EQ(label().caretIndex, 6);
    // Split because c is a hex digit too. The text has 6 characters in 7 bytes.
    field.SetText(
        "s\xC3\xA9"
        "cret");
    Frames(1);
    EXPECT_EQ(label().text, "******") << "one mask character per character, not per byte";
    std::vector<Text*> texts;
    // Looks beyond the label, at the texts found under the canvas, for the plain end of the
    // password.
    canvas->gameObject().GetComponentsInChildren<Text>(texts);
    for (Text* text : texts) EXPECT_EQ(text->text.find("cret"), std::string::npos);
}

}  // namespace
}  // namespace engine::test
