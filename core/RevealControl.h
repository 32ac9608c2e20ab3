#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace tumblewick {

/// Opens, as the player would, the closed panels around the user-interface object of this
/// name: a side panel through its pull-out, a pop-up panel as its button does, a panel behind a
/// tab through that tab. Returns whether anything opened. Play scripts use it so that `click`
/// and `type` reach controls on panels that are closed.
bool RevealControl(engine::Engine& engine, const std::string& name);

}  // namespace tumblewick
