#pragma once

#include <nlohmann/json.hpp>

namespace piecegen {

/// The components every piece root carries besides its look: the flip animation. The
/// placed-piece behaviour (SlideScript) joins here, as one entry, once it is registered.
inline nlohmann::ordered_json RootComponents() {
    return nlohmann::ordered_json::array({{{"type", "Animator"}, {"controller", "Flip"}}});
}

}  // namespace piecegen
