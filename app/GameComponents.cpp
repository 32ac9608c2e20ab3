/*
 * Fills the engine's default component registry with the game's component types, one call per area
 * of the game, and hands out that same registry on later calls.
 */
#include "app/GameComponents.h"

#include "core/CoreComponents.h"
#include "core/InputComponents.h"
#include "economy/EconomyComponents.h"
#include "engine/resources/ComponentRegistry.h"
#include "look/LookComponents.h"
#include "marbles/MarblesComponents.h"
#include "persistence/PersistenceComponents.h"
#include "pieces/PiecesComponents.h"
#include "pieces/ShopComponents.h"
#include "races/RaceComponents.h"

namespace tumblewick {

engine::ComponentRegistry& GameComponentRegistry() {
    // A function's static is initialised a single time, even if threads arrive together, so the
    // lambda's registrations are not repeated on later calls.
    static engine::ComponentRegistry& registry = []() -> engine::ComponentRegistry& {
        engine::ComponentRegistry& r = engine::ComponentRegistry::Default();
        RegisterCoreComponents(r);
        RegisterInputComponents(r);
        RegisterLookComponents(r);
        RegisterPiecesComponents(r);
        RegisterShopComponents(r);
        RegisterMarblesComponents(r);
        RegisterEconomyComponents(r);
        RegisterPersistenceComponents(r);
        RegisterRaceComponents(r);
        return r;
    }();
    return registry;
}

}  // namespace tumblewick
