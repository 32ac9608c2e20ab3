#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/scene/ObjectSlots.h"

namespace engine {

class Collider2D;
class Engine;
class GameObject;
struct Collision2D;

// The life cycle, which every component may rely on and on nothing else:
//
//   Awake         while the object is created (inside Instantiate / AddComponent, before the
//                 creator continues), once, when its object is first active in the hierarchy.
//                 A template copy awakens its components only after its whole tree exists.
//   OnEnable      right after Awake, and whenever the component or its object becomes active.
//   Start         once, before the component's first Update or FixedUpdate.
//   FixedUpdate   every fixed physics step of 0.02 s, followed by the physics simulation and then
//                 the trigger and collision callbacks it produced (in a stable order).
//   Update        every frame, after the frame's physics steps; delayed calls and routines resume
//                 right after the Update of every component.
//   LateUpdate    every frame, after every Update.
//   OnDisable     when the component or its object stops being active, and before OnDestroy.
//   OnDestroy     when the destruction takes effect: at the end of the step in which Destroy was
//                 called. Until then the object still answers; afterwards every Ref is null.
//
// A frame: fixed steps (0..n) -> Update -> delayed calls and routines -> LateUpdate; pending
// destruction is carried out after each fixed step and after each of those phases.

/// Bit set of the steps a component type overrides, so the engine only calls those. A trigger
/// overlap's stay message goes out on every step too, for every overlap, so it counts as one.
enum StepFlags : uint32_t {
    kStepUpdate = 1u << 0,
    kStepFixedUpdate = 1u << 1,
    kStepLateUpdate = 1u << 2,
    kStepTriggerStay = 1u << 3,
};

/// A behaviour attached to a scene object. Derive from it and override the steps you need.
class Component : public EngineObject {
public:
    ~Component() override;

    /// The object this component is attached to.
    GameObject& gameObject() const { return *gameObject_; }
    /// The engine that runs this component.
    Engine& engine() const;
    /// The registered type name ("GameScript", "Rigidbody2D"), for messages and templates.
    const std::string& typeName() const { return typeName_; }

    /// Whether the component itself is switched on.
    bool enabled() const { return enabled_; }
    /// Switches the component on or off (OnEnable / OnDisable follow when its object is active).
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    /// The steps its type overrides (StepFlags).
    uint32_t steps() const { return steps_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    /// Another collider started overlapping a trigger of this object (or this object's trigger).
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    /// Called every physics step while the overlap lasts.
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    /// The overlap ended, or one side was switched off or destroyed.
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    /// Two solid colliders started touching.
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    /// The application was paused (minimised, hidden) or resumed.
    virtual void OnApplicationPause(bool /*paused*/) {}
    /// The application is quitting in order (window closed, quit asked, end of a headless run);
    /// the last chance to save. Runs before the scene is torn down.
    virtual void OnApplicationQuit() {}

protected:
    Component();

private:
    friend class GameObject;
    friend class Engine;

    GameObject* gameObject_ = nullptr;
    std::string typeName_;
    uint32_t steps_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool beingDestroyed_ = false;
    bool enabledNotified_ = false;  // OnEnable ran and OnDisable has not yet
    int32_t stepIndex_[3] = {-1, -1, -1};
};

/// The steps type T overrides, found at compile time: &T::Update names Component::Update exactly
/// when T does not declare its own.
template <class T>
constexpr uint32_t StepsOf() {
    uint32_t steps = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
        steps |= kStepUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        steps |= kStepFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        steps |= kStepLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay2D), void (Component::*)(Collider2D&)>)
        steps |= kStepTriggerStay;
    return steps;
}

}  // namespace engine
