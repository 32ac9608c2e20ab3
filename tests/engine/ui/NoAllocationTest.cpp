// A steady interface frame (input, events, fades, drawing, text) must not touch the heap: the
// shop alone has hundreds of objects.
#include <gtest/gtest.h>

#include "engine/graphics/Drawable.h"
#include "engine/render/DrawList.h"
#include "engine/render/OrthoCamera.h"
#include "engine/render/TextCache.h"
#include "engine/render/null/NullRenderDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/CountingAllocator.h"

namespace engine::test {
namespace {

// Builds a shop-like screen with 40 buttons, a toggle, a slider and a focused input field, repeats
// one frame until nothing new is needed, then counts heap allocations over 120 more.
TEST_F(UiTest, ASteadyFrameOfAFullInterfaceAllocatesNothing) {
    NullRenderDevice device(1280, 720);
    TextCache cache(device);
    DrawList list;
    OrthoCamera camera;

    Canvas& shop = DefaultControls::CreateCanvas(engine, "Shop");
    GameObject& root = shop.gameObject();
    DefaultControls::CreatePanel(root, "Panel", {1200, 900});
    ScrollRect& scroll = DefaultControls::CreateScrollView(root, "Pieces", {1000, 500});
    scroll.content->SetSizeDelta({0, 4000});
    for (int i = 0; i < 40; ++i) {
        Button& button = DefaultControls::CreateButton(scroll.content->gameObject(),
                                                       "Piece " + std::to_string(i),
                                                       "$" + std::to_string(i * 1000));
        RectTransform& rect = button.rectTransform();
        rect.SetAnchorMin({0, 1});
        rect.SetAnchorMax({0, 1});
        // Three buttons to a row, hung from the content's top-left corner: i = 4 gives column 1,
        // row 1, so (480, -160), and i = 39 gives row 13 at y -1360, far below the 500-high view.
        rect.SetAnchoredPosition({160 + 320.0f * (i % 3), -60 - 100.0f * (i / 3)});
    }
    DefaultControls::CreateToggle(root, "Sound", "Sound")
        .rectTransform()
        .SetAnchoredPosition({0, 380});
    DefaultControls::CreateSlider(root, "Volume").rectTransform().SetAnchoredPosition({0, 320});
    InputField& name = DefaultControls::CreateInputField(root, "Channel", "Channel");
    name.rectTransform().SetAnchoredPosition({0, -380});
    name.SetText("marbles");
    name.ActivateInputField();  // a blinking caret

    // The pointer is parked on one button near the top, so every frame also runs hit testing on a
    // control.
    Vec2 overButton =
        scroll.content->gameObject().children()[4]->GetComponent<RectTransform>()->ScreenCenter();
    // The engine steps first, then the list and the text cache are opened before any canvas draws
    // into them, and Flush comes last.
    auto frame = [&] {
        Step([&] { input.InjectMouseMove(overButton.x, overButton.y); });
        list.Begin(camera, 1);
        cache.BeginFrame(engine.time().time, 1);
        DrawContext context{list, cache, camera, engine.time().time, 1, {1280, 720}};
        canvas->Draw(context);
        shop.Draw(context);
        list.Flush(device);
    };
    for (int i = 0; i < 90; ++i) frame();  // fades settle, the caret has blinked both ways

    // Created after the warm-up, so buffers that grew and text first rasterised there are not
    // counted.
    testsupport::AllocationCounter allocations;
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_EQ(allocations.count(), 0);
    EXPECT_GT(list.Stats().items, 40) << "the frame really drew the interface";
    // Guards against a pass where the pointer missed the interface and no hover work was done.
    EXPECT_TRUE(events.IsPointerOverGameObject());
}

}  // namespace
}  // namespace engine::test
