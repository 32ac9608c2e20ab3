#include "services/GameContent.h"

#include "app/GameComponents.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/Engine.h"

namespace tumblewick {

GameContent::GameContent(engine::Engine& engine)
    : resources_(TUMBLEWICK_CONTENT_DIR, GameComponentRegistry()) {
    // The layer names and the collision matrix are content: phased marbles fall through the
    // track and the secret loop keeps to itself only once they are applied.
    engine::LoadPhysicsSettings(
        engine.physics(), std::filesystem::path(TUMBLEWICK_CONTENT_DIR) / "Physics/Layers.json");
}

}  // namespace tumblewick
