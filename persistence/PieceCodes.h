#pragma once

#include <cstddef>
#include <string_view>

namespace tumblewick {

// Piece type codes, as placed pieces' names and saved records carry them.

/// Length of a type code ("ID015", "IDF01").
constexpr size_t kCodeLength = 5;

/// Special type codes other parts of the game test names against (the save checks too).
inline constexpr std::string_view kDispenserCode = "ID000";
inline constexpr std::string_view kGoalCode = "ID001";
inline constexpr std::string_view kStarterSlideCode = "ID002";
inline constexpr std::string_view kBumperCode = "IDF00";
/// Codes of the pieces whose wheels have a switchable motor.
inline constexpr std::string_view kWheelMotorCodes[] = {"ID015", "ID028", "IDF01"};
/// A wheel piece's saved motor state (its Upgrade1): off or on.
inline constexpr int kMotorOff = 1;
inline constexpr int kMotorOn = 2;

/// The type code of a template, button or placed-piece name: its first five characters (the
/// whole name when shorter).
inline std::string_view TypeCode(std::string_view name) {
    return name.substr(0, kCodeLength);
}

}  // namespace tumblewick
