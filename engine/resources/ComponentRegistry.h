#pragma once

#include <concepts>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/resources/ComponentType.h"
#include "engine/resources/FieldCodec.h"

namespace engine {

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
            std::move(name), [member](const T& t) -> const V& { return t.*member; },
            [member](T& t, V v) { t.*member = std::move(v); });
        return *this;
    }

    /// A field read through a getter and set through a setter, for a component that must react
    /// when the value changes. The field's type is the getter's, without reference and const.
    template <class G, class S>
    ComponentTypeBuilder& Property(std::string name, G getter, S setter) {
        using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
        Add<V>(
            std::move(name), [getter](const T& t) -> V { return std::invoke(getter, t); },
            [setter](T& t, V v) { std::invoke(setter, t, std::move(v)); });
        return *this;
    }

private:
    template <class V, class Get, class Set>
    void Add(std::string name, Get get, Set set) {
        using Codec = FieldCodec<V>;
        FieldInfo field;
        field.name = std::move(name);
        field.prepare = [set](const OrderedJson& j,
                              const FieldContext& context) -> Result<FieldSetter> {
            auto stored = Codec::Parse(j, context);
            if (!stored) return Failure{stored.error()};
            return FieldSetter(
                [set, value = std::move(*stored)](Component& c, CopyObjects objects) {
                    // Only ever applied to components this type made.
                    set(static_cast<T&>(c), Codec::Make(value, objects));
                });
        };
        field.read = [get, enums = &enums_](const Component& c,
                                            const GameObject& root) -> OrderedJson {
            const T* t = dynamic_cast<const T*>(&c);
            return t ? Codec::Write(get(*t), root, *enums) : OrderedJson();
        };
        type_.AddField(std::move(field));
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
