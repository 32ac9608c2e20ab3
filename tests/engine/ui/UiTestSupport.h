#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/Graphics.h"
#include "engine/input/InputState.h"
#include "engine/render/Rect.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace engine::test {

constexpr float kFrameSeconds = 1.0f / 60;

/// Places rect at a fixed spot of its parent: bottom-left corner at (r.x, r.y) from the
/// parent's bottom-left corner, size r.width x r.height.
inline void Place(RectTransform& rect, Rect r) {
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({r.x, r.y});
    rect.SetSizeDelta({r.width, r.height});
}

/// An engine with one unscaled canvas (one canvas unit = one pixel) on a 1280 x 720 screen,
/// and mouse input fed through a real InputState, frame by frame.
class UiTest : public testing::Test {
protected:
    UiTest() {
        events.SetInput(&input);
        SetScreen(1280, 720);
        GameObject& root = engine.CreateObject("Canvas");
        RequireRectTransform(root);
        canvas = &root.AddComponent<Canvas>();
    }
    ~UiTest() override { events.SetInput(nullptr); }

    /// The screen, in logical pixels, and device pixels per logical pixel.
    void SetScreen(int width, int height, float pixelScale = 1) {
        engine.Service<Graphics>().SetScreen(
            {static_cast<int>(width * pixelScale), static_cast<int>(height * pixelScale)},
            pixelScale);
    }

    GameObject& Object(const std::string& name, GameObject* parent = nullptr) {
        GameObject& o = engine.CreateObject(name, parent ? parent : &canvas->gameObject());
        RequireRectTransform(o);
        return o;
    }
    /// A plain image (a pointer target) at r inside parent.
    UiImage& Box(const std::string& name, Rect r, GameObject* parent = nullptr) {
        GameObject& o = Object(name, parent);
        Place(*o.GetComponent<RectTransform>(), r);
        return o.AddComponent<UiImage>();
    }

    /// One frame: the input's new frame, then feed, then the engine's frame.
    void Step(const std::function<void()>& feed = {}) {
        input.BeginFrame();
        if (feed) feed();
        engine.RunFrame(kFrameSeconds);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Step();
    }
    void MoveTo(Vec2 p) {
        Step([&] { input.InjectMouseMove(p.x, p.y); });
    }
    void Press(Vec2 p) {
        Step([&] {
            input.InjectMouseMove(p.x, p.y);
            input.InjectMouseButton(0, true);
        });
    }
    void Release(Vec2 p) {
        Step([&] {
            input.InjectMouseMove(p.x, p.y);
            input.InjectMouseButton(0, false);
        });
    }
    void Click(Vec2 p) {
        Press(p);
        Release(p);
    }
    /// Press at from, move to `to` in steps frames, release there.
    void Drag(Vec2 from, Vec2 to, int steps = 8) {
        Press(from);
        for (int i = 1; i <= steps; ++i)
            MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
        Release(to);
    }

    Engine engine;
    InputState input;
    EventSystem& events = engine.Service<EventSystem>();
    Canvas* canvas = nullptr;
};

/// Writes every pointer event it gets into a journal as "<object> <event>".
class EventRecorder : public Component,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
public:
    explicit EventRecorder(std::vector<std::string>& journal) : journal_(journal) {}

    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }

protected:
    void Note(const char* what) { journal_.push_back(gameObject().name() + " " + what); }

private:
    std::vector<std::string>& journal_;
};

/// An EventRecorder that can also be dragged and scrolled.
class DragRecorder : public EventRecorder,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler {
public:
    using EventRecorder::EventRecorder;

    void OnBeginDrag(PointerEventData&) override { Note("begin-drag"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end-drag"); }
    void OnScroll(PointerEventData&) override { Note("scroll"); }
};

}  // namespace engine::test
