#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Color.h"
#include "engine/resources/ComponentType.h"
#include "engine/resources/JsonValue.h"
#include "engine/resources/Result.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {

class Material;
class Mesh;

/// The names of one enum type's values, in registration order.
using EnumTable = std::vector<std::pair<std::string, int64_t>>;
/// Enum name tables by enum type.
using EnumTables = std::map<std::type_index, EnumTable>;
/// Registered names of component types, by C++ type.
using TypeNames = std::map<std::type_index, std::string>;

/// What a field's value may refer to while its template loads.
struct FieldContext {
    /// Names of the enum types fields may have.
    const EnumTables& enums;
    /// Names of the registered component types, for messages.
    const TypeNames& typeNames;
    /// Path of every object of the template from its root ("." is the root, "Wheel/Axle" a
    /// grandchild), by object index.
    const std::vector<std::string>& objectPaths;
    /// The types of every object's components, in order, by object index.
    const std::vector<std::vector<const ComponentType*>>& objectComponents;
    /// The object the paths being read start from: the root (0), or the copy of a template
    /// whose own text they are written in.
    int base = 0;

    /// Index of the first object (depth first) at this path from base, or -1.
    int FindObject(std::string_view path) const;
};

// --- Helpers the codecs share --------------------------------------------------------------------

/// Reads an array of minCount to maxCount numbers that fit a float; `form` names it in messages
/// ("[x, y] numbers"). Unused places stay 0.
Result<std::array<float, 4>> ParseFloats(const OrderedJson& j, size_t minCount, size_t maxCount,
                                         std::string_view form);
/// An array of floats, each by its shortest text.
OrderedJson WriteFloats(std::initializer_list<float> values);
/// Reads a reference: a path string naming an object of the template being loaded.
Result<int> ParseObjectPath(const OrderedJson& j, const FieldContext& context);
/// The path of target from root in the form references are written in; null when target is
/// null or outside root's tree.
OrderedJson PathFromRoot(const GameObject& root, const GameObject* target);
/// The table of an enum type, or nullptr when it was not registered.
const EnumTable* FindEnum(const EnumTables& enums, const std::type_info& type);
/// Reads an enum value by name from its table.
Result<int64_t> ParseEnumName(const OrderedJson& j, const EnumTable* table);
/// The name of an enum value, or the number itself when it has none.
OrderedJson WriteEnumName(int64_t value, const EnumTable* table);
/// A component type's name for messages: its registered name, else its C++ name.
std::string TypeLabel(const TypeNames& names, const std::type_info& type);

// --- The codecs
// -----------------------------------------------------------------------------------

/// How values of one field type are read from a template (Parse, once, when it loads), kept
/// until copies are made (Stored), turned into the field's value for one copy (Make), and written
/// back in template form (Write, with references as paths from root).
template <class V>
struct FieldCodec {
    static_assert(sizeof(V) == 0, "unsupported field type");
};

template <JsonScalarType V>
struct FieldCodec<V> {
    using Stored = V;
    static Result<Stored> Parse(const OrderedJson& j, const FieldContext&) {
        V value{};
        std::string error;
        if (!ReadJsonScalar(j, value, error)) return Failure{std::move(error)};
        return value;
    }
    static V Make(const Stored& stored, CopyObjects) { return stored; }
    static OrderedJson Write(const V& value, const GameObject&, const EnumTables&) {
        return WriteJsonScalar(value);
    }
};

template <>
struct FieldCodec<Vec2> {
    using Stored = Vec2;
    static Result<Stored> Parse(const OrderedJson& j, const FieldContext&) {
        auto f = ParseFloats(j, 2, 2, "[x, y] numbers");
        if (!f) return Failure{f.error()};
        return Vec2{(*f)[0], (*f)[1]};
    }
    static Vec2 Make(const Stored& stored, CopyObjects) { return stored; }
    static OrderedJson Write(Vec2 v, const GameObject&, const EnumTables&) {
        return WriteFloats({v.x, v.y});
    }
};

template <>
struct FieldCodec<Vec3> {
    using Stored = Vec3;
    static Result<Stored> Parse(const OrderedJson& j, const FieldContext&) {
        auto f = ParseFloats(j, 3, 3, "[x, y, z] numbers");
        if (!f) return Failure{f.error()};
        return Vec3{(*f)[0], (*f)[1], (*f)[2]};
    }
    static Vec3 Make(const Stored& stored, CopyObjects) { return stored; }
    static OrderedJson Write(Vec3 v, const GameObject&, const EnumTables&) {
        return WriteFloats({v.x, v.y, v.z});
    }
};

template <>
struct FieldCodec<Color> {
    using Stored = Color;
    static Result<Stored> Parse(const OrderedJson& j, const FieldContext&) {
        auto f = ParseFloats(j, 3, 4, "[r, g, b] or [r, g, b, a] numbers");
        if (!f) return Failure{f.error()};
        return Color{(*f)[0], (*f)[1], (*f)[2], j.size() == 4 ? (*f)[3] : 1.0f};
    }
    static Color Make(const Stored& stored, CopyObjects) { return stored; }
    static OrderedJson Write(Color c, const GameObject&, const EnumTables&) {
        return WriteFloats({c.r, c.g, c.b, c.a});
    }
};

template <class V>
requires std::is_enum_v<V>
struct FieldCodec<V> {
    using Stored = V;
    static Result<Stored> Parse(const OrderedJson& j, const FieldContext& context) {
        auto value = ParseEnumName(j, FindEnum(context.enums, typeid(V)));
        if (!value) return Failure{value.error()};
        return static_cast<V>(*value);
    }
    static V Make(const Stored& stored, CopyObjects) { return stored; }
    static OrderedJson Write(V value, const GameObject&, const EnumTables& enums) {
        return WriteEnumName(static_cast<int64_t>(value), FindEnum(enums, typeid(V)));
    }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    using Element = FieldCodec<E>;
    using Stored = std::vector<typename Element::Stored>;
    static Result<Stored> Parse(const OrderedJson& j, const FieldContext& context) {
        if (!j.is_array()) return Failure{JsonMismatch("an array", j)};
        Stored stored;
        stored.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            auto element = Element::Parse(j[i], context);
            if (!element) return Failure{"element " + std::to_string(i) + ": " + element.error()};
            stored.push_back(std::move(*element));
        }
        return stored;
    }
    static std::vector<E> Make(const Stored& stored, CopyObjects objects) {
        if constexpr (std::same_as<Stored, std::vector<E>>) {
            return stored;
        } else {
            std::vector<E> values;
            values.reserve(stored.size());
            for (const auto& s : stored) values.push_back(Element::Make(s, objects));
            return values;
        }
    }
    static OrderedJson Write(const std::vector<E>& values, const GameObject& root,
                             const EnumTables& enums) {
        OrderedJson array = OrderedJson::array();
        for (const E& v : values) array.push_back(Element::Write(v, root, enums));
        return array;
    }
};

template <>
struct FieldCodec<Ref<GameObject>> {
    using Stored = int;
    static Result<Stored> Parse(const OrderedJson& j, const FieldContext& context) {
        return ParseObjectPath(j, context);
    }
    static Ref<GameObject> Make(Stored object, CopyObjects objects) { return objects[object]; }
    static OrderedJson Write(const Ref<GameObject>& ref, const GameObject& root,
                             const EnumTables&) {
        return PathFromRoot(root, ref.Get());
    }
};

template <class U>
requires std::derived_from<U, Component>
struct FieldCodec<Ref<U>> {
    /// The object, and the place of the component in that object's list.
    struct Stored {
        int object;
        size_t component;
    };
    static Result<Stored> Parse(const OrderedJson& j, const FieldContext& context) {
        auto object = ParseObjectPath(j, context);
        if (!object) return Failure{object.error()};
        const auto& types = context.objectComponents[*object];
        for (size_t k = 0; k < types.size(); ++k)
            if (types[k]->template Is<U>()) return Stored{*object, k};
        return Failure{"object \"" + context.objectPaths[*object] + "\" has no " +
                       TypeLabel(context.typeNames, typeid(U)) + " component"};
    }
    static Ref<U> Make(const Stored& stored, CopyObjects objects) {
        return dynamic_cast<U*>(objects[stored.object]->components()[stored.component].get());
    }
    static OrderedJson Write(const Ref<U>& ref, const GameObject& root, const EnumTables&) {
        const U* target = ref.Get();
        return PathFromRoot(root, target ? &target->gameObject() : nullptr);
    }
};

/// A display mesh, written as filled polygons with a colour channel each:
/// {"polygons": [{"channel": "Main", "points": [[x, y], ...]}, ...]}. Every copy of a template
/// shows the same mesh.
template <>
struct FieldCodec<std::shared_ptr<const Mesh>> {
    using Stored = std::shared_ptr<const Mesh>;
    static Result<Stored> Parse(const OrderedJson& j, const FieldContext& context);
    static Stored Make(const Stored& stored, CopyObjects) { return stored; }
    static OrderedJson Write(const Stored& mesh, const GameObject&, const EnumTables&);
};

/// A material, written as its kind with named properties (numbers are floats, [r, g, b] or
/// [r, g, b, a] colours, {"vector": [x, y, z, w]} vectors) and an optional render queue:
/// {"kind": "Piece", "properties": {"_ColorMain": [r, g, b, a]}, "renderQueue": 510}.
/// Every copy of a template shares the material; a copy recolours itself through its
/// renderer's own material (Renderer::material()).
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    using Stored = std::shared_ptr<Material>;
    static Result<Stored> Parse(const OrderedJson& j, const FieldContext& context);
    static Stored Make(const Stored& stored, CopyObjects) { return stored; }
    static OrderedJson Write(const Stored& material, const GameObject&, const EnumTables&);
};

}  // namespace engine
