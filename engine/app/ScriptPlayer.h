#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/GameRunner.h"
#include "engine/app/Script.h"

namespace engine {

class Engine;

/// Plays a parsed script into the running game, one step before each frame, through the same
/// input layer the window feeds. A command that cannot be carried out (a control that does not
/// exist) stops the run with a message naming its line. After the last command the game runs
/// on as it would without a script.
class ScriptPlayer final : public FrameDriver {
public:
    /// Writes what `state FILE` saves: the game's snapshot as text.
    using StateReport = std::function<std::string(Engine&)>;
    /// Opens, as a player would, the closed panel that holds the named control; false when
    /// there is no such control or nothing to open.
    using ControlReveal = std::function<bool(Engine&, const std::string&)>;

    /// A player for commands; report serves `state` (a script using it without one fails);
    /// reveal lets `click` and `type` reach controls on closed panels.
    explicit ScriptPlayer(std::vector<ScriptCommand> commands, StateReport report = {},
                          ControlReveal reveal = {});

    void BeforeFrame(Engine& engine) override;

    /// Why the script stopped the run ("line 4: no control named 'Shop'"), if it did.
    const std::optional<std::string>& failure() const { return failure_; }
    /// Whether every command has been carried out.
    bool finished() const { return next_ >= commands_.size(); }

private:
    // Carries out the current command; false while it still needs frames.
    bool Step(Engine& engine, const ScriptCommand& c);
    void Fail(Engine& engine, const ScriptCommand& c, const std::string& why);
    // On a command's first frame, opens the closed panels around its control; true when one
    // opened, so the command waits a frame for the layout to follow.
    bool Revealed(Engine& engine, const ScriptCommand& c, bool first);

    std::vector<ScriptCommand> commands_;
    StateReport report_;
    ControlReveal reveal_;
    size_t next_ = 0;
    // Progress of the command in hand.
    bool started_ = false;
    double waitUntil_ = 0;
    int framesLeft_ = 0;
    std::optional<std::string> failure_;
};

}  // namespace engine
