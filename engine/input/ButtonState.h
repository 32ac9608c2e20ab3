#pragma once

namespace engine {

/// One on/off control (a key, a mouse button, a controller button) with this frame's edges.
/// A release that arrives in the same frame as its press is held back to the next frame, so a
/// press shorter than a frame still reads as down for one frame and up in the next.
struct ButtonState {
    /// Held at the end of the previous frame.
    bool wasHeld = false;
    /// Held now (a press released within this frame still counts as held).
    bool held = false;
    /// Went down in this frame.
    bool down = false;
    /// Went up in this frame.
    bool up = false;
    /// A release that waits for the next frame.
    bool releasePending = false;

    /// The platform reports the control pressed.
    void Press() {
        if (held) {
            // Pressed again before the held-back release took effect: it never really let go.
            releasePending = false;
            return;
        }
        held = true;
        down = true;
    }

    /// The platform reports the control released; a release of a control that is not held
    /// (pressed before the game started listening) changes nothing.
    void Release() {
        if (!held) return;
        if (down) {
            releasePending = true;
            return;
        }
        held = false;
        up = true;
    }

    /// Starts a new frame: edges cleared, a held-back release takes effect now.
    void BeginFrame() {
        wasHeld = held;
        down = false;
        up = false;
        if (releasePending) {
            releasePending = false;
            held = false;
            up = true;
        }
    }

    /// Nothing is held and nothing happened in this frame.
    bool Idle() const { return !held && !down && !up; }
};

}  // namespace engine
