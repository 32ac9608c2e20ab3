#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Transform2D.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {

class Engine;

/// A scene object: a name, a tag, a physics layer, an active flag, a place in the hierarchy, a
/// transform (position, rotation about z, scale) and a list of components. Created and destroyed
/// only through the Engine; hold a Ref<GameObject> for anything that outlives the current step.
class GameObject final : public EngineObject {
public:
    ~GameObject() override;

    /// The engine that owns this object.
    Engine& engine() const { return *engine_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// The tag ("slideTag", "ballTag"); empty when untagged.
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// Physics layer, 0 to 31. A change reaches the object's colliders at once.
    int layer() const { return layer_; }
    void SetLayer(int layer);

    /// The object's own active flag.
    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active: only then do its components run.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates the object; its components get OnEnable / OnDisable.
    void SetActive(bool active);
    /// Destruction was requested; it takes effect at the end of the current step, and until then
    /// the object still exists and is still found.
    bool isBeingDestroyed() const { return beingDestroyed_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    /// The top of this object's hierarchy (itself when it has no parent).
    GameObject& root();
    /// Moves the object under parent (nullptr: to the scene root). With keepWorld the world
    /// position, rotation and scale stay where they are; otherwise the local values are kept.
    void SetParent(GameObject* parent, bool keepWorld = true);
    /// The descendant at a relative path of child names ("WheelParent/Wheel"), or nullptr.
    GameObject* FindChild(std::string_view path) const;
    /// The first descendant (depth first, including inactive ones) with this exact name.
    GameObject* FindDescendant(std::string_view name) const;
    /// Whether ancestor is this object or one of its ancestors.
    bool IsDescendantOf(const GameObject& ancestor) const;

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    /// Euler angles in degrees; only z turns anything in 2D, x and y are kept as set.
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    /// World position.
    Vec3 position() const { return localToWorld().Apply({0, 0, 0}); }
    void SetPosition(Vec3 p);
    /// World rotation about z, in degrees.
    float rotation() const;
    void SetRotation(float zDegrees);
    /// World scale along the object's own axes (x negative when mirrored).
    Vec2 lossyScale() const { return localToWorld().LossyScale(); }
    /// The local-to-world map, cached until this object or an ancestor moves.
    const Transform2D& localToWorld() const;
    Vec3 TransformPoint(Vec3 p) const { return localToWorld().Apply(p); }
    Vec3 InverseTransformPoint(Vec3 p) const { return localToWorld().Inverse().Apply(p); }
    /// Changes whenever the world transform of this object changes (own or an ancestor's move).
    uint64_t worldVersion() const;

    /// Adds a component of type T, constructed with args; it awakens at once if the object is
    /// active (or when the current creation scope closes).
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        Attach(std::move(owned), StepsOf<T>());
        return ref;
    }
    /// Adds an already made component (the template loader uses this).
    Component& AddComponent(std::unique_ptr<Component> component, std::string typeName,
                            uint32_t steps);
    /// The first component of type T on this object, or nullptr.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// The first T on this object or its descendants, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    /// Appends every T on this object and its descendants, depth first.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto* child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    /// The first T on this object or its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Changes whenever a component is added or removed, so a lookup can be kept until then.
    uint64_t componentsVersion() const { return componentsVersion_; }
    /// The steps (StepFlags) that at least one of the components overrides.
    uint32_t componentSteps() const { return componentSteps_; }

    /// Calls f(Component&) for each live component, in order; safe if f adds components.
    template <class F>
    void ForEachComponent(F&& f) {
        for (size_t i = 0; i < components_.size(); ++i)
            if (!components_[i]->beingDestroyed_) f(*components_[i]);
    }

private:
    friend class Engine;

    GameObject(Engine& engine, std::string name);
    // After a component was added or removed.
    void ComponentsChanged();
    void Attach(std::unique_ptr<Component> component, uint32_t steps);
    void TransformChanged();
    void RefreshActive(bool parentActive);

    Engine* engine_;
    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool beingDestroyed_ = false;
    bool survivesSceneLoad_ = false;
    size_t ownerIndex_ = 0;  // place in the engine's object list
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    uint64_t componentsVersion_ = 0;
    uint32_t componentSteps_ = 0;

    Vec3 localPosition_;
    Vec3 localEuler_;
    Vec3 localScale_{1, 1, 1};
    uint64_t localVersion_ = 0;
    mutable uint64_t cachedVersion_ = ~0ull;
    mutable Transform2D cachedWorld_;
};

}  // namespace engine
