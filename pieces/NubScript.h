#pragma once

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace tumblewick {

/// The alternating gates of a chance splitter, on the splitter's trigger (a direct child of the
/// piece root) with the gates "NubLeft" and "NubRight" as its children. Each marble leaving the
/// trigger swaps which gate is big, at most once a second; a growing gate becomes solid only
/// once it has grown, a shrinking one stops being solid at once.
class NubScript final : public engine::Component {
public:
    /// The left gate is the big one.
    bool leftNub = false;
    /// The gates may switch.
    bool canScale = true;
    /// Time since the last switch, seconds.
    float timer = 0;

    /// Seconds a gate takes to grow or shrink.
    static constexpr float kGateSeconds = 0.5f;

    /// Switches the left gate's collider on.
    void EnableLeft();
    /// Switches the right gate's collider on.
    void EnableRight();

    void Start() override;
    void Update() override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    void SwitchGates();
    void SetGateSolid(engine::GameObject* gate, bool solid);

    engine::GameObject* nubLeft_ = nullptr;
    engine::GameObject* nubRight_ = nullptr;
};

}  // namespace tumblewick
