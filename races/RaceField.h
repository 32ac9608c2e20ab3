#pragma once

#include <string>
#include <string_view>

namespace engine {
class Engine;
class GameObject;
struct Template;
}  // namespace engine

namespace tumblewick {

/// A copy of the content template at path under parent, or nullptr (logged as what) when it
/// cannot be loaded.
engine::GameObject* MakeFromContent(engine::Engine& engine, const std::string& path,
                                    engine::GameObject* parent, std::string_view what);

/// A copy of the race marble template hanging still above pegs, on the race layer, at a random
/// place in a box over them, so a field drops onto the pins in a random order.
engine::GameObject& HangAbovePegs(engine::Engine& engine, const engine::Template& marble,
                                  engine::GameObject& pegs);

/// Lets a hanging marble fall: off the pegs, where it is, with its body on.
void DropFromPegs(engine::GameObject& marble);

}  // namespace tumblewick
