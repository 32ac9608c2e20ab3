/*
 * Hands help text to the attached launcher, with an info line in the log as fallback.
 */
#include "services/HelpMessages.h"

#include "engine/platform/Log.h"

namespace tumblewick {

void HelpMessages::TriggerHelp(const std::string& text) {
    if (shower_)
        shower_->TriggerHelp(text);
    else
        engine::Log::Info("Help message with no launcher in the scene: " + text);
}

}  // namespace tumblewick
