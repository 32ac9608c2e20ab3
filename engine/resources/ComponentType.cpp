/*
 * Finds, lists and adds a component type's reflected fields in a vector kept in registration
 * order, and attaches new instances of the type to an object.
 */
#include "engine/resources/ComponentType.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

const FieldInfo* ComponentType::FindField(std::string_view field) const {
    for (const FieldInfo& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

std::string ComponentType::FieldList() const {
    std::string list;
    for (const FieldInfo& f : fields) list += (list.empty() ? "" : ", ") + f.name;
    return list;
}

void ComponentType::AddField(FieldInfo field) {
    if (field.name == kTypeKey || field.name == kEnabledKey || FindField(field.name)) {
        Log::Error("Component type \"" + name + "\": field name \"" + field.name +
                   "\" is taken or reserved; the field is left out");
        return;
    }
    // Growing the vector can move its elements, so a pointer from FindField is good only until the
    // next field is added.
    fields.push_back(std::move(field));
}

Component& ComponentType::AddTo(GameObject& object) const {
    return object.AddComponent(create(), name, steps);
}

}  // namespace engine
