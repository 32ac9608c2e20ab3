#pragma once

#include <span>
#include <string_view>

namespace tumblewick {

/// Runs the game as the command line asks and returns the process exit status: 0 after an
/// orderly quit, 1 when the game cannot start, 2 for a bad command line, 3 when the play
/// script is malformed or names something that does not exist.
int Launch(std::span<const std::string_view> args);

}  // namespace tumblewick
