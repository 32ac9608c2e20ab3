#pragma once

#include "engine/resources/Resources.h"
#include "engine/scene/EngineService.h"

namespace engine {
class Engine;
}

namespace tumblewick {

/// The game's templates, content scenes and physics layer settings, loaded once per engine and
/// kept for its life.
class GameContent final : public engine::EngineService {
public:
    /// Content from the game's content folder, with the engine and game component types.
    explicit GameContent(engine::Engine& engine);

    /// The loader of templates and scenes.
    engine::Resources& resources() { return resources_; }

private:
    engine::Resources resources_;
};

}  // namespace tumblewick
