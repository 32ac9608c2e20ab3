/*
 * Swaps two gates whenever a marble leaves the trigger. OnTriggerExit2D calls SwitchGates and then
 * locks switching through canScale, and Update unlocks it again. SwitchGates starts both scale
 * tweens and schedules the growing gate's colliders for when its tween is over.
 */
#include "pieces/NubScript.h"

#include <string_view>
#include <vector>

#include "engine/graphics/Renderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/TweenScale.h"
#include "pieces/Catalogue.h"

namespace tumblewick {

namespace {

constexpr int kGateRenderQueue = 520;

struct GateSizes {
    float small;
    float big;
};

// Gate sizes per splitter; a parent that is neither splitter has no gates to switch.
bool SizesFor(const engine::GameObject* parent, GateSizes& sizes) {
    // A false result leaves sizes untouched, so callers must not use them then.
    if (!parent) return false;
    if (Contains(parent->name(), "Splitter3x2")) {
        sizes = {0.2f, 0.5f};
        return true;
    }
    if (Contains(parent->name(), "Splitter5x5")) {
        sizes = {0.5f, 0.9f};
        return true;
    }
    return false;
}

void ScaleGate(engine::GameObject* gate, float size) {
    if (!gate) return;
    // Starts from the gate's present scale, so a gate caught at any size does not jump.
    engine::TweenScale::Play(*gate, gate->localScale(), {size, size, 1}, NubScript::kGateSeconds,
                             engine::Ease::InOutQuad);
}

}  // namespace

void NubScript::Start() {
    nubLeft_ = gameObject().FindChild("NubLeft");
    nubRight_ = gameObject().FindChild("NubRight");
    for (engine::GameObject* gate : {nubLeft_, nubRight_}) {
        // Either gate may be missing; the scaling and collider helpers also accept null.
        if (!gate) continue;
        std::vector<engine::Renderer*> renderers;
        gate->GetComponentsInChildren(renderers, true);
        for (engine::Renderer* renderer : renderers) {
            engine::Material& material = renderer->material();
            material.SetFloat("_XRay", 1);
            material.SetColor("_ColorMain", {0.5f, 0.5f, 0.5f, 0.5f});
            material.SetRenderQueue(kGateRenderQueue);
        }
    }
}

void NubScript::Update() {
    // The timer runs only while switching is locked, so it measures from the last switch.
    if (canScale) return;
    timer += engine().time().deltaTime;
    if (timer > 1) {
        canScale = true;
        timer = 0;
    }
}

void NubScript::OnTriggerExit2D(engine::Collider2D& other) {
    // A marble leaving during the lock is ignored, not remembered for later.
    if (!canScale || !Contains(other.gameObject().name(), "TheBall")) return;
    SwitchGates();
    canScale = false;
}

void NubScript::EnableLeft() {
    SetGateSolid(nubLeft_, true);
}

void NubScript::EnableRight() {
    SetGateSolid(nubRight_, true);
}

void NubScript::SwitchGates() {
    GateSizes sizes{};
    // Leaves before leftNub flips, so the flag keeps matching the gates.
    if (!SizesFor(gameObject().parent(), sizes)) return;
    leftNub = !leftNub;
    // leftNub already holds the new state. Under a Splitter3x2, going from false to true grows the
    // left gate to 0.5 and shrinks the right to 0.2.
    engine::GameObject* growing = leftNub ? nubLeft_ : nubRight_;
    engine::GameObject* shrinking = leftNub ? nubRight_ : nubLeft_;
    ScaleGate(shrinking, sizes.small);
    SetGateSolid(shrinking, false);
    ScaleGate(growing, sizes.big);
    // A gate that turned solid while still small would pinch a marble passing it.
    engine().scheduler().Invoke(*this, kGateSeconds, [this, left = leftNub] {
        // Uses the side captured at the switch. Keep kGateSeconds below the one-second lock, or
        // another switch could come first and this call would make a shrinking gate solid.
        if (left)
            EnableLeft();
        else
            EnableRight();
    });
}

void NubScript::SetGateSolid(engine::GameObject* gate, bool solid) {
    if (!gate) return;
    std::vector<engine::Collider2D*> colliders;
    gate->GetComponentsInChildren(colliders, true);
    for (engine::Collider2D* collider : colliders) collider->SetEnabled(solid);
}

}  // namespace tumblewick
