#pragma once

#include <nlohmann/json.hpp>

namespace piecegen {

/// The components every piece root carries besides its look: the flip animation and the
/// placed-piece behaviour.
inline nlohmann::ordered_json RootComponents() {
    return nlohmann::ordered_json::array(
        {{{"type", "Animator"}, {"controller", "Flip"}}, {{"type", "SlideScript"}}});
}

}  // namespace piecegen
