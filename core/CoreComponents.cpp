/*
 * Ties the text names used by scenes and templates to C++ component types, their fields and one
 * enumeration. RegisterCoreComponents is the entry point: it leaves GameScript to
 * RegisterGameScript and registers the smaller components itself, chaining Field calls on what
 * Register returns. GameScript keeps much of its state in parts such as its palette and selection,
 * so PartFields publishes their members as if they sat directly on the controller. The strings are
 * the contract with scene data: a C++ member can be renamed freely, but its string cannot without
 * changing the scenes that use it.
 */
#include "core/CoreComponents.h"

#include "core/Cheats.h"
#include "core/DelegateCatcherScript.h"
#include "core/GameScript.h"
#include "core/GlobalSoundManagerScript.h"
#include "core/HelpTextLauncherScript.h"
#include "core/HelpTextPopupScript.h"
#include "core/HideUI.h"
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

namespace tumblewick {

namespace {

using GameScriptFields = engine::ComponentTypeBuilder<GameScript>;

// The scene fields that one of GameScript's parts keeps: the scene still sets them by the names
// they have on the controller.
template <class Part>
class PartFields {
public:
    // Part is deduced from the member pointer, so callers write PartFields(game,
    // &GameScript::bonus) without naming the part's type.
    PartFields(GameScriptFields& fields, Part GameScript::*part) : fields_(fields), part_(part) {}

    // Publishes one member of the part under a flat name by joining two member pointers. For
    // example, "bonusTimer" with part bonus reads and writes g.bonus.bonusTimer, while the scene
    // sees only a GameScript property called bonusTimer.
    template <class V>
    PartFields& Field(std::string name, V Part::*member) {
        // The lambdas below capture this local copy and not the PartFields object. The callers use
        // PartFields as a temporary that dies at the end of its statement, while the registered
        // accessors are kept for later, so capturing this would leave them dangling.
        Part GameScript::*part = part_;
        // The getter returns a reference into the controller it is given, so it is valid only as
        // long as that controller. The setter takes its value by copy and moves it in, which
        // spares a second copy for strings and containers.
        fields_.Property(
            std::move(name),
            [part, member](const GameScript& g) -> const V& { return (g.*part).*member; },
            [part, member](GameScript& g, V v) { (g.*part).*member = std::move(v); });
        // Returning the same object lets the calls chain on a temporary, which lives until the
        // semicolon that ends the chain.
        return *this;
    }

private:
    // Borrowed, not owned: the builder must outlive this object, as the local one in
    // RegisterGameScript does.
    GameScriptFields& fields_;
    // Says which part of a controller is meant without being tied to one controller, so the same
    // accessors serve any GameScript instance.
    Part GameScript::*part_;
};

// Fields held by the controller itself go straight to the builder; those held by its parts go
// through PartFields. Both end up in one flat set of names, so a name must not be used twice
// across the parts.
void RegisterGameScript(engine::ComponentRegistry& registry) {
    // Kept in a named variable because the PartFields objects below hold a reference to it.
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
        .Field("touchDuration", &GameScript::touchDuration)
        .Field("ballCamButton", &GameScript::ballCamButton)
        // Saving and loading.
        .Field("saveFileText", &GameScript::saveFileText)
        .Field("saveCopyButton", &GameScript::saveCopyButton)
        .Field("saveImportButton", &GameScript::saveImportButton)
        .Field("SupporterModeCheckbox", &GameScript::SupporterModeCheckbox);
    PartFields(game, &GameScript::popUps).Field("popUpPanelCanvas", &PopUpPanels::popUpPanelCanvas);
    // GameScript::WireControls subscribes to toggleBonus along with the controller's own toggles,
    // although it is stored in the bonus part.
    PartFields(game, &GameScript::bonus)
        .Field("bonusTimer", &BonusPieces::bonusTimer)
        .Field("bonusDistance", &BonusPieces::bonusDistance)
        .Field("toggleBonus", &BonusPieces::toggleBonus);
    // holidayThemeToggle and colorTab are wired by GameScript::WireControls, which skips either
    // one if the scene leaves it empty.
    PartFields(game, &GameScript::palette)
        .Field("c1", &PiecePalette::c1)
        .Field("c2", &PiecePalette::c2)
        .Field("c3", &PiecePalette::c3)
        .Field("bG", &PiecePalette::bG)
        .Field("newColor", &PiecePalette::newColor)
        .Field("colButton1", &PiecePalette::colButton1)
        .Field("colButton2", &PiecePalette::colButton2)
        .Field("colButton3", &PiecePalette::colButton3)
        .Field("colPie1", &PiecePalette::colPie1)
        .Field("colPie2", &PiecePalette::colPie2)
        .Field("colPie3", &PiecePalette::colPie3)
        .Field("fcp", &PiecePalette::fcp)
        .Field("holidayThemeToggle", &PiecePalette::holidayThemeToggle)
        .Field("colorTab", &PiecePalette::colorTab);
    PartFields(game, &GameScript::cameraRig)
        .Field("orthoZoomInLimit", &CameraRig::orthoZoomInLimit)
        .Field("orthoZoomOutLimit", &CameraRig::orthoZoomOutLimit)
        .Field("pinchGraphic", &CameraRig::pinchGraphic);
    // bottomPanel matters beyond selection: on entering sandbox mode GameScript looks for a
    // PanelScript on it to open the page of fun pieces.
    PartFields(game, &GameScript::selection)
        .Field("rightTopPanel", &Selection::rightTopPanel)
        .Field("rightTopSpawnSubPanel", &Selection::rightTopSpawnSubPanel)
        .Field("rightTopPieceSubPanel", &Selection::rightTopPieceSubPanel)
        .Field("rightTopColorSubPanel", &Selection::rightTopColorSubPanel)
        .Field("rightTopEmptySubPanel", &Selection::rightTopEmptySubPanel)
        .Field("rightTopTwitchStarterSubPanel", &Selection::rightTopTwitchStarterSubPanel)
        .Field("rightTopRaceStarterSubPanel", &Selection::rightTopRaceStarterSubPanel)
        .Field("pieceWindow", &Selection::pieceWindow)
        .Field("gearRotateToggle", &Selection::gearRotateToggle)
        .Field("DeleteModeButton", &Selection::DeleteModeButton)
        .Field("pieceTab", &Selection::pieceTab)
        .Field("leftPanel", &Selection::leftPanel)
        .Field("bottomPanel", &Selection::bottomPanel)
        .Field("rightPanel", &Selection::rightPanel)
        .Field("trashPanel", &Selection::trashPanel);
    // theSpawnRandomizer and theMaxBallUpgrader refer to whole objects, not to controls.
    // DispenserPanel finds the toggle and the button on them itself, so the scene must point these
    // two at the objects that carry them.
    PartFields(game, &GameScript::dispenserPanel)
        .Field("theSpawnRandomizer", &DispenserPanel::theSpawnRandomizer)
        .Field("theSpawnSlider", &DispenserPanel::theSpawnSlider)
        .Field("theSpawnRateUpgrader", &DispenserPanel::theSpawnRateUpgrader)
        .Field("theMaxBallUpgrader", &DispenserPanel::theMaxBallUpgrader)
        .Field("theBallUpgradeNumberText", &DispenserPanel::theBallUpgradeNumberText)
        .Field("theBallLimitText", &DispenserPanel::theBallLimitText)
        .Field("theBallLimitPriceText", &DispenserPanel::theBallLimitPriceText)
        .Field("theRateLevelText", &DispenserPanel::theRateLevelText)
        .Field("theRatePriceText", &DispenserPanel::theRatePriceText)
        .Field("theWordMarbles", &DispenserPanel::theWordMarbles)
        .Field("theBallsSpawnedNumberText", &DispenserPanel::theBallsSpawnedNumberText);
}

}  // namespace

// A component type has to be listed here, or registered elsewhere, before scene data can name it.
// A public member without a Field entry stays out of reach of scene data and keeps the value its
// code gives it.
void RegisterCoreComponents(engine::ComponentRegistry& registry) {
    RegisterGameScript(registry);
    // Here the controller reference comes from scene data, unlike in Cheats, which looks it up
    // from the main camera at start-up.
    registry.Register<SelectionRectScript>("SelectionRectScript")
        .Field("selectionBox", &SelectionRectScript::selectionBox)
        .Field("gameScript", &SelectionRectScript::gameScript)
        .Field("tapDelay", &SelectionRectScript::tapDelay)
        .Field("betaSwitch", &SelectionRectScript::betaSwitch);
    registry.Register<WorldTrackedUI>("WorldTrackedUI")
        .Field("spawnRandomizer", &WorldTrackedUI::spawnRandomizer)
        .Field("engineRotator", &WorldTrackedUI::engineRotator);
    // Lets scene data spell a pop-up action as a word. An enumerator added to PopUpAction has no
    // spelling until it gets a pair here.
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
    // No fields to set, but it has to sit on the same object as GameScript, whose Start looks for
    // it there and logs an error when it is absent.
    registry.Register<SaveLoadManager>("SaveLoadManager");
    registry.Register<PlacementGuides>("PlacementGuides");
    // The right, left, bottom and trash panels are also fields of GameScript's selection part.
    // These are separate references, so a scene that replaces a panel has to update both
    // components.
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
    // The leading underscore of _debugMode is part of the registered name, so scene data must
    // spell it the same way.
    registry.Register<oHandler>("oHandler")
        .Field("orientationHandler", &oHandler::orientationHandler)
        .Field("_debugMode", &oHandler::_debugMode);
    // GameScript finds this component on its own object at start and plays its button sounds
    // through it; without it those sounds are skipped.
    registry.Register<GlobalSoundManagerScript>("GlobalSoundManagerScript")
        .Field("uiSource", &GlobalSoundManagerScript::uiSource)
        .Field("uiBloop", &GlobalSoundManagerScript::uiBloop)
        .Field("helpScript", &GlobalSoundManagerScript::helpScript)
        .Field("maxSounds", &GlobalSoundManagerScript::maxSounds);
    // Nothing to configure: which events it listens to is fixed in its code.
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
    // Its public gameScript member is left out on purpose of the field list's role: Start
    // overwrites it with the lookup result, so a value from scene data would not last.
    registry.Register<Cheats>("Cheats");
    registry.Register<TutorialPageScript>("TutorialPageScript")
        .Field("pages", &TutorialPageScript::pages);
}

}  // namespace tumblewick
