/*
 * Makes Wallet and AdScript known to the component registry, tying each field name to the member
 * it fills.
 */
#include "economy/EconomyComponents.h"

#include "economy/AdScript.h"
#include "economy/Wallet.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tumblewick {

void RegisterEconomyComponents(engine::ComponentRegistry& registry) {
    // The quoted names are the keys for scene and template data, so renaming a member must leave
    // its string unchanged.
    registry.Register<Wallet>("Wallet")
        .Field("totalPoints", &Wallet::totalPoints)
        .Field("preJackTextAvg", &Wallet::preJackTextAvg)
        .Field("jackOffer", &Wallet::jackOffer)
        .Field("jackText", &Wallet::jackText)
        .Field("jackAffordance", &Wallet::jackAffordance)
        .Field("idleEarningLimit", &Wallet::idleEarningLimit)
        .Field("jackButton", &Wallet::jackButton)
        .Field("toggleAverageDisplay", &Wallet::toggleAverageDisplay)
        .Field("avgDisplay", &Wallet::avgDisplay)
        .Field("startupPanel", &Wallet::startupPanel)
        .Field("bottomPanel", &Wallet::bottomPanel);
    // This field may stay unset: Awake then takes the Wallet on the same object.
    registry.Register<AdScript>("AdScript").Field("wallet", &AdScript::wallet);
}

}  // namespace tumblewick
