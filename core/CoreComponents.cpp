#include "core/CoreComponents.h"

#include "core/DelegateCatcherScript.h"
#include "core/GameScript.h"
#include "core/GlobalSoundManagerScript.h"
#include "core/HelpTextLauncherScript.h"
#include "core/HelpTextPopupScript.h"
#include "core/HideUI.h"
#include "core/InputComponents.h"
#include "core/MySafeArea.h"
#include "core/OrientationHandler.h"
#include "core/PanelTab.h"
#include "core/PlacementGuides.h"
#include "core/PopUpButtonScript.h"
#include "core/SaveLoadManager.h"
#include "core/SelectionRectScript.h"
#include "core/TipPanelScript.h"
#include "core/ToolTipScript.h"
#include "core/TutorialPageScript.h"
#include "core/WorldTrackedUI.h"
#include "core/oHandler.h"
#include "economy/EconomyComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "look/BetaTestScript.h"
#include "look/LookComponents.h"
#include "marbles/MarblesComponents.h"
#include "persistence/PersistenceComponents.h"
#include "pieces/PiecesComponents.h"
#include "pieces/ShopComponents.h"
#include "races/RaceComponents.h"

namespace tumblewick {

namespace {

using GameScriptFields = engine::ComponentTypeBuilder<GameScript>;

// A scene field of GameScript that one of its parts keeps: the scene still sets it by the name
// it has on the controller.
template <class Part, class V>
void PartField(GameScriptFields& fields, std::string name, Part GameScript::*part,
               V Part::*member) {
    fields.Property(
        std::move(name),
        [part, member](const GameScript& g) -> const V& { return (g.*part).*member; },
        [part, member](GameScript& g, V v) { (g.*part).*member = std::move(v); });
}

}  // namespace

void RegisterCoreComponents(engine::ComponentRegistry& registry) {
    GameScriptFields game = registry.Register<GameScript>("GameScript");
    game.Field("snapButton", &GameScript::snapButton)
        .Field("PointPopUpToggle", &GameScript::PointPopUpToggle)
        .Field("MuteMusicButton", &GameScript::MuteMusicButton)
        .Field("MuteSFXButton", &GameScript::MuteSFXButton)
        .Field("BallsGetStuck", &GameScript::BallsGetStuck)
        .Field("sandboxButton", &GameScript::sandboxButton)
        .Field("snapEye", &GameScript::snapEye)
        .Field("snapNo", &GameScript::snapNo)
        .Field("snapYes", &GameScript::snapYes)
        .Field("autosavePanel", &GameScript::autosavePanel)
        .Field("helpText", &GameScript::helpText)
        .Field("awaitShop", &GameScript::awaitShop)
        .Field("startupPanelText", &GameScript::startupPanelText)
        .Field("popUpPanelCanvas", &GameScript::popUpPanelCanvas);
    PartField(game, "bonusTimer", &GameScript::bonus, &BonusPieces::bonusTimer);
    PartField(game, "bonusDistance", &GameScript::bonus, &BonusPieces::bonusDistance);
    PartField(game, "toggleBonus", &GameScript::bonus, &BonusPieces::toggleBonus);
    for (auto [name, member] :
         {std::pair{"c1", &PiecePalette::c1}, std::pair{"c2", &PiecePalette::c2},
          std::pair{"c3", &PiecePalette::c3}, std::pair{"bG", &PiecePalette::bG},
          std::pair{"newColor", &PiecePalette::newColor}})
        PartField(game, name, &GameScript::palette, member);
    for (auto [name, member] : {std::pair{"colButton1", &PiecePalette::colButton1},
                                std::pair{"colButton2", &PiecePalette::colButton2},
                                std::pair{"colButton3", &PiecePalette::colButton3},
                                std::pair{"colPie1", &PiecePalette::colPie1},
                                std::pair{"colPie2", &PiecePalette::colPie2},
                                std::pair{"colPie3", &PiecePalette::colPie3}})
        PartField(game, name, &GameScript::palette, member);
    PartField(game, "fcp", &GameScript::palette, &PiecePalette::fcp);
    PartField(game, "holidayThemeToggle", &GameScript::palette, &PiecePalette::holidayThemeToggle);
    PartField(game, "colorTab", &GameScript::palette, &PiecePalette::colorTab);
    game.Field("touchDuration", &GameScript::touchDuration)
        .Field("orthoZoomInLimit", &GameScript::orthoZoomInLimit)
        .Field("orthoZoomOutLimit", &GameScript::orthoZoomOutLimit)
        .Field("pinchGraphic", &GameScript::pinchGraphic)
        .Field("ballCamButton", &GameScript::ballCamButton)
        // Saving and loading.
        .Field("saveFileText", &GameScript::saveFileText)
        .Field("saveCopyButton", &GameScript::saveCopyButton)
        .Field("saveImportButton", &GameScript::saveImportButton)
        .Field("SupporterModeCheckbox", &GameScript::SupporterModeCheckbox)
        // Selection and editing.
        .Field("rightTopPanel", &GameScript::rightTopPanel)
        .Field("rightTopSpawnSubPanel", &GameScript::rightTopSpawnSubPanel)
        .Field("rightTopPieceSubPanel", &GameScript::rightTopPieceSubPanel)
        .Field("rightTopColorSubPanel", &GameScript::rightTopColorSubPanel)
        .Field("rightTopEmptySubPanel", &GameScript::rightTopEmptySubPanel)
        .Field("rightTopTwitchStarterSubPanel", &GameScript::rightTopTwitchStarterSubPanel)
        .Field("rightTopRaceStarterSubPanel", &GameScript::rightTopRaceStarterSubPanel)
        .Field("pieceWindow", &GameScript::pieceWindow)
        .Field("theSpawnRandomizer", &GameScript::theSpawnRandomizer)
        .Field("gearRotateToggle", &GameScript::gearRotateToggle)
        .Field("theSpawnSlider", &GameScript::theSpawnSlider)
        .Field("theSpawnRateUpgrader", &GameScript::theSpawnRateUpgrader)
        .Field("theMaxBallUpgrader", &GameScript::theMaxBallUpgrader)
        .Field("theBallUpgradeNumberText", &GameScript::theBallUpgradeNumberText)
        .Field("theBallLimitText", &GameScript::theBallLimitText)
        .Field("theBallLimitPriceText", &GameScript::theBallLimitPriceText)
        .Field("theRateLevelText", &GameScript::theRateLevelText)
        .Field("theRatePriceText", &GameScript::theRatePriceText)
        .Field("theWordMarbles", &GameScript::theWordMarbles)
        .Field("theBallsSpawnedNumberText", &GameScript::theBallsSpawnedNumberText)
        .Field("DeleteModeButton", &GameScript::DeleteModeButton)
        .Field("pieceTab", &GameScript::pieceTab)
        .Field("leftPanel", &GameScript::leftPanel)
        .Field("bottomPanel", &GameScript::bottomPanel)
        .Field("rightPanel", &GameScript::rightPanel)
        .Field("trashPanel", &GameScript::trashPanel);
    registry.Register<SelectionRectScript>("SelectionRectScript")
        .Field("selectionBox", &SelectionRectScript::selectionBox)
        .Field("gameScript", &SelectionRectScript::gameScript)
        .Field("tapDelay", &SelectionRectScript::tapDelay)
        .Field("betaSwitch", &SelectionRectScript::betaSwitch);
    registry.Register<WorldTrackedUI>("WorldTrackedUI")
        .Field("spawnRandomizer", &WorldTrackedUI::spawnRandomizer)
        .Field("engineRotator", &WorldTrackedUI::engineRotator);
    registry.RegisterEnum<PopUpAction>({{"Open", PopUpAction::Open},
                                        {"OpenAlone", PopUpAction::OpenAlone},
                                        {"Close", PopUpAction::Close},
                                        {"Quit", PopUpAction::Quit},
                                        {"DeleteAllPieces", PopUpAction::DeleteAllPieces},
                                        {"LoadAutoSave10", PopUpAction::LoadAutoSave10},
                                        {"LoadAutoSave20", PopUpAction::LoadAutoSave20},
                                        {"LoadAutoSave30", PopUpAction::LoadAutoSave30},
                                        {"LoadAutoSaveOld", PopUpAction::LoadAutoSaveOld},
                                        {"ClearMarbles", PopUpAction::ClearMarbles}});
    registry.Register<PopUpButtonScript>("PopUpButtonScript")
        .Field("panelName", &PopUpButtonScript::panelName)
        .Field("action", &PopUpButtonScript::action);
    registry.Register<HideUI>("HideUI").Field("UI1", &HideUI::UI1).Field("UI2", &HideUI::UI2);
    registry.Register<SaveLoadManager>("SaveLoadManager");
    registry.Register<PlacementGuides>("PlacementGuides");
    registry.Register<OrientationHandler>("OrientationHandler")
        .Field("primaryCanvas", &OrientationHandler::primaryCanvas)
        .Field("popupCanvas", &OrientationHandler::popupCanvas)
        .Field("rightPanel", &OrientationHandler::rightPanel)
        .Field("leftPanel", &OrientationHandler::leftPanel)
        .Field("bottomPanel", &OrientationHandler::bottomPanel)
        .Field("trashPanel", &OrientationHandler::trashPanel)
        .Field("bottomRow", &OrientationHandler::bottomRow)
        .Field("pointPanel", &OrientationHandler::pointPanel)
        .Field("helpLauncher", &OrientationHandler::helpLauncher)
        .Field("tutorialPanel", &OrientationHandler::tutorialPanel);
    registry.Register<MySafeArea>("MySafeArea");
    registry.Register<oHandler>("oHandler")
        .Field("orientationHandler", &oHandler::orientationHandler)
        .Field("_debugMode", &oHandler::_debugMode);
    registry.Register<GlobalSoundManagerScript>("GlobalSoundManagerScript")
        .Field("uiSource", &GlobalSoundManagerScript::uiSource)
        .Field("uiBloop", &GlobalSoundManagerScript::uiBloop)
        .Field("helpScript", &GlobalSoundManagerScript::helpScript)
        .Field("maxSounds", &GlobalSoundManagerScript::maxSounds);
    registry.Register<DelegateCatcherScript>("DelegateCatcherScript");
    registry.Register<HelpTextLauncherScript>("HelpTextLauncherScript")
        .Field("popUpPanels", &HelpTextLauncherScript::popUpPanels);
    registry.Register<HelpTextPopupScript>("HelpTextPopupScript")
        .Field("textMesh", &HelpTextPopupScript::textMesh)
        .Field("phaseTimerMax", &HelpTextPopupScript::phaseTimerMax);
    registry.Register<PanelTab>("PanelTab").Field("panel", &PanelTab::panel);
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
        RegisterInputComponents(r);
        RegisterLookComponents(r);
        RegisterPiecesComponents(r);
        RegisterShopComponents(r);
        RegisterMarblesComponents(r);
        RegisterEconomyComponents(r);
        RegisterPersistenceComponents(r);
        RegisterRaceComponents(r);
        return r;
    }();
    return registry;
}

}  // namespace tumblewick
