#include "economy/EconomyComponents.h"

#include "engine/resources/ComponentRegistry.h"

namespace tumblewick {

void RegisterEconomyComponents(engine::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace tumblewick
