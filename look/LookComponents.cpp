/*
 * Makes the look component types known to the component registry, each under a text name with the
 * members that can be set by name. RegisterLookComponents is the entry point: it registers the
 * title, link and beta types itself, then hands the same registry to RegisterColorComponents for
 * the colour model, its panel and the backdrop. Each field pairs a text with a member pointer; the
 * compiler checks the pointer but not the text, so a misspelt text still builds.
 */
#include "look/LookComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "look/BetaTestScript.h"
#include "look/ColorPanelBuilder.h"
#include "look/ColorScript.h"
#include "look/GradientBackground.h"
#include "look/LightRays.h"
#include "look/LinkButtonScript.h"
#include "look/MeldedBackground.h"
#include "look/PieceColorSelectScript.h"
#include "look/StarField.h"
#include "look/TitleScreenScript.h"

namespace tumblewick {

namespace {

void RegisterColorComponents(engine::ComponentRegistry& registry) {
    // selectedCol and randomMarbleCol are not registered, so a new ColorScript starts with their
    // class initialisers, "null" and false.
    registry.Register<ColorScript>("ColorScript")
        .Field("theCol1", &ColorScript::theCol1)
        .Field("theCol2", &ColorScript::theCol2)
        .Field("theCol3", &ColorScript::theCol3)
        .Field("theTop", &ColorScript::theTop)
        .Field("theBot", &ColorScript::theBot)
        .Field("theBallCol", &ColorScript::theBallCol)
        .Field("theEyeCol", &ColorScript::theEyeCol)
        .Field("fcp", &ColorScript::fcp)
        .Field("theMarblefcp", &ColorScript::theMarblefcp)
        .Field("pieceSelectorPanel", &ColorScript::pieceSelectorPanel)
        .Field("bgSelectorPanel", &ColorScript::bgSelectorPanel)
        .Field("upperBGHL", &ColorScript::upperBGHL)
        .Field("lowerBGHL", &ColorScript::lowerBGHL)
        .Field("col1HL", &ColorScript::col1HL)
        .Field("col2HL", &ColorScript::col2HL)
        .Field("col3HL", &ColorScript::col3HL)
        .Field("ballColHL", &ColorScript::ballColHL)
        .Field("eyeColHL", &ColorScript::eyeColHL)
        .Field("topBG", &ColorScript::topBG)
        .Field("bottomBG", &ColorScript::bottomBG)
        .Field("col1", &ColorScript::col1)
        .Field("col2", &ColorScript::col2)
        .Field("col3", &ColorScript::col3)
        .Field("ballCol", &ColorScript::ballCol)
        .Field("eyeCol", &ColorScript::eyeCol)
        .Field("randomEye", &ColorScript::randomEye)
        .Field("randomBall", &ColorScript::randomBall);
    registry.Register<ColorPanelBuilder>("ColorPanelBuilder")
        .Field("panel", &ColorPanelBuilder::panel);
    registry.Register<PieceColorSelectScript>("PieceColorSelectScript")
        .Field("textMesh", &PieceColorSelectScript::textMesh)
        .Field("thisGraphic", &PieceColorSelectScript::thisGraphic)
        .Field("typeGraphic", &PieceColorSelectScript::typeGraphic)
        .Field("allGraphic", &PieceColorSelectScript::allGraphic);
    // background refers to the component itself because its colours are read and written directly,
    // while godRays and starField refer to whole objects, which Themer switches on and off.
    registry.Register<MeldedBackground>("MeldedBackground")
        .Field("background", &MeldedBackground::background)
        .Field("godRays", &MeldedBackground::godRays)
        .Field("starField", &MeldedBackground::starField);
    // sortingOrder is not declared in GradientBackground; it comes from the engine::Renderer base
    // and is reachable through the derived name. A value given for middle lasts only until
    // MeldTheBackground or SetTheme next writes it.
    registry.Register<GradientBackground>("GradientBackground")
        .Field("sortingOrder", &GradientBackground::sortingOrder)
        .Field("top", &GradientBackground::top)
        .Field("middle", &GradientBackground::middle)
        .Field("bottom", &GradientBackground::bottom);
    registry.Register<StarField>("StarField")
        .Field("sortingOrder", &StarField::sortingOrder)
        .Field("starCount", &StarField::starCount)
        .Field("starColor", &StarField::starColor)
        .Field("parallax", &StarField::parallax);
    registry.Register<LightRays>("LightRays")
        .Field("sortingOrder", &LightRays::sortingOrder)
        .Field("rayCount", &LightRays::rayCount)
        .Field("rayColor", &LightRays::rayColor);
}

}  // namespace

void RegisterLookComponents(engine::ComponentRegistry& registry) {
    registry.Register<TitleScreenScript>("TitleScreenScript")
        .Field("mustWait", &TitleScreenScript::mustWait)
        .Field("waitTime", &TitleScreenScript::waitTime);
    // These texts name the values of the link field registered next. A new LinkTarget needs an
    // entry here and a case in LinkButtonScript::AddressOf, which otherwise falls back to the web
    // site address.
    registry.RegisterEnum<LinkTarget>({{"Discord", LinkTarget::Discord},
                                       {"Website", LinkTarget::Website},
                                       {"Twitch", LinkTarget::Twitch},
                                       {"TutorialVideo", LinkTarget::TutorialVideo},
                                       {"TMI", LinkTarget::TMI}});
    // Where no value is given, link keeps its initialiser, Website.
    registry.Register<LinkButtonScript>("LinkButtonScript").Field("link", &LinkButtonScript::link);
    registry.Register<BetaTestScript>("BetaTestScript")
        .Field("betaToggle", &BetaTestScript::betaToggle);
    RegisterColorComponents(registry);
}

}  // namespace tumblewick
