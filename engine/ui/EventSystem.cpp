/*
 * Turns the frame's input state into pointer events on scene objects. EndFrame feeds the mouse and
 * the first touch through ProcessPointer, which hit-tests the canvases, updates hover, then
 * presses or drags, and releases last. Each of the two pointers carries its own press, drag and
 * hover state from frame to frame, while the canvas list, the focused field and the scratch
 * vectors are shared. Input positions are divided by the pixel scale before they meet a canvas.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/graphics/Graphics.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"

namespace engine {

namespace {

// Disabled components do not count, so an object whose only Handler is off is passed over and the
// event goes on to its ancestors.
template <class Handler>
bool HasHandler(const GameObject& object) {
    for (auto& c : object.components())
        if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
    return false;
}

// The object or nearest ancestor with a live Handler: events bubble up to it.
template <class Handler>
GameObject* HandlerFor(GameObject* object) {
    // A null object falls straight through to nullptr, so callers can pass in a hit test that
    // found nothing.
    for (; object; object = object->parent())
        if (HasHandler<Handler>(*object)) return object;
    return nullptr;
}

// Calls fn on every live Handler of the object; handlers may switch objects off meanwhile.
template <class Handler, class Fn>
void Send(GameObject* object, Fn fn) {
    if (!object) return;
    object->ForEachComponent([&fn](Component& c) {
        // Checked just before each call, because an earlier handler of the same event may have
        // switched this component off.
        if (!c.isActiveAndEnabled()) return;
        if (auto* handler = dynamic_cast<Handler*>(&c)) fn(*handler);
    });
}

bool Holds(const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& object) {
    return std::find(list.begin(), list.end(), object) != list.end();
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
    mouse_.data.pointerId = kMousePointerId;
    // The game's own input and clipboard, unless a test hands in others.
    SetInput(&engine.Service<Input>().state());
    // The Application is looked up when the clipboard is read, not while this service is being
    // built.
    clipboardReader = [&engine] { return engine.Service<Application>().clipboard(); };
}

EventSystem::~EventSystem() = default;

void EventSystem::SetInput(InputState* input) {
    // The old input is still used here, which is why it must outlive the swap. It is told that no
    // field has the keyboard, and the new input then takes over the current focus state.
    if (input_) input_->SetTextFieldHasKeyboard(false);
    input_ = input;
    if (input_) input_->SetTextFieldHasKeyboard(textFieldHasFocus());
}

const Graphics& EventSystem::Screen() const {
    if (!graphics_) graphics_ = &engine_.Service<Graphics>();
    return *graphics_;
}

float EventSystem::pixelScale() const {
    return Screen().pixelScale();
}

Vec2 EventSystem::screenSize() const {
    PixelSize pixels = Screen().screenPixels();
    Vec2 size =
        Vec2{static_cast<float>(pixels.width), static_cast<float>(pixels.height)} / pixelScale();
    // A resize is noticed only when someone asks for the size, so this const method updates the
    // cached size and the counter. For example, 1920 x 1080 pixels at a scale of 2 give 960 x 540.
    if (!(size == screenSize_)) {
        screenSize_ = size;
        ++screenVersion_;
    }
    return size;
}

uint64_t EventSystem::screenVersion() const {
    // Called for its side effect: it brings the counter up to date before it is returned.
    screenSize();
    return screenVersion_;
}

void EventSystem::RegisterCanvas(Canvas& canvas) {
    // Registering twice keeps one entry. New canvases go to the end, which the stable sort relies
    // on to keep the later one on top among equals.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}

void EventSystem::UnregisterCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

// Insertion sort: stable (the canvas enabled later stays on top of an equal one), allocation
// free, and linear for the usual already-sorted list.
void EventSystem::SortCanvases() {
    // With orders 0, 5, 2 the last canvas swaps once, giving 0, 2, 5. The strict comparison is
    // what leaves equal orders in place.
    for (size_t i = 1; i < canvases_.size(); ++i)
        for (size_t j = i; j > 0 && canvases_[j - 1]->sortingOrder > canvases_[j]->sortingOrder;
             --j)
            std::swap(canvases_[j - 1], canvases_[j]);
}

const std::vector<Canvas*>& EventSystem::canvases() {
    // Sorting on each request lets sortingOrder change at any time without telling this class. The
    // returned reference is the live list, so registering or unregistering a canvas alters it.
    SortCanvases();
    return canvases_;
}

RaycastResult EventSystem::Raycast(Vec2 screen) {
    SortCanvases();
    // The list is sorted bottom to top, so it is walked backwards. The index is tested before it
    // is decremented, which covers canvas 0 and skips an empty list.
    for (size_t i = canvases_.size(); i-- > 0;)
        if (Graphic* graphic = canvases_[i]->Raycast(screen))
            return {graphic, &graphic->gameObject(), canvases_[i]};
    return {};
}

void EventSystem::RaycastAll(Vec2 screen, std::vector<RaycastResult>& out) {
    out.clear();
    SortCanvases();
    for (size_t i = canvases_.size(); i-- > 0;) {
        // Scratch shared by the canvases of one query; without clearing it, the hits of the canvas
        // above would be added again under this one.
        hits_.clear();
        canvases_[i]->RaycastAll(screen, hits_);
        for (Graphic* graphic : hits_)
            out.push_back({graphic, &graphic->gameObject(), canvases_[i]});
    }
}

GameObject* EventSystem::HitObject(Vec2 screen) {
    return Raycast(screen).gameObject;
}

bool EventSystem::PointerPosition(int64_t pointerId, Vec2& position) const {
    // This check must come first, since MousePresent reads the input without testing it.
    if (!input_) return false;
    if (pointerId == kMousePointerId) {
        if (!MousePresent()) return false;
        position = input_->mousePosition() / pixelScale();
        return true;
    }
    for (int i = 0; i < input_->touchCount(); ++i) {
        Touch touch = input_->GetTouch(i);
        if (touch.id != pointerId) continue;
        position = touch.position / pixelScale();
        return true;
    }
    return false;
}

bool EventSystem::IsPointerOverGameObject() {
    return IsPointerOverGameObject(kMousePointerId);
}

bool EventSystem::IsPointerOverGameObject(int64_t pointerId) {
    Vec2 position;
    // PointerPosition has to succeed before position means anything, so the order of the two
    // operands matters.
    return PointerPosition(pointerId, position) && HitObject(position) != nullptr;
}

InputField* EventSystem::focusedInputField() const {
    return focused_.Get();
}

void EventSystem::SetFocusedInputField(InputField* field) {
    // Only records the focus and passes it on to the input. The field that had it before is not
    // told, so ending its edit is left to InputField.
    focused_ = field;
    if (input_) input_->SetTextFieldHasKeyboard(field != nullptr);
}

// A touch screen never moves the mouse from the corner it starts in: until the mouse does
// something, it is not there, and does not light up whatever sits in that corner.
bool EventSystem::MousePresent() const {
    // Once the mouse has been processed its active flag stays set, so moving back to (0, 0) does
    // not make it vanish again.
    return mouse_.active || !(input_->mousePosition() == Vec2{}) || input_->GetMouseButton(0);
}

EventSystem::Pointer* EventSystem::Find(int64_t pointerId) {
    if (pointerId == kMousePointerId) return &mouse_;
    // The touch slot is reused from finger to finger, so an id matches only while that finger is
    // being followed.
    if (touch_.active && touch_.data.pointerId == pointerId) return &touch_;
    return nullptr;
}

void EventSystem::CancelDrag(int64_t pointerId) {
    Pointer* pointer = Find(pointerId);
    if (!pointer) return;
    PointerEventData& data = pointer->data;
    GameObject* drag = data.pointerDrag.Get();
    bool wasDragging = data.dragging;
    // Cleared before the end event goes out, so a later Release finds no drag to end again and
    // Drag returns at once. A drag that had not begun yet is dropped without an event.
    data.pointerDrag = nullptr;
    data.dragging = false;
    if (wasDragging) Send<IEndDragHandler>(drag, [&data](auto& h) { h.OnEndDrag(data); });
}

void EventSystem::EndFrame() {
    if (!input_) return;
    // A field that is no longer active loses the keyboard here, before the pointers are handled.
    if (InputField* field = focused_.Get(); field && !field->isActiveAndEnabled())
        SetFocusedInputField(nullptr);
    InputState& in = *input_;
    if (MousePresent())
        ProcessPointer(mouse_, in.mousePosition() / pixelScale(), in.GetMouseButtonDown(0),
                       in.GetMouseButtonUp(0), false, {0, in.mouseWheelDelta()});

    // Only the first finger drives the interface; it is followed from the frame it lands.
    bool touching = in.touchCount() > 0;
    Touch touch = touching ? in.GetTouch(0) : Touch{};
    // The followed finger is gone or another finger now comes first. Its press ends as cancelled:
    // pointer up and a running drag's end are sent, but no click.
    if (touch_.active && (!touching || touch.id != touch_.data.pointerId)) {
        Release(touch_, nullptr, true);
        UpdateHover(touch_, nullptr);
        touch_.active = false;
    }
    // A finger that becomes the first one midway, because another lifted, is ignored: it did not
    // begin its press here.
    if (!touching || (!touch_.active && touch.phase != TouchPhase::Began)) return;
    touch_.data.pointerId = touch.id;
    bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled;
    ProcessPointer(touch_, touch.position / pixelScale(), touch.phase == TouchPhase::Began, ended,
                   touch.phase == TouchPhase::Cancelled, {});
    // A lifted finger hovers over nothing, so the exit events go out now. Clearing active also
    // makes the next touch start with a zero delta.
    if (ended) {
        UpdateHover(touch_, nullptr);
        touch_.active = false;
    }
}

void EventSystem::ProcessPointer(Pointer& pointer, Vec2 position, bool down, bool up,
                                 bool cancelled, Vec2 scroll) {
    PointerEventData& data = pointer.data;
    // Worked out before position is overwritten. A pointer that was not active has no earlier
    // position, so its first delta is zero rather than a jump.
    data.delta = pointer.active ? position - data.position : Vec2{};
    data.position = position;
    data.scrollDelta = scroll;
    pointer.active = true;
    GameObject* target = HitObject(position);
    // Hover comes before the press, so an object that a finger lands on gets its enter event
    // before its down event.
    UpdateHover(pointer, target);
    if (down)
        Press(pointer, target);
    else
        Drag(pointer);
    // Hit-tested again, because the press or drag handlers may have moved or hidden what lay under
    // the pointer. Down and up in the same frame are both handled, so a quick tap can still click.
    if (up) Release(pointer, HitObject(position), cancelled);
    if (scroll.x != 0 || scroll.y != 0)
        Send<IScrollHandler>(HandlerFor<IScrollHandler>(HitObject(position)),
                             [&data](auto& h) { h.OnScroll(data); });
}

// Enter goes to every object from the target up that was not hovered before, exit to every
// previously hovered one that no longer is, both deepest first.
void EventSystem::UpdateHover(Pointer& pointer, GameObject* target) {
    PointerEventData& data = pointer.data;
    data.pointerEnter = target;
    // Both loops compare against the old hovered list, so it is replaced only at the end. Moving
    // from a label to an icon beside it under one button sends exit to the label and enter to the
    // icon; the button is in both chains and gets neither.
    chain_.clear();
    for (GameObject* o = target; o; o = o->parent()) chain_.emplace_back(o);
    for (const Ref<GameObject>& old : pointer.hovered)
        if (!Holds(chain_, old))
            Send<IPointerExitHandler>(old.Get(), [&data](auto& h) { h.OnPointerExit(data); });
    for (const Ref<GameObject>& now : chain_)
        if (!Holds(pointer.hovered, now))
            Send<IPointerEnterHandler>(now.Get(), [&data](auto& h) { h.OnPointerEnter(data); });
    // Swapping instead of copying keeps both buffers for reuse.
    pointer.hovered.swap(chain_);
}

void EventSystem::Press(Pointer& pointer, GameObject* target) {
    PointerEventData& data = pointer.data;
    data.pressPosition = data.position;
    data.eligibleForClick = true;
    data.dragging = false;
    // Set before the handlers run, so one of them can turn it off for this press and let the drag
    // begin with the first movement.
    data.useDragThreshold = true;
    data.rawPointerPress = target;
    // A press anywhere but on the focused field takes the keyboard away from it.
    if (InputField* field = focused_.Get();
        field && !(target && target->IsDescendantOf(field->gameObject())))
        field->DeactivateInputField();
    GameObject* press = HandlerFor<IPointerDownHandler>(target);
    // An object that handles only clicks still takes the press, which Release needs in order to
    // match it with the click handler.
    data.pointerPress = press ? press : HandlerFor<IPointerClickHandler>(target);
    data.pointerDrag = HandlerFor<IDragHandler>(target);
    Send<IPointerDownHandler>(press, [&data](auto& h) { h.OnPointerDown(data); });
    // The drag target is read again from the data, since a down handler may have cancelled it.
    Send<IInitializePotentialDragHandler>(data.pointerDrag.Get(),
                                          [&data](auto& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Drag(Pointer& pointer) {
    PointerEventData& data = pointer.data;
    // A pointer that is held still sends no drag events.
    if (!data.pointerDrag || data.delta.LengthSquared() == 0) return;
    if (!data.dragging) {
        Vec2 moved = data.position - data.pressPosition;
        // Measured from the press position, so slow movement adds up over frames. With a threshold
        // of 10, a move of (6, 7) waits (85 < 100) and (6, 8) begins the drag (100).
        if (data.useDragThreshold && moved.LengthSquared() < dragThreshold * dragThreshold) return;
        data.dragging = true;
        Send<IBeginDragHandler>(data.pointerDrag.Get(), [&data](auto& h) { h.OnBeginDrag(data); });
    }
    GameObject* drag = data.pointerDrag.Get();
    if (!drag || !data.dragging) return;  // the begin handler took the drag away
    // A drag that another object takes over (a scroll view under a button) ends the press.
    if (data.pointerPress.Get() != drag) {
        // The press is taken out of the data before its up event, so Release sends it neither a
        // second up nor a click. On later moves press is null and nothing is sent.
        GameObject* press = data.pointerPress.Get();
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
        data.eligibleForClick = false;
        Send<IPointerUpHandler>(press, [&data](auto& h) { h.OnPointerUp(data); });
    }
    Send<IDragHandler>(drag, [&data](auto& h) { h.OnDrag(data); });
}

void EventSystem::Release(Pointer& pointer, GameObject* target, bool cancelled) {
    PointerEventData& data = pointer.data;
    GameObject* press = data.pointerPress.Get();
    GameObject* click = HandlerFor<IPointerClickHandler>(target);
    // Decided before any handler runs. Letting go elsewhere gives an up but no click, while a drag
    // by the pressed object itself does not rule the click out.
    bool clicked = !cancelled && data.eligibleForClick && press && press == click;
    GameObject* drag = data.dragging ? data.pointerDrag.Get() : nullptr;
    Send<IPointerUpHandler>(press, [&data](auto& h) { h.OnPointerUp(data); });
    if (clicked) Send<IPointerClickHandler>(click, [&data](auto& h) { h.OnPointerClick(data); });
    if (drag) Send<IEndDragHandler>(drag, [&data](auto& h) { h.OnEndDrag(data); });
    // Cleared after the events, so that handlers can still read the press and drag state.
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.dragging = false;
    data.eligibleForClick = false;
}

}  // namespace engine
