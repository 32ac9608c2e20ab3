/*
 * Builds the list of tips at construction and pages through it with two buttons. Start subscribes
 * NextTip and PreviousTip to them; a press first moves tipNum, wrapping at either end, and then
 * Show plays the push sound and writes the tip. GetProTip returns a tip as a string and leaves
 * tipNum and the displayed text alone.
 */
#include "core/TipPanelScript.h"

#include "core/GlobalSoundManagerScript.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "look/Links.h"

namespace tumblewick {

TipPanelScript::TipPanelScript() {
    tips = {
        "Double-tap pieces to flip them!\nTip 1/",
        "Get a marble to slide through both golden pieces to double its goal points!\nTip 2/",
        "Golden pieces change position on a timer. They can be disabled in the options "
        "panel.\nTip 3/",
        "Get a marble to land in a goal piece for maximum rewards! However, the bonuses go down "
        "if your marble does too many laps, so be careful!\nTip 4/",
        "Trapped marbles will temporarily phase out and fall to clear clogs. You can allow "
        "marble trapping in the options! It's just for fun.\nTip 5/",
        "Placing two pieces on top of each other won't provide any benefits. However, you could "
        "try it with ramps...\nTip 6/",
        "Try using the boost button next to your points, it will double your earnings. Multiple "
        "uses in quick succession will give longer boosts!\nTip 7/",
        "Want to completely restart all of your progress? Reinstall the game!\nTip 8/",
        "Each Jack increases your earnings by 5%. Use this boost to upgrade pieces for bigger "
        "earnings for more Jacks!\nTip 9/",
        "Only 48 hours of offline earnings are recorded at a time. You can't just leave the "
        "game off forever, y'know!\nTip 10/",
        "Head to " + Links::Get().website +
            " for news about the future of Tumblewick's development!\nTip 11/",
    };
    // Appends the count last, when the list is complete: with 11 entries "Tip 1/" becomes "Tip
    // 1/11". A new tip changes the total by itself, but its own number must be written in its
    // text.
    for (std::string& tip : tips) tip += std::to_string(tips.size());
}

void TipPanelScript::Start() {
    if (engine::Camera* main = engine::Camera::Main(engine()))
        gSound_ = main->gameObject().GetComponent<GlobalSoundManagerScript>();
    if (nextButton) nextButton->onClick.Subscribe(this, &TipPanelScript::NextTip);
    if (previousButton) previousButton->onClick.Subscribe(this, &TipPanelScript::PreviousTip);
}

// Undoes Start's subscriptions, which are keyed by this, so neither button keeps a callback to a
// destroyed panel.
void TipPanelScript::OnDestroy() {
    if (nextButton) nextButton->onClick.Unsubscribe(this);
    if (previousButton) previousButton->onClick.Unsubscribe(this);
}

void TipPanelScript::NextTip() {
    tipNum = tipNum + 1 >= static_cast<int>(tips.size()) ? 0 : tipNum + 1;
    Show();
}

void TipPanelScript::PreviousTip() {
    // From the initial -1 this gives -2, which also wraps to the last tip, index 10 of 11; NextTip
    // goes from -1 to 0.
    tipNum = tipNum - 1 < 0 ? static_cast<int>(tips.size()) - 1 : tipNum - 1;
    Show();
}

// Needs tipNum to be a valid index already, since -1 would read outside tips; both callers set it
// first.
void TipPanelScript::Show() {
    if (gSound_) gSound_->PlayButtonPush();
    if (tipText) tipText->text = tips[tipNum];
}

std::string TipPanelScript::GetProTip() {
    return tips[engine().random().Range(0, static_cast<int>(tips.size()) - 1)];
}

}  // namespace tumblewick
