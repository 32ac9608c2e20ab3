/*
 * Polls the window size and asks the orientation handler for a check when the window changes
 * between wide and tall. Start records the first shape without notifying.
 */
#include "core/oHandler.h"

#include "core/OrientationHandler.h"
#include "engine/app/Application.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"

namespace tumblewick {

void oHandler::Start() {
    engine::PixelSize screen = engine().Service<engine::Application>().screenSize();
    shape_ = screen.width > screen.height ? 1 : 0;
}

void oHandler::Update() {
    sinceCheck_ += engine().time().deltaTime;
    if (sinceCheck_ < 1) return;
    // Reset to zero, not reduced by one, so a long frame leads to a single check.
    sinceCheck_ = 0;
    CheckForChange();
}

void oHandler::CheckForChange() {
    engine::PixelSize screen = engine().Service<engine::Application>().screenSize();
    // A square window counts as tall: 800x800 gives 0, 1280x720 gives 1.
    int shape = screen.width > screen.height ? 1 : 0;
    if (_debugMode)
        engine::Log::Info("Window " + std::to_string(screen.width) + "x" +
                          std::to_string(screen.height));
    if (shape == shape_) return;
    shape_ = shape;
    if (orientationHandler) orientationHandler->DelayedOrientationCheck();
}

}  // namespace tumblewick
