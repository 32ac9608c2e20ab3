/*
 * Describes the dispenser, its random toggle helper and the marble to the component registry, then
 * passes the registry on for the effect components. One call therefore covers the whole marble
 * set, and a new type has to be added in one of the two functions before data can name it.
 */
#include "marbles/MarblesComponents.h"

#include "engine/graphics/SpriteRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Toggle.h"
#include "marbles/BallSpawnerScript.h"
#include "marbles/MarbleFxComponents.h"
#include "marbles/SpawnRandomizerScript.h"
#include "marbles/TheBall.h"

namespace tumblewick {

void RegisterMarblesComponents(engine::ComponentRegistry& registry) {
    registry.Register<BallSpawnerScript>("BallSpawnerScript")
        .Field("theBall", &BallSpawnerScript::theBall)
        .Field("maxRateLimit", &BallSpawnerScript::maxRateLimit)
        .Field("upgradeCost", &BallSpawnerScript::upgradeCost)
        .Field("upgradeMaxBallMulti", &BallSpawnerScript::upgradeMaxBallMulti)
        .Field("maxBallDefault", &BallSpawnerScript::maxBallDefault)
        .Field("maxBalls", &BallSpawnerScript::maxBalls)
        .Field("maxBallLimit", &BallSpawnerScript::maxBallLimit)
        .Field("ballLevelIncrement", &BallSpawnerScript::ballLevelIncrement)
        .Field("doubleTapLimit", &BallSpawnerScript::doubleTapLimit);
    registry.Register<SpawnRandomizerScript>("SpawnRandomizerScript")
        .Field("spawnRandomizer", &SpawnRandomizerScript::spawnRandomizer);
    // The two spawner names map to the path members, not to the members that share those names:
    // data supplies a path, and TheBall::Start loads the template from it into a slot that is
    // still empty.
    registry.Register<TheBall>("TheBall")
        .Field("marbleSR", &TheBall::marbleSR)
        .Field("eyeSR", &TheBall::eyeSR)
        .Field("twitchText", &TheBall::twitchText)
        .Field("ParticleSpawner", &TheBall::ParticleSpawnerPath)
        .Field("ParticleSpawnerDown", &TheBall::ParticleSpawnerDownPath)
        .Field("defaultVolume", &TheBall::defaultVolume)
        .Field("velMagLimit", &TheBall::velMagLimit)
        .Field("unPhasedColor", &TheBall::unPhasedColor)
        .Field("eyeColor", &TheBall::eyeColor);
    // Callers of this function need no separate call for the effect components.
    RegisterMarbleFxComponents(registry);
}

}  // namespace tumblewick
