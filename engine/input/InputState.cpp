/*
 * Collects input events and answers the game's questions about the current frame. The Inject calls
 * store raw state, while BeginFrame moves current values to previous ones and drops what has gone
 * idle, so it must run before a frame's events. The result for a named button or axis is not
 * stored: each query has Read fold the binding's sources, plus injected state of that name, into
 * one Reading. ReadSource feeds each source to AddButton or AddAnalog, which merge the flags and
 * let Offer choose the value.
 */
#include "engine/input/InputState.h"

#include <cmath>

#include "engine/platform/Log.h"

namespace engine {

namespace {

// Starts a frame for every button of the map and forgets those with nothing left to report,
// so the maps hold only what is held or just changed.
void BeginFrameAndPrune(std::map<std::string, ButtonState, std::less<>>& buttons) {
    // The iterator is advanced by hand because erase invalidates the one it is given and returns
    // the next.
    for (auto it = buttons.begin(); it != buttons.end();) {
        it->second.BeginFrame();
        it = it->second.Idle() ? buttons.erase(it) : std::next(it);
    }
}

// Sticks rarely rest exactly at 0: the dead zone swallows the rest noise, and the remaining
// range is stretched so that full deflection still reads 1.
float ApplyDeadZone(float value, float deadZone) {
    const float magnitude = std::fabs(value);
    // With a dead zone of 0.15, 0.1 gives 0, 0.66 gives 0.51 / 0.85 = 0.6 and -1 gives -1.
    if (magnitude <= deadZone) return 0;
    return std::copysign((magnitude - deadZone) / (1 - deadZone), value);
}

}  // namespace

void InputState::Reading::Offer(float candidate) {
    candidate = Clamp(candidate, -1, 1);
    // The comparison is strict, so on a tie the source offered first wins: with A and Right both
    // held, the default "Horizontal" keeps the -1 of its first pair.
    if (std::fabs(candidate) > std::fabs(value)) value = candidate;
}

// Flags are merged with OR, so a source can set but not clear them. They ignore scale: a scale of
// 0 passes on the edges and leaves the value alone.
void InputState::Reading::AddButton(const ButtonState& b, float scale) {
    Offer(b.held ? scale : 0);
    wasHeld |= b.wasHeld;
    held |= b.held;
    down |= b.down;
    up |= b.up;
}

// Edges come from crossing the press point: 0.4 before and 0.6 now gives down, the reverse gives
// up. Only the size counts, so a jump from -0.6 to 0.6 stays held without an edge.
void InputState::Reading::AddAnalog(float now, float before) {
    Offer(now);
    const bool heldNow = std::fabs(now) >= kAxisPressPoint;
    const bool heldBefore = std::fabs(before) >= kAxisPressPoint;
    wasHeld |= heldBefore;
    held |= heldNow;
    down |= heldNow && !heldBefore;
    up |= heldBefore && !heldNow;
}

InputState::InputState(InputBindings bindings) : bindings_(std::move(bindings)) {}

void InputState::BeginFrame() {
    touches_.BeginFrame();
    for (ButtonState& b : mouseButtons_) b.BeginFrame();
    // Kept so that AddAnalog can see the wheel come to rest and report up one frame after a
    // movement large enough to count as a press.
    previousWheel_ = wheel_;
    wheel_ = 0;
    BeginFrameAndPrune(keys_);
    text_.clear();
    BeginFrameAndPrune(injectedButtons_);
    // Rolled only at the frame start, so however many values arrive during a frame, the edge
    // compares the latest with the one the frame began with.
    for (auto& [name, axis] : injectedAxes_) axis.previous = axis.value;
    for (auto it = pads_.begin(); it != pads_.end();) {
        PadState& pad = it->second;
        BeginFrameAndPrune(pad.buttons);
        bool atRest = true;
        for (auto& [name, axis] : pad.axes) {
            axis.previous = axis.value;
            atRest = atRest && axis.value == 0;
        }
        // A removed controller stays until its buttons are pruned and its axes are at 0, so the
        // releases made by RemovePad can still be queried.
        it = pad.removed && pad.buttons.empty() && atRest ? pads_.erase(it) : std::next(it);
    }
}

void InputState::InjectTouch(int64_t id, TouchPhase phase, float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        WarnOnce("touch position", "A touch at a position that is not a number was ignored");
        return;
    }
    touches_.Apply(id, phase, {x, y});
}

void InputState::InjectMouseMove(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        WarnOnce("mouse position", "A mouse move to a position that is not a number was ignored");
        return;
    }
    mousePosition_ = {x, y};
}

void InputState::InjectMouseButton(int button, bool down) {
    // Checked before the cast, since a negative number would become a huge index.
    if (!IsMouseButton(button)) return;
    ButtonState& b = mouseButtons_[static_cast<size_t>(button)];
    down ? b.Press() : b.Release();
}

void InputState::InjectWheel(float dy) {
    if (!std::isfinite(dy)) {
        WarnOnce("wheel", "A wheel movement that is not a number was ignored");
        return;
    }
    // Several events in one frame add up: 1 and then 0.5 read as 1.5.
    wheel_ += dy;
}

void InputState::InjectKey(std::string_view name, bool down) {
    if (name.empty()) {
        WarnOnce("empty key name", "A key without a name was ignored");
        return;
    }
    ButtonState& key = keys_[NormalizeControlName(name)];
    down ? key.Press() : key.Release();
}

void InputState::InjectText(std::string_view utf8) {
    text_ += utf8;
}

void InputState::InjectButton(std::string_view name, bool down) {
    if (!IsBound(name)) return;
    // An existing entry is left as it is, so a release acts on the state of the earlier press.
    auto it = injectedButtons_.try_emplace(std::string(name)).first;
    down ? it->second.Press() : it->second.Release();
}

void InputState::InjectAxis(std::string_view name, float value) {
    if (!IsBound(name)) return;
    if (!std::isfinite(value)) {
        WarnOnce("axis value " + std::string(name),
                 "A value of axis \"" + std::string(name) + "\" that is not a number was ignored");
        return;
    }
    injectedAxes_[std::string(name)].value = Clamp(value, -1, 1);
}

void InputState::InjectPadButton(int pad, std::string_view name, bool down) {
    PadState& state = pads_[pad];
    // An event revives a controller that was marked as removed but not yet erased.
    state.removed = false;
    ButtonState& b = state.buttons[NormalizeControlName(name)];
    down ? b.Press() : b.Release();
}

void InputState::InjectPadAxis(int pad, std::string_view name, float value) {
    if (!std::isfinite(value)) {
        WarnOnce("pad axis " + std::string(name), "A value of controller axis \"" +
                                                      std::string(name) +
                                                      "\" that is not a number was ignored");
        return;
    }
    PadState& state = pads_[pad];
    state.removed = false;
    state.axes[NormalizeControlName(name)].value = Clamp(value, -1, 1);
}

void InputState::RemovePad(int pad) {
    auto it = pads_.find(pad);
    if (it == pads_.end()) return;
    // Erasing now would lose the release edges. The axes keep their previous value: a stick at 0.9
    // when the frame began now has 0 against 0.9, which AddAnalog can report as up.
    it->second.removed = true;
    for (auto& [name, b] : it->second.buttons) b.Release();
    for (auto& [name, axis] : it->second.axes) axis.value = 0;
}

bool InputState::GetMouseButton(int button) const {
    const ButtonState* b = MouseButton(button);
    return b && b->held;
}

bool InputState::GetMouseButtonDown(int button) const {
    const ButtonState* b = MouseButton(button);
    return b && b->down;
}

bool InputState::GetMouseButtonUp(int button) const {
    const ButtonState* b = MouseButton(button);
    return b && b->up;
}

bool InputState::GetKey(std::string_view name) const {
    const ButtonState* key = FindKey(name);
    return key && key->held;
}

bool InputState::GetKeyDown(std::string_view name) const {
    const ButtonState* key = FindKey(name);
    return key && key->down;
}

bool InputState::GetKeyUp(std::string_view name) const {
    const ButtonState* key = FindKey(name);
    return key && key->up;
}

bool InputState::GetButton(std::string_view name) const {
    return Read(name).held;
}

bool InputState::GetButtonDown(std::string_view name) const {
    return Read(name).down;
}

bool InputState::GetButtonUp(std::string_view name) const {
    return Read(name).up;
}

float InputState::GetAxis(std::string_view name) const {
    return Read(name).value;
}

// Null reads the same as a released key, since idle keys are pruned.
const ButtonState* InputState::FindKey(std::string_view name) const {
    auto it = keys_.find(NormalizeControlName(name));
    return it == keys_.end() ? nullptr : &it->second;
}

const ButtonState* InputState::MouseButton(int button) const {
    return IsMouseButton(button) ? &mouseButtons_[static_cast<size_t>(button)] : nullptr;
}

bool InputState::IsMouseButton(int button) const {
    if (button >= 0 && button < kMouseButtons) return true;
    WarnOnce("mouse button " + std::to_string(button),
             "Mouse button " + std::to_string(button) +
                 " is not used; only 0 (left), 1 (right) and 2 (middle) exist");
    return false;
}

bool InputState::IsBound(std::string_view name) const {
    if (bindings_.Find(name)) return true;
    WarnOnce(std::string(name), "No input binding named \"" + std::string(name) +
                                    "\"; it reads as released and at rest");
    return false;
}

InputState::Reading InputState::Read(std::string_view name) const {
    Reading reading;
    // Passing this check guarantees that Find below does not return nullptr.
    if (!IsBound(name)) return reading;
    for (const InputSource& source : *bindings_.Find(name)) ReadSource(source, reading);
    if (auto it = injectedButtons_.find(name); it != injectedButtons_.end())
        reading.AddButton(it->second, 1);
    if (auto it = injectedAxes_.find(name); it != injectedAxes_.end())
        reading.AddAnalog(it->second.value, it->second.previous);
    // Another source already holding the button hides this frame's press or release of one.
    reading.down = reading.down && !reading.wasHeld;
    // Both filters need the flags of all sources, so they run last. If one source lets go while
    // another takes over in the same frame, wasHeld and held are both set and neither edge is
    // reported.
    reading.up = reading.up && !reading.held;
    return reading;
}

void InputState::ReadSource(const InputSource& source, Reading& reading) const {
    switch (source.kind) {
        case InputSource::Kind::Key:
            if (const ButtonState* key = FindKey(source.name))
                reading.AddButton(*key, source.scale);
            return;
        case InputSource::Kind::KeyPair: {
            const ButtonState* positive = FindKey(source.name);
            const ButtonState* negative = FindKey(source.negativeName);
            // Scale 0 passes on only the flags, because the value depends on both keys and is
            // offered below. With W and S both held, "Vertical" reads 0 but still counts as held.
            if (positive) reading.AddButton(*positive, 0);
            if (negative) reading.AddButton(*negative, 0);
            const int direction = (positive && positive->held) - (negative && negative->held);
            reading.Offer(static_cast<float>(direction) * source.scale);
            return;
        }
        case InputSource::Kind::PadButton:
            for (const auto& [pad, state] : pads_)
                if (auto it = state.buttons.find(source.name); it != state.buttons.end())
                    reading.AddButton(it->second, source.scale);
            return;
        case InputSource::Kind::PadAxis:
            for (const auto& [pad, state] : pads_) {
                auto it = state.axes.find(source.name);
                if (it == state.axes.end()) continue;
                // Both values are shaped before the press point is applied. For "lefty" with scale
                // -1 and dead zone 0.15, a raw -0.66 becomes 0.6 and counts as held; a trigger
                // scaled to 0.1 never does.
                const auto shape = [&](float raw) {
                    return Clamp(ApplyDeadZone(raw, source.deadZone) * source.scale, -1, 1);
                };
                reading.AddAnalog(shape(it->second.value), shape(it->second.previous));
            }
            return;
        case InputSource::Kind::MouseWheel:
            // Clamped after scaling: 12 notches at scale 0.1 give 1.2 and read 1.
            reading.AddAnalog(Clamp(wheel_ * source.scale, -1, 1),
                              Clamp(previousWheel_ * source.scale, -1, 1));
            return;
    }
}

void InputState::WarnOnce(const std::string& subject, const std::string& message) const {
    // insert reports true only for a new subject. The set is never cleared, so a subject stays
    // quiet for the life of this object, even after SetBindings.
    if (warned_.insert(subject).second) Log::Warning(message);
}

}  // namespace engine
