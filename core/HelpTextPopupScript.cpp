/*
 * Ages one message by the frame's delta time and destroys its whole object, not just this
 * component, once the age exceeds phaseTimerMax.
 */
#include "core/HelpTextPopupScript.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace tumblewick {

void HelpTextPopupScript::SetText(const std::string& helpText) {
    if (textMesh) textMesh->text = helpText;
}

void HelpTextPopupScript::Update() {
    phaseTimer += engine().time().deltaTime;
    if (phaseTimer > phaseTimerMax && !gameObject().isBeingDestroyed())
        engine().Destroy(gameObject());
}

}  // namespace tumblewick
