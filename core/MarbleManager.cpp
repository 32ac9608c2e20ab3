/*
 * Finds the marble under the pointer for two key actions and moves the camera after a followed
 * one. The follow call only records the target; Update does the moving, frame by frame, until a
 * press or an empty reference ends it.
 */
#include "core/MarbleManager.h"

#include "core/InputScript.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "marbles/TheBall.h"

namespace tumblewick {

void MarbleManager::Start() {
    if (!mainCam) mainCam = engine::Camera::Main(engine());
    if (!inputScript && mainCam) inputScript = mainCam->gameObject().GetComponent<InputScript>();
}

TheBall* MarbleManager::MarbleUnderPointer() const {
    if (!mainCam || !inputScript) return nullptr;
    engine::Vec3 world = mainCam->ScreenToWorldPoint(inputScript->GetInputPosition());
    std::vector<engine::Collider2D*> hits = engine().physics().OverlapPointAll({world.x, world.y});
    // The last hit is the one drawn on top.
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        engine::GameObject& object = (*it)->gameObject();
        // Untagged colliders are passed over, so a marble beneath another object is still found.
        if (!object.CompareTag("ballTag")) continue;
        // The collider may sit on a child object, so the marble is looked for upwards from it.
        if (auto* marble = object.GetComponentInParent<TheBall>()) return marble;
    }
    return nullptr;
}

void MarbleManager::CastRayForBallFollow() {
    TheBall* marble = MarbleUnderPointer();
    if (!marble) return;
    followedBall = &marble->gameObject();
    followingBall = true;
}

void MarbleManager::TargetedMarbleDelete() {
    if (TheBall* marble = MarbleUnderPointer()) marble->KillTheBall();
}

void MarbleManager::Update() {
    // Tested before following, so the camera is not moved in the frame of the press. "Submit"
    // counts as a press too.
    if (inputScript && inputScript->DownClick()) {
        followingBall = false;
        followedBall = nullptr;
        return;
    }
    if (!followingBall) return;
    if (!followedBall || !mainCam) {
        followingBall = false;
        return;
    }
    engine::GameObject& camera = mainCam->gameObject();
    engine::Vec3 marble = followedBall->position();
    // Keeps the camera's own depth and copies only x and y.
    camera.SetPosition({marble.x, marble.y, camera.position().z});
}

}  // namespace tumblewick
