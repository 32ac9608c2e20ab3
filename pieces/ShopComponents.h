#pragma once

namespace engine {
class ComponentRegistry;
}

namespace tumblewick {

/// Registers the shop entries, shop builder, shop buttons and preview components for templates and
/// scenes.
void RegisterShopComponents(engine::ComponentRegistry& registry);

}  // namespace tumblewick
