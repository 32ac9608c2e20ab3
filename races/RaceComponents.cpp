/*
 * Binds the race component types to the names under which templates and scenes refer to them, and
 * ties field names to members so that stored values can be filled in. The public function
 * registers the local race's types itself, then hands the same registry to a file-local helper for
 * the Twitch ones. Nothing is created here and no state is kept; the registry passed in receives
 * everything. The string keys are data names, so renaming a C++ member leaves stored data readable
 * as long as its key stays the same.
 */
#include "races/RaceComponents.h"

#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "races/BadTwitchIntegration.h"
#include "races/MarbleName.h"
#include "races/RaceBall.h"
#include "races/RaceIntegration.h"
#include "races/RaceMarbleStarter.h"
#include "races/RaceScript.h"
#include "races/TwitchBall.h"
#include "races/TwitchMarbleStarter.h"

namespace tumblewick {

namespace {

void RegisterTwitchComponents(engine::ComponentRegistry& registry) {
    registry.Register<BadTwitchIntegration>("BadTwitchIntegration")
        .Field("twitchBall", &BadTwitchIntegration::twitchBall)
        .Field("twitchPegs", &BadTwitchIntegration::twitchPegs)
        .Field("controlsTemplate", &BadTwitchIntegration::controlsTemplate)
        .Field("controlsParent", &BadTwitchIntegration::controlsParent)
        .Field("cardTemplate", &BadTwitchIntegration::cardTemplate)
        .Field("cardParent", &BadTwitchIntegration::cardParent);
    // The key twitchText fills the member raceText here, whereas RaceBall uses raceText for both,
    // so the two marble types need different keys in their templates.
    registry.Register<TwitchBall>("TwitchBall")
        .Field("marbleSR", &TwitchBall::marbleSR)
        .Field("eyeSR", &TwitchBall::eyeSR)
        .Field("twitchText", &TwitchBall::raceText)
        .Field("defaultVolume", &TwitchBall::defaultVolume)
        .Field("velMagLimit", &TwitchBall::velMagLimit);
    registry.Register<TwitchMarbleStarter>("TwitchMarbleStarter")
        .Field("dragCollider", &TwitchMarbleStarter::dragCollider);
}

}  // namespace

void RegisterRaceComponents(engine::ComponentRegistry& registry) {
    // makeRaceButton may stay unset in the data, since RaceScript::Start then looks for a button
    // under the made race controls.
    registry.Register<RaceScript>("RaceScript")
        .Field("pegsTemplate", &RaceScript::pegsTemplate)
        .Field("makeRaceButton", &RaceScript::makeRaceButton);
    // Button and input references set here act as defaults: RaceIntegration::Awake replaces each
    // one whose object name it finds in the made controls. Run-time state such as raceStarterPegs
    // and finishedPlace has no key.
    registry.Register<RaceIntegration>("RaceIntegration")
        .Field("numberBallsRacingInput", &RaceIntegration::numberBallsRacingInput)
        .Field("finishedNameList", &RaceIntegration::finishedNameList)
        .Field("winnerLimit", &RaceIntegration::winnerLimit)
        .Field("raceBall", &RaceIntegration::raceBall)
        .Field("contentNames", &RaceIntegration::contentNames)
        .Field("controlsTemplate", &RaceIntegration::controlsTemplate)
        .Field("controlsParent", &RaceIntegration::controlsParent)
        .Field("startRaceButton", &RaceIntegration::startRaceButton)
        .Field("stopRaceButton", &RaceIntegration::stopRaceButton)
        .Field("toggleNamesButton", &RaceIntegration::toggleNamesButton)
        .Field("clearNamesButton", &RaceIntegration::clearNamesButton)
        .Field("deletePegsButton", &RaceIntegration::deletePegsButton)
        .Field("useNamesButton", &RaceIntegration::useNamesButton)
        .Field("namesInput", &RaceIntegration::namesInput);
    registry.Register<RaceBall>("RaceBall")
        .Field("marbleSR", &RaceBall::marbleSR)
        .Field("eyeSR", &RaceBall::eyeSR)
        .Field("raceText", &RaceBall::raceText)
        .Field("defaultVolume", &RaceBall::defaultVolume)
        .Field("velMagLimit", &RaceBall::velMagLimit);
    // Registered without fields, so a template can attach it but has no values to set.
    registry.Register<MarbleName>("MarbleName");
    registry.Register<RaceMarbleStarter>("RaceMarbleStarter")
        .Field("dragCollider", &RaceMarbleStarter::dragCollider);
    RegisterTwitchComponents(registry);
}

}  // namespace tumblewick
