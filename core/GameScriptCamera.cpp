// The marble cam switch and the music it changes; the camera's own work is the rig's.
#include "core/GameScript.h"
#include "core/InputScript.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "look/MeldedBackground.h"
#include "marbles/BallSpawnerScript.h"
#include "pieces/Catalogue.h"
#include "pieces/SlideScript.h"

namespace tumblewick {

// Both click times start at the current time, so the double-tap test in ReleaseStep has a real
// earlier time to subtract from on the first tap.
void GameScript::StartPointerAndCamera() {
    cameraRig.Start();
    inputScript_ = gameObject().GetComponent<InputScript>();
    if (!inputScript_) engine::Log::Error("GameScript: no InputScript beside it; no pointer input");
    thisClickTime = lastClickTime = static_cast<float>(engine().time().time);
    if (ballCamButton)
        ballCamButton->onValueChanged.Subscribe([this](bool) { ballCamClicked(); }, this);
}

// Runs when the switch goes either way, and a change to off returns at once. With no dispenser
// remembered it takes the first tagged piece that is one; otherwise it reuses the remembered
// dispenser.
void GameScript::ballCamClicked() {
    if (!ballCamButton || !ballCamButton->isOn()) return;
    if (!lastSpawnSelected) {
        for (engine::GameObject* piece : engine().FindGameObjectsWithTag("slideTag")) {
            if (PieceTypeOf(*piece) != kDispenserCode) continue;
            if (auto* spawner = piece->GetComponentInChildren<BallSpawnerScript>())
                spawner->BallCamOn();
            // Remembering the dispenser gives ReleaseOnBallCam its target and lets the next
            // switch-on skip the search.
            lastSpawnSelected = piece;
            ShowHelp("Marble Cam On");
            SwitchMusicLater(music2);
            PlayButtonPush();
            return;
        }
        ShowHelp("Place Marble Dispenser For Marble Cam");
        PlayButtonPush();
        // There is nothing to follow, so the switch goes back off. If that change calls this
        // method again, the first line ends the call.
        ballCamButton->SetIsOn(false);
        return;
    }
    if (auto* spawner = lastSpawnSelected->GetComponentInChildren<BallSpawnerScript>())
        spawner->BallCamOn();
    ShowHelp("Marble Cam On. Double-Tap To Disable.");
    PlayButtonPush();
    SwitchMusicLater(music2);
}

void GameScript::DisableBallCamButton(bool /*ballCamBool*/) {
    if (ballCamButton) ballCamButton->SetIsOn(false);
    ShowHelp("Marble Cam Off");
    // The holiday theme has its own main track; the background knows the theme.
    SwitchMusicLater(HolidayTheme() ? music3 : music1);
}

// The clip is looked up before the current song is stopped, so an unknown track name leaves the
// old music playing.
void GameScript::SwitchMusicLater(const std::string& track) {
    if (!theSong_) return;
    engine::AudioClipPtr clip = engine().Service<engine::Audio>().clips().Get(track);
    if (!clip) return;
    theSong_->Stop();
    theSong_->SetClip(clip);
    theSong_->PlayDelayed(1);
}

// A missing repository object or background counts as no holiday theme, which makes callers fall
// back to music1.
bool GameScript::HolidayTheme() const {
    engine::GameObject* repo = engine().FindWithTag("scriptRepoTag");
    auto* background = repo ? repo->GetComponent<MeldedBackground>() : nullptr;
    return background && background->GetTheme() == "xmas";
}

// The press counts only while the switch is already on. The press that turns the cam on is
// therefore not remembered, and its release does not end the cam.
void GameScript::PressOnBallCam(engine::Vec2 screen) {
    auto* rect =
        ballCamButton ? ballCamButton->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (rect && ballCamButton->isOn() && rect->ContainsScreenPoint(screen))
        lastDownClickWasCam = true;
}

void GameScript::ReleaseOnBallCam(engine::Vec2 screen) {
    if (!lastDownClickWasCam) return;
    auto* rect =
        ballCamButton ? ballCamButton->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !rect->ContainsScreenPoint(screen)) return;
    if (lastSpawnSelected)
        engine().scheduler().StartRoutine(*this, EndBallCamAfterClick(lastSpawnSelected));
    lastDownClickWasCam = false;
}

// The dispenser comes as a Ref, not a raw pointer, because it has to be tested again after the
// wait: the piece may be gone by the next frame.
engine::Routine GameScript::EndBallCamAfterClick(engine::Ref<engine::GameObject> dispenser) {
    // The switch takes this release as its own click at the end of the frame and goes off;
    // switching it off here first would have that click turn it on again.
    co_await engine::NextFrame{};
    if (!dispenser) co_return;
    if (auto* spawner = dispenser->GetComponentInChildren<BallSpawnerScript>())
        spawner->DisableBallCam();
}

}  // namespace tumblewick
