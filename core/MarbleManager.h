#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {
class Camera;
}

namespace tumblewick {

class InputScript;
class RollingMarble;

/// Acts on the marble under the pointer: the follow key keeps the camera on it until any
/// press, and the delete key removes it.
class MarbleManager final : public engine::Component {
public:
    /// The main camera (found at start when not set).
    engine::Ref<engine::Camera> mainCam;
    /// The pointer questions (found at start on the main camera).
    engine::Ref<InputScript> inputScript;
    /// The camera follows followedBall.
    bool followingBall = false;
    /// The marble the camera follows.
    engine::Ref<engine::GameObject> followedBall;

    /// Follows the marble under the pointer, the topmost one; nothing changes when none is.
    void CastRayForBallFollow();
    /// Removes the marble under the pointer, the topmost one.
    void TargetedMarbleDelete();

    void Start() override;
    void Update() override;

private:
    RollingMarble* MarbleUnderPointer() const;
};

}  // namespace tumblewick
