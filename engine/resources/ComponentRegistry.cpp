/*
 * Hands out one shared registry, looks component types up by name and prepares entries for new
 * ones. Register in the header fills the entry FreshType returns; ReadField later goes from a
 * component's type name to the field's own read function.
 */
#include "engine/resources/ComponentRegistry.h"

#include "engine/platform/Log.h"
#include "engine/resources/EngineComponents.h"

namespace engine {

#define TW_MAKE_FIELD_TYPE(V) \
    template FieldInfo MakeField(std::string, const FieldAccess<V>&, const EnumTables&);
TW_COMMON_FIELD_TYPES(TW_MAKE_FIELD_TYPE)
#undef TW_MAKE_FIELD_TYPE

ComponentRegistry& ComponentRegistry::Default() {
    static ComponentRegistry registry;
    // The comma turns the call into a static's initializer, so it runs once, on the first use.
    // RegisterEngineComponents must work on the registry passed in: calling Default() from there
    // would re-enter this initialization.
    static const bool withEngineTypes = (RegisterEngineComponents(registry), true);
    (void)withEngineTypes;
    return registry;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

OrderedJson ComponentRegistry::ReadField(const Component& component, std::string_view field,
                                         const GameObject& root) const {
    const ComponentType* type = Find(component.typeName());
    const FieldInfo* info = type ? type->FindField(field) : nullptr;
    return info ? info->read(component, root) : OrderedJson();
}

ComponentType& ComponentRegistry::FreshType(std::string name) {
    std::unique_ptr<ComponentType>& slot = types_[name];
    if (slot) {
        Log::Error("Component type \"" + name + "\" registered twice; the later registration wins");
        // Only the pointer moves, so the old type keeps its address.
        replaced_.push_back(std::move(slot));
    }
    slot = std::make_unique<ComponentType>();
    slot->name = std::move(name);
    return *slot;
}

}  // namespace engine
