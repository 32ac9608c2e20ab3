#include "marbles/MarblesComponents.h"

#include "engine/resources/ComponentRegistry.h"

namespace tumblewick {

void RegisterMarblesComponents(engine::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace tumblewick
