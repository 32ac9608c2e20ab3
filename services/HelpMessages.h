#pragma once

#include <string>

#include "engine/scene/EngineService.h"

namespace engine {
class Engine;
}

namespace tumblewick {

/// What shows the game's one transient help message; the game core's help launcher is one.
class HelpShower {
public:
    /// Shows text as the help message, replacing the one shown.
    virtual void TriggerHelp(const std::string& text) = 0;
    /// The text of the message shown, or nullptr when none is shown.
    virtual const std::string* shownText() const = 0;

protected:
    ~HelpShower() = default;
};

/// How every folder tells the player something: through the scene's help launcher, which
/// attaches itself while it lives. Without one, messages go nowhere (a title screen, a bare test
/// field).
class HelpMessages final : public engine::EngineService {
public:
    explicit HelpMessages(engine::Engine&) {}

    /// Shows text, or writes it to the log when no launcher is attached.
    void TriggerHelp(const std::string& text);
    const std::string* shownText() const { return shower_ ? shower_->shownText() : nullptr; }
    /// The launcher attached now, or nullptr.
    HelpShower* shower() const { return shower_; }

    /// The newest launcher wins, as the scene's launcher replaces the previous scene's.
    void Attach(HelpShower& shower) { shower_ = &shower; }
    void Detach(const HelpShower& shower) {
        if (shower_ == &shower) shower_ = nullptr;
    }

private:
    HelpShower* shower_ = nullptr;
};

}  // namespace tumblewick
