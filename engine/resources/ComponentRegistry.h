#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/resources/ComponentType.h"
#include "engine/resources/FieldCodec.h"

namespace engine {

/// How a field of one component type is reached, with that type erased: the code that checks,
/// converts and writes a field's values is then made once per field type V, not once for every
/// component type and member that has such a field, which kept registration the slowest code to
/// compile. `get` and `set` are a few instructions made per member, or per getter and setter,
/// which they keep in `state`.
template <class V>
struct FieldAccess {
    /// Room for a member pointer, or a getter and a setter (two member function pointers).
    struct State {
        alignas(std::max_align_t) std::byte bytes[4 * sizeof(void*)];
    };
    /// Whether a component is of the type the field belongs to (or derives from it).
    bool (*owns)(const Component&) = nullptr;
    /// The field's value on a component the type made.
    V (*get)(const Component&, const State&) = nullptr;
    /// Sets the field on a component the type made.
    void (*set)(Component&, V&&, const State&) = nullptr;
    State state{};
};

/// The field name, reached through access, in the form the registry keeps it.
template <class V>
FieldInfo MakeField(std::string name, const FieldAccess<V>& access, const EnumTables& enums) {
    using Codec = FieldCodec<V>;
    // The setters a template keeps point at this: the type, and so its fields, outlive every
    // template made with it (ComponentRegistry keeps a replaced type alive).
    auto kept = std::make_shared<const FieldAccess<V>>(access);
    FieldInfo field;
    field.name = std::move(name);
    field.prepare = [kept](const OrderedJson& j,
                           const FieldContext& context) -> Result<FieldSetter> {
        auto stored = Codec::Parse(j, context);
        if (!stored) return Failure{stored.error()};
        return FieldSetter(
            [access = kept.get(), value = std::move(*stored)](Component& c, CopyObjects objects) {
                access->set(c, Codec::Make(value, objects), access->state);
            });
    };
    field.read = [kept, enums = &enums](const Component& c, const GameObject& root) -> OrderedJson {
        return kept->owns(c) ? Codec::Write(kept->get(c, kept->state), root, *enums)
                             : OrderedJson();
    };
    return field;
}

// The field types most components have: their fields are made once, in ComponentRegistry.cpp,
// rather than again in every unit that registers components.
// clang-format off
#define TW_COMMON_FIELD_TYPES(X) \
    X(bool) \
    X(int) \
    X(unsigned) \
    X(int64_t) \
    X(float) \
    X(double) \
    X(std::string) \
    X(Vec2) \
    X(Vec3) \
    X(Color) \
    X(std::vector<Vec2>) \
    X(std::vector<std::string>) \
    X(Ref<GameObject>) \
    X(std::vector<Ref<GameObject>>) \
    X(std::shared_ptr<const Mesh>) \
    X(std::shared_ptr<Material>)
// clang-format on
#define TW_DECLARE_FIELD_TYPE(V) \
    extern template FieldInfo MakeField(std::string, const FieldAccess<V>&, const EnumTables&);
TW_COMMON_FIELD_TYPES(TW_DECLARE_FIELD_TYPE)
#undef TW_DECLARE_FIELD_TYPE

/// Adds reflected fields to one registered component type T; returned by Register.
template <class T>
class ComponentTypeBuilder {
public:
    /// Adds to type; enum fields are named through enums.
    ComponentTypeBuilder(ComponentType& type, const EnumTables& enums)
        : type_(type), enums_(enums) {}

    /// A field templates set directly: a data member of T (or of a base of T).
    template <class V, class C>
    requires std::derived_from<T, C> ComponentTypeBuilder& Field(std::string name, V C::*member) {
        Add<V>(
            std::move(name), member, [](const T& t, V C::*const& m) -> V { return t.*m; },
            [](T& t, V&& v, V C::*const& m) { t.*m = std::move(v); });
        return *this;
    }

    /// A field read through a getter and set through a setter, for a component that must react
    /// when the value changes. The field's type is the getter's, without reference and const.
    template <class G, class S>
    ComponentTypeBuilder& Property(std::string name, G getter, S setter) {
        using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
        struct Accessors {
            G get;
            S set;
        };
        Add<V>(
            std::move(name), Accessors{getter, setter},
            [](const T& t, const Accessors& a) -> V { return std::invoke(a.get, t); },
            [](T& t, V&& v, const Accessors& a) { std::invoke(a.set, t, std::move(v)); });
        return *this;
    }

private:
    // Get and Set are captureless lambdas, so they turn into the plain functions FieldAccess
    // holds; what they reach the field through (kept) travels in its state, copied as bytes.
    template <class V, class Kept, class Get, class Set>
    void Add(std::string name, const Kept& kept, Get, Set) {
        using State = typename FieldAccess<V>::State;
        static_assert(std::is_trivially_copy_constructible_v<Kept> &&
                          std::is_trivially_destructible_v<Kept> && sizeof(Kept) <= sizeof(State) &&
                          alignof(Kept) <= alignof(State),
                      "a field is reached through member pointers, or lambdas that keep a few");
        FieldAccess<V> access;
        access.owns = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        // Only ever given components this type made.
        access.get = [](const Component& c, const State& s) -> V {
            return Get{}(static_cast<const T&>(c), Unpack<Kept>(s));
        };
        access.set = [](Component& c, V&& v, const State& s) {
            Set{}(static_cast<T&>(c), std::move(v), Unpack<Kept>(s));
        };
        new (access.state.bytes) Kept(kept);
        type_.AddField(MakeField(std::move(name), access, enums_));
    }

    template <class Kept, class State>
    static const Kept& Unpack(const State& s) {
        return *std::launder(reinterpret_cast<const Kept*>(s.bytes));
    }

    ComponentType& type_;
    const EnumTables& enums_;
};

/// Component types by name, with the fields templates may set, and the names of enum values:
///
///     registry.RegisterEnum<RigidbodyType2D>({{"Dynamic", RigidbodyType2D::Dynamic}, ...});
///     registry.Register<Rigidbody2D>("Rigidbody2D")
///         .Property("mass", &Rigidbody2D::mass, &Rigidbody2D::SetMass)
///         .Property("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::SetBodyType);
///
/// A field may have the type bool, any integer, float, double, std::string, Vec2, Vec3, Color,
/// a registered enum, Ref<GameObject>, Ref<SomeComponent>, or std::vector of one of those.
class ComponentRegistry {
public:
    ComponentRegistry() = default;
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    /// The registry engine and game code register their types into at start-up, and that
    /// Resources uses unless given another.
    static ComponentRegistry& Default();

    /// Registers T (default-constructible) under name and returns the builder for its fields.
    /// @warning Registering a name twice is logged as an error; the later registration wins.
    template <class T>
    ComponentTypeBuilder<T> Register(std::string name) {
        static_assert(std::derived_from<T, Component> && std::default_initializable<T>,
                      "a registered component type derives from Component and is "
                      "default-constructible");
        ComponentType& type = FreshType(std::move(name));
        type.steps = StepsOf<T>();
        type.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        type.throwPointer = [] { throw static_cast<T*>(nullptr); };
        typeNames_[std::type_index(typeid(T))] = type.name;
        return ComponentTypeBuilder<T>(type, enums_);
    }

    /// Names the values of an enum type, so fields of that type are written by name.
    template <class E>
    requires std::is_enum_v<E>
    void RegisterEnum(std::initializer_list<std::pair<std::string_view, E>> names) {
        EnumTable& table = enums_[std::type_index(typeid(E))];
        table.clear();
        for (const auto& [name, value] : names)
            table.emplace_back(std::string(name), static_cast<int64_t>(value));
    }

    /// The type registered under name, or nullptr.
    const ComponentType* Find(std::string_view name) const;
    /// The registered enum names, by enum type.
    const EnumTables& enums() const { return enums_; }
    /// The registered names of component types, by C++ type.
    const TypeNames& typeNames() const { return typeNames_; }
    /// The current value of a component's field in template form, references as paths from
    /// root; null when the component's type or the field is not registered.
    OrderedJson ReadField(const Component& component, std::string_view field,
                          const GameObject& root) const;

private:
    ComponentType& FreshType(std::string name);

    // Types stay at one address: loaded templates point at them, so a type registered again
    // keeps its old entry alive for the templates made with it.
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types_;
    std::vector<std::unique_ptr<ComponentType>> replaced_;
    EnumTables enums_;
    TypeNames typeNames_;
};

}  // namespace engine
