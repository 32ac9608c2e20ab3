/*
 * Edits a UTF-8 string from the frame's input while the field is focused. Update runs HandleKeys,
 * whose helpers change text_ and caret_ and raise onValueChanged; UpdateLabel then copies the
 * result to the label if labelDirty_ is set. Focus lives in the event system, which holds one
 * field at a time. An edit must leave caret_ at the start of a character or at the end, and must
 * set labelDirty_.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/input/InputState.h"
#include "engine/scene/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

bool IsContinuation(unsigned char c) {
    // UTF-8 continuation bytes look like 10xxxxxx: 0xA9 masks to 0x80, while the lead byte 0xC3
    // masks to 0xC0 and plain 0x41 to 0x40.
    return (c & 0xC0) == 0x80;
}

size_t CountChars(std::string_view text) {
    size_t count = 0;
    for (unsigned char c : text) count += IsContinuation(c) ? 0 : 1;
    return count;
}

size_t PreviousChar(const std::string& text, size_t at) {
    if (at == 0) return 0;
    // In "aé" (3 bytes) this goes from 3 to 2, a continuation byte, and on to 1, where é starts.
    --at;
    while (at > 0 && IsContinuation(static_cast<unsigned char>(text[at]))) --at;
    return at;
}

size_t NextChar(const std::string& text, size_t at) {
    // At the end there is nothing to step over, so Delete there asks Erase for an empty range.
    if (at >= text.size()) return text.size();
    ++at;
    while (at < text.size() && IsContinuation(static_cast<unsigned char>(text[at]))) ++at;
    return at;
}

// The byte offset where the character with this index starts (the end if there are fewer).
size_t OffsetOfChar(std::string_view text, size_t index) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(text[i]))) continue;
        if (seen++ == index) return i;
    }
    return text.size();
}

}  // namespace

void InputField::OnEnable() {
    Selectable::OnEnable();
    labelDirty_ = true;
    UpdateLabel();
}

void InputField::OnDisable() {
    // A field switched off in the middle of an edit gives the keyboard back and raises onEndEdit.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    // Keys come before the label, so an edit shows in the same frame.
    if (isFocused()) HandleKeys();
    UpdateLabel();
}

void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    labelDirty_ = true;
    UpdateLabel();
}

void InputField::SetText(std::string_view text) {
    Assign(text, true);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    Assign(text, false);
}

void InputField::Assign(std::string_view text, bool notify) {
    // Cut by characters, not bytes, so no character is split: a limit of 3 turns "héllo" into
    // "hél", which is 4 bytes.
    if (characterLimit > 0) text = text.substr(0, OffsetOfChar(text, characterLimit));
    // Compared after the cut, so a text that differs only beyond the limit raises nothing.
    if (text == text_) return;
    text_.assign(text);
    caret_ = text_.size();
    labelDirty_ = true;
    if (notify) onValueChanged.Raise(text_);
}

void InputField::InsertText(std::string_view typed) {
    size_t count = CountChars(text_);
    // Decided at each lead byte and kept for its continuation bytes, so a character goes in or is
    // dropped whole.
    bool skipping = false;
    bool changed = false;
    for (unsigned char c : typed) {
        if (!IsContinuation(c)) {
            // Line breaks, tabs and other control characters have no place in a one-line field.
            skipping = c < 0x20 || c == 0x7F ||
                       (characterLimit > 0 && count >= static_cast<size_t>(characterLimit));
            if (!skipping) ++count;
        }
        if (skipping) continue;
        text_.insert(text_.begin() + static_cast<std::ptrdiff_t>(caret_), static_cast<char>(c));
        ++caret_;
        changed = true;
    }
    if (!changed) return;
    labelDirty_ = true;
    onValueChanged.Raise(text_);
}

void InputField::Erase(size_t from, size_t to) {
    // Backspace at the start and Delete at the end arrive here as empty ranges and raise nothing.
    if (from >= to) return;
    text_.erase(from, to - from);
    caret_ = from;
    labelDirty_ = true;
    onValueChanged.Raise(text_);
}

void InputField::HandleKeys() {
    InputState* input = eventSystem().input();
    if (!input) return;
    size_t caretBefore = caret_;
    size_t sizeBefore = text_.size();
    if (!input->inputText().empty()) InsertText(input->inputText());
    bool control = input->GetKey("Left Ctrl") || input->GetKey("Right Ctrl") ||
                   input->GetKey("Left GUI") || input->GetKey("Right GUI");
    if (control && input->GetKeyDown("V") && eventSystem().clipboardReader)
        InsertText(eventSystem().clipboardReader());
    if (input->GetKeyDown("Backspace")) Erase(PreviousChar(text_, caret_), caret_);
    if (input->GetKeyDown("Delete")) Erase(caret_, NextChar(text_, caret_));
    if (input->GetKeyDown("Left")) caret_ = PreviousChar(text_, caret_);
    if (input->GetKeyDown("Right")) caret_ = NextChar(text_, caret_);
    if (input->GetKeyDown("Home")) caret_ = 0;
    if (input->GetKeyDown("End")) caret_ = text_.size();
    if (caret_ != caretBefore || text_.size() != sizeBefore) {
        labelDirty_ = true;
        blinkStart_ = engine().time().time;  // the caret shows at once while the player types
    }
    // Handled last, so onEndEdit carries what was typed or pasted in this same frame.
    if (input->GetKeyDown("Return") || input->GetKeyDown("Keypad Enter") ||
        input->GetKeyDown("Escape"))
        DeactivateInputField();
}

int InputField::caretPosition() const {
    return static_cast<int>(CountChars(std::string_view(text_).substr(0, caret_)));
}

bool InputField::isFocused() const {
    return eventSystem().focusedInputField() == this;
}

void InputField::ActivateInputField() {
    // Pressing a field that is already focused leaves its caret where it is.
    if (!IsInteractable() || isFocused()) return;
    // The other field must end its edit while it still has the focus; afterwards
    // DeactivateInputField would return early and skip its onEndEdit.
    if (InputField* other = eventSystem().focusedInputField()) other->DeactivateInputField();
    eventSystem().SetFocusedInputField(this);
    caret_ = text_.size();
    blinkStart_ = engine().time().time;
    labelDirty_ = true;
}

void InputField::DeactivateInputField() {
    if (!isFocused()) return;
    // The focus is given up before onEndEdit is raised, so its handlers see an unfocused field and
    // may activate another.
    eventSystem().SetFocusedInputField(nullptr);
    labelDirty_ = true;
    UpdateLabel();
    onEndEdit.Raise(text_);
}

void InputField::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    ActivateInputField();
}

void InputField::UpdateLabel() {
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text_.empty());
    Text* label = textComponent.Get();
    if (!label) return;
    if (labelDirty_) {
        labelDirty_ = false;
        label->richText = false;
        // The label only ever holds the mask of a secret, so the secret never reaches the text
        // cache or the screen.
        if (contentType_ == ContentType::Password)
            label->text.assign(CountChars(text_), asteriskChar);
        else
            label->text.assign(text_);
    }
    // -1 stands for no caret. A password label has one byte per character, so it needs the caret
    // in characters; a standard label holds the text itself and takes the byte offset.
    int caret = -1;
    if (isFocused()) {
        // With a blink of 1.06 s the caret shows for the first 0.53 s: 0.6 s after blinkStart_ it
        // is hidden, and at 1.2 s the phase is 0.14 and it shows again.
        double phase = std::fmod(engine().time().time - blinkStart_, caretBlinkSeconds);
        if (phase < caretBlinkSeconds * 0.5) {
            caret =
                contentType_ == ContentType::Password ? caretPosition() : static_cast<int>(caret_);
        }
    }
    label->caretIndex = caret;
}

}  // namespace engine
