#include "persistence/PersistenceComponents.h"

#include "engine/resources/ComponentRegistry.h"

namespace tumblewick {

void RegisterPersistenceComponents(engine::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace tumblewick
