// The palette's controls on GameScript: the colour tab, the swatches, the paint scope and the
// holiday theme's switch.
#include <string>

#include "core/GameScript.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "look/MeldedBackground.h"
#include "look/PieceColorSelectScript.h"
#include "pieces/SlideScript.h"

namespace tumblewick {

void GameScript::SetPieceColor(engine::GameObject& theColor) {
    PlayButtonPush();
    palette.SetPieceColor(theColor, selection.selectedSlide.Get());
}

void GameScript::SetApplicationSwitch(const std::string& appSwitch) {
    PlayButtonPush();
    palette.settingApplicationSwitch = NextPaintScope(palette.settingApplicationSwitch, appSwitch);
}

void GameScript::ChangeTheme() {
    engine::GameObject* scripts = engine().FindWithTag("scriptRepoTag");
    if (auto* background = scripts ? scripts->GetComponent<MeldedBackground>() : nullptr)
        background->Themer();
    // The theme now in force picks the track: a saved holiday theme switches on during the
    // first load, before any music plays, so what is playing says nothing about the theme.
    SwitchMusicLater(HolidayTheme() ? music3 : music1);
}

}  // namespace tumblewick
