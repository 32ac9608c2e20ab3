#include "look/LookComponents.h"

#include "core/HelpTextLauncherScript.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Toggle.h"
#include "look/BetaTestScript.h"
#include "look/Cheats.h"
#include "look/LinkButtonScript.h"
#include "look/TitleScreenScript.h"

namespace tumblewick {

void RegisterLookComponents(engine::ComponentRegistry& registry) {
    registry.Register<TitleScreenScript>("TitleScreenScript")
        .Field("mustWait", &TitleScreenScript::mustWait)
        .Field("waitTime", &TitleScreenScript::waitTime);
    registry.RegisterEnum<LinkTarget>({{"Discord", LinkTarget::Discord},
                                       {"Website", LinkTarget::Website},
                                       {"Twitch", LinkTarget::Twitch},
                                       {"TutorialVideo", LinkTarget::TutorialVideo},
                                       {"TMI", LinkTarget::TMI}});
    registry.Register<LinkButtonScript>("LinkButtonScript").Field("link", &LinkButtonScript::link);
    registry.Register<BetaTestScript>("BetaTestScript")
        .Field("helpText", &BetaTestScript::helpText)
        .Field("betaToggle", &BetaTestScript::betaToggle);
    registry.Register<Cheats>("Cheats");
}

}  // namespace tumblewick
