#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {

/// One line of a play script. Each command takes one frame, except `wait` and `frames`, which
/// take their time, and `click`, which takes two (the scroll that reveals the control, then the
/// tap).
struct ScriptCommand {
    enum class Kind {
        kWait,        // wait S: game seconds
        kFrames,      // frames N
        kDown,        // down X Y: pointer pressed at screen pixels (origin bottom left)
        kMove,        // move X Y
        kUp,          // up X Y
        kTap,         // tap X Y
        kTapWorld,    // tapw X Y: a tap at world coordinates, through the main camera
        kKey,         // key NAME: press and release
        kHold,        // hold NAME: a key or a named button
        kRelease,     // release NAME
        kAxis,        // axis NAME VALUE FRAMES
        kClick,       // click NAME: the control on the object named NAME
        kType,        // type NAME TEXT: set a text field, with its change notification
        kScreenshot,  // screenshot FILE.png
        kState,       // state FILE: a JSON snapshot of the running game
        kQuit,        // quit
    };
    Kind kind = Kind::kQuit;
    int line = 0;
    Vec2 point;
    double number = 0;  // seconds, frames or the axis value
    int frames = 0;     // the axis' hold
    std::string name;
    std::string text;
};

/// A parsed script, or why the text is not one ("line 3: unknown command 'jump'").
using ParsedScript = std::variant<std::vector<ScriptCommand>, std::string>;

/// Parses a play script: one command a line; "#" starts a comment; blank lines are skipped.
ParsedScript ParseScript(std::string_view text);

class InputBindings;

/// The first command naming an input the game does not have, as "line 4: unknown key 'Jump'":
/// a `key` must be a key SDL knows, a `hold` or `release` such a key or a named button of the
/// bindings, an `axis` a named axis of them. "" when every name is known.
std::string UnknownInputName(const std::vector<ScriptCommand>& commands,
                             const InputBindings& bindings);

}  // namespace engine
