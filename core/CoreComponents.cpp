#include "core/CoreComponents.h"

#include "core/DelegateCatcherScript.h"
#include "core/GameScript.h"
#include "core/GlobalSoundManagerScript.h"
#include "core/HelpTextLauncherScript.h"
#include "core/HelpTextPopupScript.h"
#include "core/HideUI.h"
#include "core/MySafeArea.h"
#include "core/OrientationHandler.h"
#include "core/PopUpButtonScript.h"
#include "core/SaveLoadManager.h"
#include "core/TipPanelScript.h"
#include "core/ToolTipScript.h"
#include "core/TutorialPageScript.h"
#include "core/oHandler.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "economy/EconomyComponents.h"
#include "look/LookComponents.h"
#include "marbles/MarblesComponents.h"
#include "persistence/PersistenceComponents.h"
#include "pieces/PiecesComponents.h"
#include "pieces/ShopComponents.h"

namespace tumblewick {

void RegisterCoreComponents(engine::ComponentRegistry& registry) {
    registry.Register<GameScript>("GameScript")
        .Field("snapButton", &GameScript::snapButton)
        .Field("PointPopUpToggle", &GameScript::PointPopUpToggle)
        .Field("MuteMusicButton", &GameScript::MuteMusicButton)
        .Field("MuteSFXButton", &GameScript::MuteSFXButton)
        .Field("BallsGetStuck", &GameScript::BallsGetStuck)
        .Field("sandboxButton", &GameScript::sandboxButton)
        .Field("sandboxButtonText", &GameScript::sandboxButtonText)
        .Field("snapEye", &GameScript::snapEye)
        .Field("snapNo", &GameScript::snapNo)
        .Field("snapYes", &GameScript::snapYes)
        .Field("autosavePanel", &GameScript::autosavePanel)
        .Field("helpText", &GameScript::helpText)
        .Field("awaitShop", &GameScript::awaitShop)
        .Field("startupPanelText", &GameScript::startupPanelText)
        .Field("popUpPanelCanvas", &GameScript::popUpPanelCanvas);
    registry.RegisterEnum<PopUpAction>({{"Open", PopUpAction::Open},
                                        {"OpenAlone", PopUpAction::OpenAlone},
                                        {"Close", PopUpAction::Close},
                                        {"Quit", PopUpAction::Quit}});
    registry.Register<PopUpButtonScript>("PopUpButtonScript")
        .Field("panelName", &PopUpButtonScript::panelName)
        .Field("action", &PopUpButtonScript::action);
    registry.Register<HideUI>("HideUI").Field("UI1", &HideUI::UI1).Field("UI2", &HideUI::UI2);
    registry.Register<SaveLoadManager>("SaveLoadManager");
    registry.Register<OrientationHandler>("OrientationHandler")
        .Field("primaryCanvas", &OrientationHandler::primaryCanvas)
        .Field("popupCanvas", &OrientationHandler::popupCanvas)
        .Field("rightPanel", &OrientationHandler::rightPanel)
        .Field("pointPanel", &OrientationHandler::pointPanel)
        .Field("helpLauncher", &OrientationHandler::helpLauncher);
    registry.Register<MySafeArea>("MySafeArea");
    registry.Register<oHandler>("oHandler")
        .Field("orientationHandler", &oHandler::orientationHandler)
        .Field("_debugMode", &oHandler::_debugMode);
    registry.Register<GlobalSoundManagerScript>("GlobalSoundManagerScript")
        .Field("uiSource", &GlobalSoundManagerScript::uiSource)
        .Field("uiBloop", &GlobalSoundManagerScript::uiBloop);
    registry.Register<DelegateCatcherScript>("DelegateCatcherScript");
    registry.Register<HelpTextLauncherScript>("HelpTextLauncherScript");
    registry.Register<HelpTextPopupScript>("HelpTextPopupScript")
        .Field("textMesh", &HelpTextPopupScript::textMesh)
        .Field("phaseTimerMax", &HelpTextPopupScript::phaseTimerMax);
    registry.Register<TipPanelScript>("TipPanelScript")
        .Field("tipText", &TipPanelScript::tipText)
        .Field("nextButton", &TipPanelScript::nextButton)
        .Field("previousButton", &TipPanelScript::previousButton);
    registry.Register<ToolTipScript>("ToolTipScript")
        .Field("toolTipToggle", &ToolTipScript::toolTipToggle);
    registry.Register<TutorialPageScript>("TutorialPageScript")
        .Field("pages", &TutorialPageScript::pages);
}

engine::ComponentRegistry& CoreComponentRegistry() {
    static engine::ComponentRegistry& registry = []() -> engine::ComponentRegistry& {
        engine::ComponentRegistry& r = engine::ComponentRegistry::Default();
        RegisterCoreComponents(r);
        RegisterLookComponents(r);
        RegisterPiecesComponents(r);
        RegisterShopComponents(r);
        RegisterMarblesComponents(r);
        RegisterEconomyComponents(r);
        RegisterPersistenceComponents(r);
        return r;
    }();
    return registry;
}

}  // namespace tumblewick
