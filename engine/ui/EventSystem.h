#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/EngineService.h"
#include "engine/scene/ObjectSlots.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Canvas;
class Engine;
class GameObject;
class Graphic;
class Graphics;
class InputField;
class InputState;

/// One graphic under a point.
struct RaycastResult {
    /// The graphic that was hit.
    Graphic* graphic = nullptr;
    /// Its object.
    GameObject* gameObject = nullptr;
    /// The root canvas it belongs to.
    Canvas* canvas = nullptr;
};

/// The user interface's service: knows the canvases, turns the pointer (the mouse's left
/// button and the first touch) into enter, exit, down, up, click, drag and scroll events for
/// the objects under it, answers whether the pointer is over the interface, and keeps the text
/// field that has the keyboard.
///
/// Events are worked out at the end of every frame (EndFrame), from the input state the frame's
/// steps saw; a handler reached through an object's ancestors runs on the nearest ancestor that
/// has one. Hover and hit questions asked during a frame are answered from the current layout.
///
/// The screen is the Graphics service's. Pointer positions arrive in the input layer's pixels
/// and are divided by its pixel scale into the logical pixels the interface is laid out in.
class EventSystem final : public EngineService {
public:
    /// The service of engine (made by Engine::Service<EventSystem>()).
    explicit EventSystem(Engine& engine);
    ~EventSystem() override;

    /// The input the pointer and the keyboard are read from; nullptr reads nothing.
    /// @warning The input must outlive this service or be replaced first.
    void SetInput(InputState* input);
    /// The input in use, or nullptr.
    InputState* input() const { return input_; }
    /// The screen in logical pixels: the Graphics service's screen over its pixel scale.
    Vec2 screenSize() const;
    /// Device pixels per logical pixel, which input positions are divided by.
    float pixelScale() const;
    /// Changes whenever the screen's logical size changes.
    uint64_t screenVersion() const;

    /// Adds a root canvas (Canvas does this while enabled).
    void RegisterCanvas(Canvas& canvas);
    /// Removes a root canvas.
    void UnregisterCanvas(Canvas& canvas);
    /// The root canvases, lowest sorting order first (the order they draw in).
    const std::vector<Canvas*>& canvases();

    /// Whether the mouse is over a graphic that takes the pointer.
    bool IsPointerOverGameObject();
    /// Whether the pointer with this id (kMousePointerId, or a touch's id) is over a graphic
    /// that takes the pointer; false for a touch that is not down.
    bool IsPointerOverGameObject(int64_t pointerId);
    /// The topmost graphic that takes the pointer at a screen point (logical pixels).
    RaycastResult Raycast(Vec2 screen);
    /// Every graphic that takes the pointer at a screen point, topmost first; replaces out.
    void RaycastAll(Vec2 screen, std::vector<RaycastResult>& out);
    /// The pointer position of a pointer in logical pixels, if that pointer exists.
    bool PointerPosition(int64_t pointerId, Vec2& position) const;
    /// A point in logical pixels as the input layer's pixels (what the script player injects).
    Vec2 ToInputPixels(Vec2 logical) const { return logical * pixelScale(); }

    /// Ends the current drag of a pointer: the dragged object gets its end-drag event and the
    /// rest of this press drags nothing (a purchase dragged out of the shop takes the pointer).
    void CancelDrag(int64_t pointerId = kMousePointerId);
    /// Pixels the pointer must move while pressed before a drag begins.
    float dragThreshold = 10;

    /// The text field that has the keyboard, or nullptr.
    InputField* focusedInputField() const;
    /// Whether a text field has the keyboard (the game's key bindings stand back then).
    bool textFieldHasFocus() const { return focusedInputField() != nullptr; }
    /// Records which field has the keyboard (nullptr: none); InputField calls this, game code
    /// uses InputField::ActivateInputField and DeactivateInputField.
    void SetFocusedInputField(InputField* field);
    /// Reads the system clipboard for pasting into text fields; none: no pasting.
    std::function<std::string()> clipboardReader;

    /// Works out this frame's pointer events.
    void EndFrame() override;

private:
    struct Pointer {
        PointerEventData data;
        std::vector<Ref<GameObject>> hovered;
        bool active = false;
    };

    void ProcessPointer(Pointer& pointer, Vec2 position, bool down, bool up, bool cancelled,
                        Vec2 scroll);
    void UpdateHover(Pointer& pointer, GameObject* target);
    void Press(Pointer& pointer, GameObject* target);
    void Drag(Pointer& pointer);
    void Release(Pointer& pointer, GameObject* target, bool cancelled);
    Pointer* Find(int64_t pointerId);
    bool MousePresent() const;
    GameObject* HitObject(Vec2 screen);
    void SortCanvases();

    const Graphics& Screen() const;

    Engine& engine_;
    mutable const Graphics* graphics_ = nullptr;
    InputState* input_ = nullptr;
    mutable Vec2 screenSize_;
    mutable uint64_t screenVersion_ = 0;
    std::vector<Canvas*> canvases_;
    std::vector<Graphic*> hits_;
    std::vector<Ref<GameObject>> chain_;
    Pointer mouse_;
    Pointer touch_;
    Ref<InputField> focused_;
};

}  // namespace engine
