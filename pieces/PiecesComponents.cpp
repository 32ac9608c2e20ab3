/*
 * Tells the component registry which types of this module exist, under which names, and which of
 * their fields can be set by name.
 */
#include "pieces/PiecesComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "pieces/BoosterScript.h"
#include "pieces/EdgeColliderRenderer.h"
#include "pieces/FlipWheelMotors.h"
#include "pieces/MotorToggleScript.h"
#include "pieces/NubScript.h"
#include "pieces/PieceSpawner.h"
#include "pieces/SemiCircleScript.h"
#include "pieces/SlideScript.h"
#include "pieces/WheelScript.h"

namespace tumblewick {

// Each string is separate from the C++ identifier beside it, so renaming a member leaves its
// registered name as it was. A new component or settable field needs its own entry here.
void RegisterPiecesComponents(engine::ComponentRegistry& registry) {
    registry.Register<BoosterScript>("BoosterScript")
        .Field("BoostX", &BoosterScript::BoostX)
        .Field("BoostY", &BoosterScript::BoostY);
    registry.Register<WheelScript>("WheelScript")
        .Field("stoppedWheelTime", &WheelScript::stoppedWheelTime)
        .Field("brokenWheelTime", &WheelScript::brokenWheelTime)
        .Field("angularVelocityLimit", &WheelScript::angularVelocityLimit);
    registry.Register<FlipWheelMotors>("FlipWheelMotors");
    registry.Register<SlideScript>("SlideScript");
    // Registered without fields: allPieces is filled in Awake, and pieceNum counts up from 0 at
    // run time.
    registry.Register<PieceSpawner>("PieceSpawner");
    registry.Register<MotorToggleScript>("MotorToggleScript");
    registry.Register<SemiCircleScript>("SemiCircleScript")
        .Field("NumEdges", &SemiCircleScript::NumEdges)
        .Field("Radius", &SemiCircleScript::Radius)
        .Field("xOffset", &SemiCircleScript::xOffset)
        .Field("yOffset", &SemiCircleScript::yOffset)
        .Field("angleOffset", &SemiCircleScript::angleOffset)
        .Field("refreshTime", &SemiCircleScript::refreshTime)
        .Field("refreshOn", &SemiCircleScript::refreshOn)
        .Field("circleCut", &SemiCircleScript::circleCut);
    // Only the starting side can be set. canScale and timer are running state and begin as true
    // and 0.
    registry.Register<NubScript>("NubScript").Field("leftNub", &NubScript::leftNub);
    // neverEndingStory is not registered, so it starts from its initialiser, true.
    registry.Register<EdgeColliderRenderer>("EdgeColliderRenderer")
        .Field("lineVerticalOffset", &EdgeColliderRenderer::lineVerticalOffset)
        .Field("lineThickness", &EdgeColliderRenderer::lineThickness)
        .Field("secondsEachUpdate", &EdgeColliderRenderer::secondsEachUpdate);
}

}  // namespace tumblewick
