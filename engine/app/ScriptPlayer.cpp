/*
 * Plays the parsed commands into the game by injecting pointer, key, button and axis input, and by
 * calling the graphics, UI and report code directly. BeforeFrame hands the command at next_ to
 * Step and moves on once Step returns true. A command that needs several frames keeps its progress
 * in started_, waitUntil_ and framesLeft_, which one set can serve because only one command is in
 * hand at a time. Fail records the reason and asks the engine to quit, and no further command is
 * played after it.
 */
#include "engine/app/ScriptPlayer.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLookup.h"

namespace engine {

namespace {

using Kind = ScriptCommand::Kind;

void PointerAt(InputState& in, Vec2 p) {
    in.InjectMouseMove(p.x, p.y);
}

void Tap(InputState& in, Vec2 p) {
    // The pointer moves first so that the press belongs to the new position.
    PointerAt(in, p);
    // Down and up in one frame: the input layer reports the press now and the release next frame.
    in.InjectMouseButton(0, true);
    in.InjectMouseButton(0, false);
}

// A name the binding table knows is a named button; anything else is a key.
void SetHeld(InputState& in, const std::string& name, bool down) {
    if (in.bindings().Find(name))
        in.InjectButton(name, down);
    else
        in.InjectKey(name, down);
}

// Whether a file can be written at path: it exists and is writable, or its folder is.
bool CanWrite(const std::string& path) {
    // An existing file is judged by its own permission alone: a read-only one is refused even in a
    // writable folder.
    if (::access(path.c_str(), F_OK) == 0) return ::access(path.c_str(), W_OK) == 0;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare "shot.png" has an empty parent path, so the current folder is tested. A folder that
    // does not exist fails the test too.
    return ::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

}  // namespace

// Both callbacks may be empty: Step tests report_ before calling it, and Revealed tests reveal_.
ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, StateReport report,
                           ControlReveal reveal)
    : commands_(std::move(commands)), report_(std::move(report)), reveal_(std::move(reveal)) {}

bool ScriptPlayer::Revealed(Engine& engine, const ScriptCommand& c, bool first) {
    // Testing first keeps the panel from being opened again on later frames. After a true result
    // the command returns unfinished, and its next call goes on to look for the control.
    return first && reveal_ && reveal_(engine, c.name);
}

void ScriptPlayer::BeforeFrame(Engine& engine) {
    // Commands that take no frame of their own ("wait 0") fall through to the next one.
    while (!failure_ && next_ < commands_.size()) {
        // Returning here leaves next_ and started_ alone, so the next frame resumes the same
        // command.
        if (!Step(engine, commands_[next_])) return;
        ++next_;
        started_ = false;
        // next_ has already moved on, so the finished command is the one before it. With "wait 0"
        // followed by "key A", the loop goes round and the key is injected before the same frame.
        const Kind done = commands_[next_ - 1].kind;
        if (done != Kind::kWait && done != Kind::kFrames) return;  // one frame per command
    }
}

bool ScriptPlayer::Step(Engine& engine, const ScriptCommand& c) {
    InputState& in = engine.Service<Input>().state();
    // Read before started_ is set, so it is true only on a command's first call.
    bool first = !started_;
    started_ = true;
    switch (c.kind) {
        case Kind::kWait:
            // The end time is fixed once, on the first call. The small margin in the test below
            // keeps floating-point rounding from costing an extra frame.
            if (first) waitUntil_ = engine.time().time + c.number;
            return engine.time().time + 1e-9 >= waitUntil_;
        case Kind::kFrames:
            if (first) framesLeft_ = static_cast<int>(c.number);
            // With "frames 2" the calls see 2, 1 and 0: two return false, and the third finishes,
            // letting the next command run before that same frame.
            return framesLeft_-- <= 0;
        case Kind::kDown:
            PointerAt(in, c.point);
            in.InjectMouseButton(0, true);
            return true;
        case Kind::kMove:
            PointerAt(in, c.point);
            return true;
        case Kind::kUp:
            PointerAt(in, c.point);
            in.InjectMouseButton(0, false);
            return true;
        case Kind::kTap:
            Tap(in, c.point);
            return true;
        case Kind::kTapWorld: {
            Camera* camera = engine.Service<Graphics>().MainCamera();
            if (!camera) {
                // A failed command also returns true, which ends it; failure_ then keeps
                // BeforeFrame from starting another.
                Fail(engine, c, "no main camera to aim a world tap through");
                return true;
            }
            Vec3 screen = camera->WorldToScreenPoint({c.point.x, c.point.y, 0});
            Tap(in, screen.xy());
            return true;
        }
        case Kind::kKey:
            in.InjectKey(c.name, true);
            in.InjectKey(c.name, false);
            return true;
        case Kind::kHold:
            SetHeld(in, c.name, true);
            return true;
        case Kind::kRelease:
            SetHeld(in, c.name, false);
            return true;
        case Kind::kAxis:
            // The value is injected once and set back to 0 at the end. "axis NAME 1 3" injects 1
            // on the first call, returns false on three calls and injects 0 on the fourth.
            if (first) {
                in.InjectAxis(c.name, static_cast<float>(c.number));
                framesLeft_ = c.frames;
            }
            if (framesLeft_-- > 0) return false;
            in.InjectAxis(c.name, 0);
            return true;
        case Kind::kClick: {
            EventSystem& events = engine.Service<EventSystem>();
            if (Revealed(engine, c, first)) return false;
            // Looked up anew on each call, so no pointer to a control is kept from one frame to
            // the next.
            RectTransform* control = FindPressTarget(events, c.name);
            if (!control) {
                Fail(engine, c, "no control named '" + c.name + "'");
                return true;
            }
            // First frame: scroll it into view; the tap lands once the layout has followed.
            if (first) {
                RevealInScrollViews(*control);
                return false;
            }
            Tap(in, PointerPositionOf(events, *control));
            return true;
        }
        case Kind::kType: {
            // Unlike a click, this has no scrolling step: it ends in one call unless a panel had
            // to be opened.
            if (Revealed(engine, c, first)) return false;
            Selectable* control = FindControl(engine.Service<EventSystem>(), c.name);
            // Casting a null pointer gives null, so a missing control and one that is not a text
            // field end in the same failure.
            auto* field = dynamic_cast<InputField*>(control);
            if (!field) {
                Fail(engine, c, "no text field named '" + c.name + "'");
                return true;
            }
            field->SetText(c.text);
            return true;
        }
        case Kind::kScreenshot: {
            // The picture is written after the next frame is drawn; a file that cannot be made
            // stops the run here, naming its line, rather than warning later.
            if (!CanWrite(c.name)) {
                Fail(engine, c, "cannot write '" + c.name + "'");
                return true;
            }
            engine.Service<Graphics>().RequestScreenshot(c.name);
            return true;
        }
        case Kind::kState: {
            if (!report_) {
                Fail(engine, c, "this game has no state to write");
                return true;
            }
            std::ofstream out(c.name, std::ios::binary | std::ios::trunc);
            out << report_(engine) << '\n';
            // A stream that did not open is already in a failed state, so this one test also
            // covers a file that cannot be created.
            if (!out) Fail(engine, c, "cannot write '" + c.name + "'");
            return true;
        }
        case Kind::kQuit:
            engine.Quit();
            return true;
    }
    return true;
}

// Callers must still return from Step themselves. The reason is stored first, since the log line
// is built from it.
void ScriptPlayer::Fail(Engine& engine, const ScriptCommand& c, const std::string& why) {
    failure_ = "line " + std::to_string(c.line) + ": " + why;
    Log::Error("script stopped at " + *failure_);
    engine.Quit();
}

}  // namespace engine
