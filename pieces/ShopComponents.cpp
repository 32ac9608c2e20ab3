#include "pieces/ShopComponents.h"

#include "engine/resources/ComponentRegistry.h"

namespace tumblewick {

void RegisterShopComponents(engine::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace tumblewick
