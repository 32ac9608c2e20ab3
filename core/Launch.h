#pragma once

#include <span>
#include <string_view>

namespace tumblewick {

/// Runs the game as the command line asks and returns the process exit status: 0 after an
/// orderly quit, 1 when the game cannot start, 2 for a bad command line.
int Launch(std::span<const std::string_view> args);

}  // namespace tumblewick
