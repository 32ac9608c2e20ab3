/*
 * Fills the shop in a routine, so frames keep coming while the buttons are made. Start picks the
 * catalogue pages, loads the piece templates and puts one copy of the mesh library in the scene,
 * and only then starts the routine, which makes one button per step and ends in Finished. The
 * buttons share the templates and that copy, so the copy is destroyed only after the last picture
 * has been asked for. A failed load is logged and the build goes on with what it has.
 */
#include "pieces/UIBuilder.h"

#include <algorithm>

#include "engine/graphics/Camera.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "pieces/PieceEditing.h"
#include "pieces/RenderTextureCacheScript.h"
#include "services/GameContent.h"
#include "services/GamePanels.h"

namespace tumblewick {

namespace {

// Buttons sit in one row from the left end of their page, a small gap apart.
constexpr float kRowPadding = 16;
constexpr float kRowGap = 14;
constexpr float kButtonScale = 1.1f;

}  // namespace

void UIBuilder::Start() {
    mainCam = engine::Camera::Main(engine());
    bool demo = IsDemoScene(engine().activeSceneName());
    buttonPieces = BasePage(demo);
    funPieces = FunPage(demo);

    engine::Resources& resources = engine().Service<GameContent>().resources();
    auto pieces = resources.LoadAll("Pieces");
    if (pieces)
        allPieces = *pieces;
    else
        engine::Log::Error("UIBuilder: no piece templates: " + pieces.error());
    auto meshes = resources.Load(kMeshLibrary);
    if (meshes)
        allMeshes = &engine::Instantiate(engine(), **meshes, RenderTextureCacheScript::kWheelRest,
                                         gameObject().rotation());
    else
        engine::Log::Error("UIBuilder: no mesh library, the shop shows no pictures: " +
                           meshes.error());
    engine().scheduler().StartRoutine(*this, RT());
}

// The wait follows the last button of a page too, so Finished runs at least one interval after the
// last picture was requested.
engine::Routine UIBuilder::RT() {
    for (size_t i = 0; i < buttonPieces.size(); ++i) {
        BaseLogic(i);
        co_await engine::WaitSeconds{kButtonInterval};
    }
    for (size_t i = 0; i < funPieces.size(); ++i) {
        FunLogic(i);
        co_await engine::WaitSeconds{kButtonInterval};
    }
    Finished();
}

engine::GameObject* UIBuilder::BuildButton(engine::GameObject& content, const CatalogueEntry& entry,
                                           size_t index) {
    auto button = engine().Service<GameContent>().resources().Load(kButtonTemplate);
    if (!button) {
        engine::Log::Error("UIBuilder: no shop button template: " + button.error());
        return nullptr;
    }
    auto matches = [&entry](const engine::Template* t) {
        return TemplateMatchesCatalogueName(t->name(), entry.name);
    };
    auto piece = std::find_if(allPieces.begin(), allPieces.end(), matches);
    // Tested before the copy is made, so an entry without a template leaves no half-made button on
    // the page.
    if (piece == allPieces.end()) {
        engine::Log::Error("UIBuilder: no piece template for " + std::string(entry.name));
        return nullptr;
    }
    // Interface objects are placed by their layout, so the copy keeps the template's own local
    // place under the page.
    engine::GameObject& made = engine::Instantiate(engine(), **button, &content);
    newUI = &made;
    made.SetLocalScale({kButtonScale, kButtonScale, 1});
    IDNum = std::string(TypeCode((*piece)->name()));
    made.SetName(IDNum + "_" + std::string(entry.name) + "Spawner");

    // The pages have no layout of their own: each button takes the next place in the row, and
    // the page grows to hold it so it scrolls to the last one.
    engine::RectTransform& rect = engine::RequireRectTransform(made);
    // The width is multiplied by the scale because sizeDelta does not include it. With a template
    // 100 wide the stride is 100 * 1.1 + 14 = 124: the button at index 2 starts at 16 + 248 = 264
    // and ends at 374, and the page becomes 32 + 372 - 14 = 390 wide, which leaves the same 16 of
    // padding at the right end.
    float stride = rect.sizeDelta().x * kButtonScale + kRowGap;
    rect.SetAnchorMin({0, 0.5f});
    rect.SetAnchorMax({0, 0.5f});
    rect.SetPivot({0, 0.5f});
    rect.SetAnchoredPosition({kRowPadding + stride * static_cast<float>(index), 0});
    engine::RectTransform& page = engine::RequireRectTransform(content);
    page.SetSizeDelta(
        {kRowPadding * 2 + stride * static_cast<float>(index + 1) - kRowGap, page.sizeDelta().y});

    // Without the mesh library or the picture maker the button is still made, just without a
    // picture.
    if (rtScript && allMeshes) rtScript->RenderPieceToTexture(*allMeshes, entry.name, made);
    return &made;
}

void UIBuilder::BaseLogic(size_t i) {
    // The catalogue index is also the place in the row, so an entry that fails to build leaves its
    // place empty and the later buttons do not move up.
    if (baseContent) BuildButton(*baseContent, buttonPieces[i], i);
    if (loadBar) {
        // Five entries give anchors 0, 0.25, 0.5, 0.75 and 1. Taking at least 2 keeps a page of
        // one entry from dividing zero by zero.
        float last = static_cast<float>(std::max<size_t>(buttonPieces.size(), 2) - 1);
        loadBar->SetAnchorMax({static_cast<float>(i) / last, 1});
    }
}

void UIBuilder::FunLogic(size_t i) {
    if (funContent) BuildButton(*funContent, funPieces[i], i);
}

void UIBuilder::Finished() {
    finished_ = true;
    if (loadingCanvas) loadingCanvas->SetActive(false);
    if (allMeshes) engine().Destroy(*allMeshes);
    if (rtScript) rtScript->KillCam();
    if (PieceEditing* editing = FindPieceEditing(engine())) editing->UIBuilt();
    engine::GameObject* viewport = funContent ? funContent->parent() : nullptr;
    // The scroll object is two levels above its content, with the viewport between them. It is
    // lowered from wherever it stands, so this must run only once.
    if (engine::GameObject* funScroll = viewport ? viewport->parent() : nullptr) {
        engine::RectTransform& rect = engine::RequireRectTransform(*funScroll);
        rect.SetAnchoredPosition(rect.anchoredPosition() - engine::Vec2{0, kFunPageOffset});
    }
    if (orientationHandler) orientationHandler->DelayedOrientationCheck();
}

}  // namespace tumblewick
