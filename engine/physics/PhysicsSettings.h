#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

class PhysicsWorld;

/// Applies layer settings written as JSON text to world:
///
///     { "layers": [{ "index": 9, "name": "Slide Layer" }, ...],
///       "collisions": { "Slide Layer": ["Marble", ...], ... } }
///
/// Every layer named under "collisions" meets exactly the layers listed for it and those that
/// list it; layers not named there keep meeting everything. The text is checked whole first:
/// on any fault the world is left unchanged, the fault is logged and the result is false.
bool ApplyPhysicsSettings(PhysicsWorld& world, std::string_view json, std::string_view source);

/// Reads the settings file at path and applies it as ApplyPhysicsSettings does; a missing or
/// unreadable file is logged and changes nothing.
bool LoadPhysicsSettings(PhysicsWorld& world, const std::filesystem::path& path);

}  // namespace engine
