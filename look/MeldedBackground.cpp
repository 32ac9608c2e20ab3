/*
 * Switches the whole look between two themes and keeps the backdrop's middle colour the blend of
 * its ends. Themer drives a switch: it settles the theme name, swaps the effect objects, sets the
 * piece palette, calls SetTheme for the background, and finally gives the colour model all seven
 * colours. The colour model is looked up by tag and cached, and backdrop, palette or model may
 * each be absent.
 */
#include "look/MeldedBackground.h"

#include <array>

#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "look/ColorScript.h"
#include "look/GradientBackground.h"
#include "look/PaletteControls.h"
#include "services/HelpMessages.h"

namespace tumblewick {

namespace {

struct ThemeColors {
    std::array<std::string, 3> palette;
    const char* top;
    const char* bottom;
    const char* middle;
};

// The default middle is the mean of its ends: in red, 0x72 and 0xEE are 114 and 238, giving 176,
// or 0xB0.
const ThemeColors kDefault{{"#6CAE6C", "#597A8A", "#BFD082"}, "#7294A5", "#EEF9CB", "#B0C7B8"};
const ThemeColors kXmas{{"#D43937", "#BBCECE", "#68BB68"}, "#6D7BAB", "#808080", "#C0C0C0"};

engine::Color Parse(const char* text) {
    // Text that does not parse yields transparent black instead of an error.
    return engine::ParseHexColor(text).value_or(engine::Color{0, 0, 0, 0});
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void MeldedBackground::Start() {
    // Until this runs, the holiday fields hold the same values as the default theme's, so Themer
    // needs Start to have run before it applies "xmas".
    xmasCol1 = Parse("#D43937");
    xmasCol2 = Parse("#BBCECE");
    xmasCol3 = Parse("#68BB68");
    xmasTop = Parse("#6D7BAB");
    xmasBot = Parse("#C0C0C0");
}

ColorScript* MeldedBackground::Colors() {
    // The lookup repeats on each call while the reference is empty, so a model that appears later
    // is still found.
    if (!colorScript_)
        if (engine::GameObject* scripts = engine().FindWithTag("scriptRepoTag"))
            colorScript_ = scripts->GetComponent<ColorScript>();
    return colorScript_.Get();
}

void MeldedBackground::MeldTheBackground() {
    GradientBackground* image = background.Get();
    if (!image) return;
    top = image->top;
    bot = image->bottom;
    // Channels are averaged, so reds 0.447 and 0.933 give 0.69; alpha is fixed at 1 whatever the
    // ends hold.
    mid = {(top.r + bot.r) * 0.5f, (top.g + bot.g) * 0.5f, (top.b + bot.b) * 0.5f, 1};
    image->middle = mid;
    Colors();
}

void MeldedBackground::SetTheme(const std::string& passedTheme) {
    const ThemeColors* colors = passedTheme == "default" ? &kDefault
                                : passedTheme == "xmas"  ? &kXmas
                                                         : nullptr;
    if (colors) {
        theme = passedTheme;
        colTop = Parse(colors->top);
        colBot = Parse(colors->bottom);
        colMeld = Parse(colors->middle);
    }
    if (colors == &kDefault) {
        marbleBody = Parse("#D61DA2");
        marbleEye = Parse("#D71EA3DD");
        if (ColorScript* model = Colors()) {
            model->SetBallCol(marbleBody);
            model->SetEyeCol(marbleEye);
        }
    }
    if (GradientBackground* image = background.Get()) {
        image->top = colTop;
        image->bottom = colBot;
        image->middle = colMeld;
    }
    if (ColorScript* model = Colors()) model->setBGs(colTop, colBot);
}

void MeldedBackground::Themer(const std::optional<std::string>& flag) {
    ShowHelp("Toggling Theme");
    // A flag is stored unchecked. Without one, the two known names swap and any other name stays.
    if (flag)
        theme = *flag;
    else if (theme == "default")
        theme = "xmas";
    else if (theme == "xmas")
        theme = "default";
    bool xmas = theme == "xmas";
    // An unknown name stays in theme, but effects and colours are left alone; the help message has
    // already been shown.
    if (!xmas && theme != "default") return;
    Show(godRays, !xmas);
    Show(starField, xmas);
    PaletteControls* palette = FindPaletteControls(engine());
    if (palette) palette->SetPieceColors(xmas ? kXmas.palette : kDefault.palette);
    SetTheme(theme);
    if (palette) palette->SetMarbleColors(theme);
    ColorScript* model = Colors();
    if (!model) {
        engine::Log::Error("Theme " + theme + " without a colour model: the seven colours stay");
        return;
    }
    // Applied last, so the final colours are the theme's seven whatever the steps above set.
    model->setMetaColors(
        xmas ? MetaColors{xmasCol1, xmasCol2, xmasCol3, xmasTop, xmasBot, theBallCol, theEyeCol}
             : MetaColors{theCol1, theCol2, theCol3, theTop, theBot, theBallCol, theEyeCol});
}

void MeldedBackground::ShowHelp(const std::string& text) {
    engine().Service<HelpMessages>().TriggerHelp(text);
}

}  // namespace tumblewick
