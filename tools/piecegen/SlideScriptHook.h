#pragma once

#include <nlohmann/json.hpp>

namespace piecegen {

/// The components every piece root carries. The placed-piece behaviour (SlideScript) and the
/// flip animator join here, as one entry each, once those components are registered; until
/// then roots carry none.
inline nlohmann::ordered_json RootComponents() {
    return nlohmann::ordered_json::array();
}

}  // namespace piecegen
