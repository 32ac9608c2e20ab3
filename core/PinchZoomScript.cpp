/*
 * Enabling the object restarts the count, and Update deactivates it once the summed frame times
 * exceed timer.
 */
#include "core/PinchZoomScript.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace tumblewick {

void PinchZoomScript::OnEnable() {
    counter = 0;
}

void PinchZoomScript::Update() {
    counter += engine().time().deltaTime;
    if (counter > timer) gameObject().SetActive(false);
}

}  // namespace tumblewick
