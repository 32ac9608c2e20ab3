#pragma once

#include <string_view>

#include "tools/piecegen/PieceBuilder.h"

namespace piecegen {

/// The template of the catalogue entry with this code, or null for an unknown code.
Json BuildPiece(std::string_view code, std::string_view templateName);

}  // namespace piecegen
