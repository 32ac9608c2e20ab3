/*
 * Finds the marble under the pointer, then deletes it or keeps the camera centred on it. Both
 * public actions share MarbleUnderPointer; following only stores the marble's object and a flag,
 * and Update moves the camera from them until a press or an empty reference ends it.
 */
#include "core/MarbleManager.h"

#include "core/InputScript.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "marbles/RollingMarble.h"
#include "marbles/TheBallHooks.h"

namespace tumblewick {

void MarbleManager::Start() {
    if (!mainCam) mainCam = engine::Camera::Main(engine());
    if (!inputScript && mainCam) inputScript = mainCam->gameObject().GetComponent<InputScript>();
}

// Walks the hits from last to first. A hit with neither tag, a name tag that follows nothing and
// an object with no marble on it or above it are passed over, so the search goes on to what lies
// beneath.
RollingMarble* MarbleManager::MarbleUnderPointer() const {
    if (!mainCam || !inputScript) return nullptr;
    engine::Vec3 world = mainCam->ScreenToWorldPoint(inputScript->GetInputPosition());
    std::vector<engine::Collider2D*> hits = engine().physics().OverlapPointAll({world.x, world.y});
    // The last hit is the one drawn on top.
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        engine::GameObject& object = (*it)->gameObject();
        engine::GameObject* named = &object;
        // A race marble's name tag stands for its marble, which may be too small to hit.
        if (object.CompareTag("nameRayPullTag")) {
            auto* nameTag = object.GetComponentInParent<MarbleNameTag>();
            named = nameTag ? nameTag->followed() : nullptr;
        } else if (!object.CompareTag("ballTag")) {
            continue;
        }
        if (!named) continue;
        if (auto* marble = named->GetComponentInParent<RollingMarble>()) return marble;
    }
    return nullptr;
}

void MarbleManager::CastRayForBallFollow() {
    RollingMarble* marble = MarbleUnderPointer();
    if (!marble) return;
    // This is the marble's own object, even when the pointer hit its name tag.
    followedBall = &marble->gameObject();
    followingBall = true;
}

void MarbleManager::TargetedMarbleDelete() {
    if (RollingMarble* marble = MarbleUnderPointer()) marble->KillTheBall();
}

void MarbleManager::Update() {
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
    // The camera keeps its own z: a marble at (3, 4) and a camera at z -10 give (3, 4, -10).
    camera.SetPosition({marble.x, marble.y, camera.position().z});
}

}  // namespace tumblewick
