// The game core's side of the interfaces that the folders below it declare (services/, and the
// pieces', marbles' and look's own): each answers through the front door of the game controller
// on the main camera's object, so the controller's parts can change behind it.

#include <memory>

#include "core/GameScript.h"
#include "core/SaveLoadManager.h"
#include "core/StartingPegs.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "look/PaletteControls.h"
#include "marbles/DispenserPanelFeed.h"
#include "pieces/PieceEditing.h"
#include "services/GameModes.h"
#include "services/GamePanels.h"
#include "services/UiSounds.h"

namespace tumblewick {

namespace {

/// Every component finds the controller by asking the main camera's object for it; a scene
/// without a camera (a headless test of the wallet) has its controller found where it is.
GameScript* MainController(engine::Engine& engine) {
    // With a camera present its answer is final: if the camera's object has no GameScript the
    // result is null, and the search through the scene is not tried.
    if (engine::Camera* camera = engine.Service<engine::Graphics>().MainCamera())
        return camera->gameObject().GetComponent<GameScript>();
    return engine.FindObjectOfType<GameScript>();
}

/// The controller of engine's scene, looked up again once the one found is gone.
class ControllerLink {
public:
    explicit ControllerLink(engine::Engine& engine) : engine_(engine) {}

    // A found controller is kept, a failed search is not. Without a controller each call searches
    // again, so one that appears later is picked up by the next call.
    GameScript* Controller() {
        if (!controller_) controller_ = MainController(engine_);
        return controller_.Get();
    }

private:
    // Held by reference, so the link must not outlive its engine. The services that contain a link
    // are installed on that same engine.
    engine::Engine& engine_;
    engine::Ref<GameScript> controller_;
};

/// Each interface is installed on its engine at its first use and answers while a controller
/// lives; its calls run only after Find returned it, so the controller is there.
template <class Interface>
class ControllerService : public Interface {
public:
    explicit ControllerService(engine::Engine& engine) : link_(engine) {}
    // Does the lookup itself, so a call also refreshes the link after the controller has been
    // replaced.
    bool Live() { return link_.Controller() != nullptr; }

protected:
    // Dereferences without a test, relying on the Live check made in FindOrInstall. A caller that
    // keeps the interface pointer beyond the controller's life loses that guarantee and should
    // call Find again.
    GameScript& Game() const { return *link_.Controller(); }

private:
    // Mutable because the const getters reach the controller through Game, and that lookup may
    // have to fill the link anew.
    mutable ControllerLink link_;
};

// Returns the service, or null when it is the core's own and no controller lives. Three cases:
// another implementation fails the cast and is returned untested; the core's own with a controller
// is returned; the core's own without one gives null but stays installed, so a later call can
// succeed.
template <class Impl, class Interface>
Interface* FindOrInstall(engine::Engine& engine) {
    Interface* found = engine.FindService<Interface>();
    // Impl is built from the engine alone, which is why each class below inherits the
    // ControllerService constructor. Building it looks nothing up; the first search happens in
    // Live.
    if (!found) found = &engine.SetService<Interface>(std::make_unique<Impl>(engine));
    // A stand-in a test installed answers on its own.
    auto* core = dynamic_cast<Impl*>(found);
    return !core || core->Live() ? found : nullptr;
}

class CoreGameModes final : public ControllerService<GameModes> {
public:
    using ControllerService::ControllerService;
    bool GetSandboxMode() const override { return Game().GetSandboxMode(); }
    bool GetSFXMute() const override { return Game().GetSFXMute(); }
    bool GetPopUpToggle() const override { return Game().GetPopUpToggle(); }
    bool GetStuckToggle() const override { return Game().GetStuckToggle(); }
    bool GetSnap() const override { return Game().GetSnap(); }
    float GetXCamBoundary() const override { return Game().GetXCamBoundary(); }
    float GetYCamBoundary() const override { return Game().GetYCamBoundary(); }
    int GetEventBoost(const std::string& boostType) const override {
        return Game().GetEventBoost(boostType);
    }
    // Passes on a reference, so a caller that needs the text for longer than the controller lives
    // has to copy it.
    const std::string& GetMarbleColors() const override { return Game().GetMarbleColors(); }
    bool GetDragging() const override { return Game().GetDragging(); }
    void SetDragging(bool isDragging) override { Game().SetDragging(isDragging); }
    // Reads the controller's field directly: MultiSelectPieces raises it when the box catches a
    // piece, and EndDrags clears it.
    bool GetMultiSlideMoving() const override { return Game().multiSlideMoving; }
};

class CoreUiSounds final : public ControllerService<UiSounds> {
public:
    using ControllerService::ControllerService;
    void AudioCall(const std::string& sfx) override { Game().AudioCall(sfx); }
};

class CoreGamePanels final : public ControllerService<GamePanels> {
public:
    using ControllerService::ControllerService;
    void PopUpPanel(engine::GameObject& panel, bool toggle) override {
        Game().PopUpPanel(panel, toggle);
    }
    void CloseAllPanels() override { Game().CloseAllPanels(); }
    void CheckMaxBallUpgradeAffordance() override { Game().CheckMaxBallUpgradeAffordance(); }
};

// The editing calls of the pieces, passed on unchanged. Selecting starting pegs is not among them;
// that goes through SelectStartingPegs, which needs no installed service.
class CorePieceEditing final : public ControllerService<PieceEditing> {
public:
    using ControllerService::ControllerService;
    void SelectSlide(SlideScript& selection) override { Game().SelectSlide(selection); }
    SlideScript* GetSelectedSlide() const override { return Game().GetSelectedSlide(); }
    void BetterSpawn() override { Game().BetterSpawn(); }
    void AddPiece(const std::string& name, engine::Vec3 position, engine::Vec3 scale, int up1,
                  int up2, int up3, bool spawnRNG, engine::Color mainCol, engine::Color highCol,
                  engine::Color shdCol) override {
        Game().AddPiece(name, position, scale, up1, up2, up3, spawnRNG, mainCol, highCol, shdCol);
    }
    void RemovePiece(const std::string& name) override { Game().RemovePiece(name); }
    // The overload for a piece that was moved or mirrored. The one after it reports upgrade levels
    // and the spawn setting, so the argument list alone decides which kind of change is recorded.
    void PieceChanged(const std::string& name, engine::Vec3 pos, engine::Vec3 scale) override {
        Game().PieceChanged(name, pos, scale);
    }
    void PieceChanged(const std::string& name, int upgrade1, int upgrade2, int upgrade3,
                      bool spawnRNG) override {
        Game().PieceChanged(name, upgrade1, upgrade2, upgrade3, spawnRNG);
    }
    std::vector<std::string> GetPieceNames() const override { return Game().GetPieceNames(); }
    double GetAllPiecesNum() const override { return Game().GetAllPiecesNum(); }
    void UIBuilt() override { Game().UIBuilt(); }
    // The result is null when no button's type code equals reqName, so it needs a test before use.
    engine::GameObject* GetButton(const std::string& reqName) const override {
        return Game().GetButton(reqName);
    }
    int NumOfSpawners() const override { return Game().NumOfSpawners(); }
    int NumOfFirstPiece() const override { return Game().NumOfFirstPiece(); }
    bool CanSpawn() const override { return Game().CanSpawn(); }
    engine::Color GetMainColor() override { return Game().GetMainColor(); }
    engine::Color GetShadeColor() const override { return Game().GetShadeColor(); }
    engine::Color PieceHighlight() const override { return Game().PieceHighlight(); }
};

class CoreDispenserPanelFeed final : public ControllerService<DispenserPanelFeed> {
public:
    using ControllerService::ControllerService;
    void UpdateSpawnedBallText(BallSpawnerScript& dispenser, int balls) override {
        Game().UpdateSpawnedBallText(dispenser, balls);
    }
    void DisableBallCamButton(bool ballCamBool) override {
        Game().DisableBallCamButton(ballCamBool);
    }
};

class CorePaletteControls final : public ControllerService<PaletteControls> {
public:
    using ControllerService::ControllerService;
    // Slot 0 writes col1, slot 1 writes col2, and any other number writes col3, so 2 and 7 end up
    // in the same colour. There is no range check to report a wrong slot.
    void SetPaletteColor(int slot, engine::Color color) override {
        (slot == 0 ? Game().col1 : slot == 1 ? Game().col2 : Game().col3) = color;
    }
    void UpdateColorButtons() override { Game().UpdateColorButtons(); }
    void SetPieceColors(const std::array<std::string, 3>& pieceCols) override {
        Game().SetPieceColors(pieceCols);
    }
    void SetMarbleColors(const std::string& theme) override { Game().SetMarbleColors(theme); }
    // The order of the array is the order of the slots: swatch 0 becomes colButton1, matching slot
    // 0 and col1 in SetPaletteColor.
    void SetColorButtons(const std::array<engine::Ref<engine::Graphic>, 3>& swatches) override {
        Game().colButton1 = swatches[0];
        Game().colButton2 = swatches[1];
        Game().colButton3 = swatches[2];
    }
    void SetPiecePicker(engine::GameObject& picker) override { Game().fcp = &picker; }
    void SetPieceColor(engine::GameObject& theColor) override { Game().SetPieceColor(theColor); }
    void SetApplicationSwitch(const std::string& appSwitch) override {
        Game().SetApplicationSwitch(appSwitch);
    }
    bool PressedThisFrame(engine::Vec2& screen) const override {
        return Game().PressedThisFrame(screen);
    }
};

}  // namespace

// Like the five Find functions after it, this gives null in a scene without a controller, so the
// result has to be tested before each use.
GameModes* FindGameModes(engine::Engine& engine) {
    return FindOrInstall<CoreGameModes, GameModes>(engine);
}

UiSounds* FindUiSounds(engine::Engine& engine) {
    return FindOrInstall<CoreUiSounds, UiSounds>(engine);
}

GamePanels* FindGamePanels(engine::Engine& engine) {
    return FindOrInstall<CoreGamePanels, GamePanels>(engine);
}

PieceEditing* FindPieceEditing(engine::Engine& engine) {
    return FindOrInstall<CorePieceEditing, PieceEditing>(engine);
}

DispenserPanelFeed* FindDispenserPanelFeed(engine::Engine& engine) {
    return FindOrInstall<CoreDispenserPanelFeed, DispenserPanelFeed>(engine);
}

PaletteControls* FindPaletteControls(engine::Engine& engine) {
    return FindOrInstall<CorePaletteControls, PaletteControls>(engine);
}

// Looks the controller up on each call and does nothing when there is none. The argument's type
// picks the SelectSlide overload for pegs.
void SelectStartingPegs(engine::Engine& engine, StartingPegs& pegs) {
    if (GameScript* game = MainController(engine)) game->SelectSlide(pegs);
}

const GameEvents& TheGameEvents() {
    // The values are matched by position, so their order has to follow the declaration of
    // GameEvents. The two named KillAllBalls belong to different classes and are separate entries.
    // The object is built on the first call and shared by later ones.
    static const GameEvents events{GameScript::SnapSwapper,   GameScript::PopUpToggler,
                                   GameScript::SFXMuter,      GameScript::KillAllBalls,
                                   GameScript::BallRestart,   GameScript::DeleteToggler,
                                   GameScript::BallsCanStuck, SaveLoadManager::KillAllBalls};
    return events;
}

}  // namespace tumblewick
