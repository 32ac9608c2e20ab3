#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/JsonValue.h"
#include "engine/resources/Result.h"
#include "engine/scene/Component.h"

namespace engine {

class GameObject;
struct FieldContext;

/// The objects of one new copy of a template, by their index in the template.
using CopyObjects = std::span<GameObject* const>;

/// Sets one field, checked and converted when its template loaded, on a component of a new copy.
using FieldSetter = std::function<void(Component&, CopyObjects)>;

/// One reflected field of a component type.
struct FieldInfo {
    /// The key the field has in templates.
    std::string name;
    /// Checks a template's value for the field and turns it into a setter for every copy; the
    /// failure says what was expected and what was found.
    std::function<Result<FieldSetter>(const OrderedJson&, const FieldContext&)> prepare;
    /// The field's current value on a component of this type in the form templates use, with
    /// references as paths from root (null for a component of another type).
    std::function<OrderedJson(const Component&, const GameObject& root)> read;
};

/// A component type known by name: how to make one and which fields templates may set.
struct ComponentType {
    /// The key of a template's component entry that names its type (not a field).
    static constexpr std::string_view kTypeKey = "type";
    /// The key that switches a template's component off (not a field).
    static constexpr std::string_view kEnabledKey = "enabled";

    /// The registered name ("Rigidbody2D").
    std::string name;
    /// The steps the type overrides (StepsOf<T>()).
    uint32_t steps = 0;
    /// Makes a new, unattached instance.
    std::unique_ptr<Component> (*create)() = nullptr;
    /// Throws a null pointer of the type: a handler `catch (U*)` takes it exactly when the type
    /// is a U. That is how a reference field checks its target's type at load time without
    /// making a throwaway component, whose constructor might reach for engine services.
    void (*throwPointer)() = nullptr;
    /// The reflected fields, in registration order.
    std::vector<FieldInfo> fields;

    /// The field with this name, or nullptr.
    const FieldInfo* FindField(std::string_view field) const;
    /// The field names joined by ", ", for messages.
    std::string FieldList() const;
    /// Whether the type is U or derives from it.
    template <class U>
    bool Is() const {
        try {
            throwPointer();
        } catch (U*) {
            return true;
        } catch (...) {
        }
        return false;
    }
    /// Adds a field; a name that is taken or reserved (kTypeKey, kEnabledKey) is logged as an
    /// error and the field dropped.
    void AddField(FieldInfo field);
    /// Adds a new instance to object (it awakens by the usual rules).
    Component& AddTo(GameObject& object) const;
};

}  // namespace engine
