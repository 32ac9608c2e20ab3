#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace piecegen {

/// The JSON as a diff-friendly text: objects one key per line, arrays of numbers on one line,
/// lists of points a few points per line.
std::string WriteJson(const nlohmann::ordered_json& json);

}  // namespace piecegen
