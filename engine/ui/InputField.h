#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Event.h"
#include "engine/scene/ObjectSlots.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Text;

/// A one-line text field. A press on it gives it the keyboard; typed text goes in at the caret,
/// Backspace and Delete remove a character, Left, Right, Home and End move the caret, Ctrl+V
/// pastes (when the event system can read the clipboard), Return or Escape or a press elsewhere
/// ends the editing. Its text label shows the text (or the placeholder while it is empty);
/// a Password field shows one '*' per character and never hands the text itself to its label.
class InputField final : public Selectable {
public:
    /// What the field holds.
    enum class ContentType {
        /// Any text, shown as typed (tags shown literally, never interpreted).
        Standard,
        /// A secret: shown masked, never drawn in the clear.
        Password,
    };

    /// The label that shows the text.
    Ref<Text> textComponent;
    /// Shown while the text is empty (a Text with a hint, usually).
    Ref<Graphic> placeholder;
    /// Most characters the field takes; 0 for no limit.
    int characterLimit = 0;
    /// The character shown for each character of a password.
    char asteriskChar = '*';
    /// Seconds of one caret blink (shown for half of it).
    float caretBlinkSeconds = 1.06f;
    /// Raised with the new text whenever it changes.
    Event<const std::string&> onValueChanged;
    /// Raised with the text when editing ends (Return, Escape, a press elsewhere, or focus
    /// moving to another field).
    Event<const std::string&> onEndEdit;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// What the field holds.
    ContentType contentType() const { return contentType_; }
    /// Changes what the field holds; the label follows at once.
    void SetContentType(ContentType type);
    /// The text.
    const std::string& text() const { return text_; }
    /// Replaces the text (cut to the limit), raising onValueChanged if it changes.
    void SetText(std::string_view text);
    /// Replaces the text without raising onValueChanged.
    void SetTextWithoutNotify(std::string_view text);
    /// Inserts text at the caret as if typed: control characters are dropped and the limit
    /// holds.
    void InsertText(std::string_view text);
    /// The caret position, in characters from the start.
    int caretPosition() const;
    /// Whether the field has the keyboard.
    bool isFocused() const;
    /// Gives the field the keyboard, caret at the end (taking it from any other field).
    void ActivateInputField();
    /// Takes the keyboard away, raising onEndEdit.
    void DeactivateInputField();

    void OnPointerDown(PointerEventData& eventData) override;

private:
    void Assign(std::string_view text, bool notify);
    void HandleKeys();
    void Erase(size_t from, size_t to);
    void UpdateLabel();

    ContentType contentType_ = ContentType::Standard;
    std::string text_;
    size_t caret_ = 0;  // byte offset, always at the start of a character
    double blinkStart_ = 0;
    bool labelDirty_ = true;
};

}  // namespace engine
