/*
 * Checks which graphic a pointer hits and which events reach the objects under it. The first tests
 * place boxes and query the event system; the Journal tests attach recorders that write object
 * name and event into one shared log while simulated mouse and touch input is stepped through.
 * Take hands out that log and empties it, so an expectation covers just what happened since the
 * previous one. Boxes are given as x, y, width and height, relative to their parent.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> Names(const std::vector<RaycastResult>& hits) {
    std::vector<std::string> names;
    for (const RaycastResult& hit : hits) names.push_back(hit.gameObject->name());
    return names;
}

// A (drawn first) with a child inside it, and B overlapping both, drawn last.
class Overlap : public UiTest {
protected:
    // On both axes A covers 100 to 300, the child 150 to 200 and B 180 to 380. So (190, 190) is in
    // all three, (160, 160) in A and the child, and (50, 50) in none.
    Overlap() {
        a = &Box("A", {100, 100, 200, 200});
        child = &Box("A/Child", {50, 50, 50, 50}, &a->gameObject());  // (150, 150) on screen
        b = &Box("B", {180, 180, 200, 200});
    }
    UiImage* a;
    UiImage* child;
    UiImage* b;
};

// The same vector goes into the three calls, so RaycastAll must replace its contents and not
// append.
TEST_F(Overlap, HitsComeTopmostFirstInReverseDrawingOrder) {
    std::vector<RaycastResult> hits;
    events.RaycastAll({190, 190}, hits);
    EXPECT_THAT(Names(hits), ElementsAre("B", "A/Child", "A"));
    events.RaycastAll({160, 160}, hits);
    EXPECT_THAT(Names(hits), ElementsAre("A/Child", "A"));
    events.RaycastAll({50, 50}, hits);
    EXPECT_THAT(hits, IsEmpty());
    EXPECT_EQ(events.Raycast({190, 190}).graphic, b);
    EXPECT_EQ(events.Raycast({190, 190}).canvas, canvas);
}

// Peels the stack off from the top at a point where the three overlap, with a different switch for
// each layer. No frame runs in between, so a raycast has to go by the current state.
TEST_F(Overlap, GraphicsThatTakeNoPointerAreSeenThrough) {
    b->raycastTarget = false;
    EXPECT_EQ(events.Raycast({190, 190}).graphic, child);
    child->SetEnabled(false);
    EXPECT_EQ(events.Raycast({190, 190}).graphic, a);
    a->gameObject().SetActive(false);
    EXPECT_EQ(events.Raycast({190, 190}).graphic, nullptr) << "nor inactive trees";
}

TEST_F(Overlap, AHigherSortingOrderCanvasGetsThePointerFirst) {
    GameObject& root = engine.CreateObject("Top Canvas");
    RequireRectTransform(root);
    Canvas& top = root.AddComponent<Canvas>();
    UiImage& cover = Box("Cover", {0, 0, 400, 400}, &root);
    // The order applies at the next raycast, without a frame in between. At -1 the canvas falls
    // behind the fixture's, though it was created later.
    top.sortingOrder = 5;
    EXPECT_EQ(events.Raycast({190, 190}).graphic, &cover);
    top.sortingOrder = -1;
    EXPECT_EQ(events.Raycast({190, 190}).graphic, b);
    std::vector<RaycastResult> hits;
    events.RaycastAll({190, 190}, hits);
    EXPECT_THAT(Names(hits), ElementsAre("B", "A/Child", "A", "Cover"));
}

// The item covers x 150 to 350 and the view 100 to 200. At 170 both lie under the pointer and the
// child wins; 250 is within the item but outside the mask.
TEST_F(UiTest, AMaskHidesItsChildrenFromThePointerOutsideIt) {
    UiImage& view = Box("View", {100, 100, 100, 100});
    view.gameObject().AddComponent<RectMask2D>();
    Box("Item", {50, 0, 200, 100}, &view.gameObject());  // sticks out 150 to the right
    EXPECT_EQ(events.Raycast({170, 150}).gameObject->name(), "Item");
    EXPECT_EQ(events.Raycast({250, 150}).graphic, nullptr);
}

// A scale of 0 has no inverse, so the pointer cannot be mapped into the box. The corner of the box
// and the origin of the screen are both tried.
TEST_F(UiTest, AGraphicScaledToNothingIsNotHit) {
    UiImage& box = Box("Box", {100, 100, 100, 100});
    box.gameObject().SetLocalScale({0, 0, 1});
    EXPECT_EQ(events.Raycast({100, 100}).graphic, nullptr);
    EXPECT_EQ(events.Raycast({0, 0}).graphic, nullptr);
}

TEST_F(UiTest, PointerOverTheInterfaceForTheMouseAndForEachTouch) {
    Box("Panel", {100, 100, 200, 200});
    MoveTo({150, 150});
    EXPECT_TRUE(events.IsPointerOverGameObject());
    MoveTo({500, 500});
    EXPECT_FALSE(events.IsPointerOverGameObject());
    // Opens an input frame by hand; the queries below must see an injected touch without a further
    // step.
    input.BeginFrame();
    input.InjectTouch(7, TouchPhase::Began, 120, 120);
    EXPECT_TRUE(events.IsPointerOverGameObject(7));
    EXPECT_FALSE(events.IsPointerOverGameObject(8)) << "no such touch";
    EXPECT_FALSE(events.IsPointerOverGameObject()) << "the mouse is elsewhere";
    input.InjectTouch(7, TouchPhase::Moved, 600, 120);
    EXPECT_FALSE(events.IsPointerOverGameObject(7));
}

// The panel covers 100 to 200. Taken undivided, 300 would miss it and 150 would hit it, the
// opposite of what is expected, so both checks depend on the scale.
TEST_F(UiTest, PointerPositionsAreDividedByThePixelScale) {
    Box("Panel", {100, 100, 100, 100});
    SetScreen(1280, 720, 2);
    MoveTo({300, 300});  // device pixels: logical (150, 150)
    EXPECT_TRUE(events.IsPointerOverGameObject());
    MoveTo({150, 150});  // logical (75, 75)
    EXPECT_FALSE(events.IsPointerOverGameObject());
    EXPECT_EQ(events.ToInputPixels({150, 150}), (Vec2{300, 300}));
}

class Journal : public UiTest {
protected:
    // Recorders of several objects share the log, which puts their events into one sequence.
    void Record(GameObject& object) { object.AddComponent<EventRecorder>(log); }
    void RecordDrags(GameObject& object) { object.AddComponent<DragRecorder>(log); }
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    std::vector<std::string> log;
};

// The release is 5 pixels from the press, which still makes a click.
TEST_F(Journal, EnterDownUpClickExitInOrder) {
    Record(Box("B", {100, 100, 100, 100}).gameObject());
    MoveTo({150, 150});
    EXPECT_THAT(Take(), ElementsAre("B enter"));
    Press({150, 150});
    EXPECT_THAT(Take(), ElementsAre("B down"));
    Release({155, 150});
    EXPECT_THAT(Take(), ElementsAre("B up", "B click"));
    MoveTo({400, 400});
    EXPECT_THAT(Take(), ElementsAre("B exit"));
}

// The up goes to the object that took the down, wherever the pointer is by then. In the second
// half the pointer already rests on C, so no enter comes before its down; the release carries the
// pointer to B, and the exit and enter come before the up.
TEST_F(Journal, AClickNeedsTheDownAndTheUpOnTheSameObject) {
    Record(Box("B", {100, 100, 100, 100}).gameObject());
    Record(Box("C", {300, 100, 100, 100}).gameObject());
    Press({150, 150});
    MoveTo({350, 150});
    Release({350, 150});
    EXPECT_THAT(Take(), ElementsAre("B enter", "B down", "B exit", "C enter", "B up"));
    Press({350, 150});
    Release({150, 150});
    EXPECT_THAT(Take(), ElementsAre("C down", "C exit", "B enter", "C up"));
}

// The child covers 200 to 300, so (250, 250) is in both and (120, 120) in the parent alone. The
// parent stays entered while the pointer is over its child; leaving both at once exits the child
// first.
TEST_F(Journal, EnterAndExitFollowTheHierarchy) {
    GameObject& parent = Box("Parent", {100, 100, 300, 300}).gameObject();
    GameObject& child = Box("Child", {100, 100, 100, 100}, &parent).gameObject();
    Record(parent);
    Record(child);
    MoveTo({120, 120});
    MoveTo({250, 250});
    MoveTo({120, 120});
    MoveTo({250, 250});
    MoveTo({700, 700});
    EXPECT_THAT(Take(), ElementsAre("Parent enter", "Child enter", "Child exit", "Child enter",
                                    "Child exit", "Parent exit"));
}

// The label covers the point and is the topmost hit, so the button gets these events as its
// parent.
TEST_F(Journal, EventsBubbleUpToTheNearestHandler) {
    GameObject& button = Box("Button", {100, 100, 200, 100}).gameObject();
    Box("Label", {10, 10, 100, 50}, &button);  // no handler of its own
    Record(button);
    Click({150, 150});
    EXPECT_THAT(Take(), ElementsAre("Button enter", "Button down", "Button up", "Button click"));
}

// The item takes the press and the list the drag. 20 pixels from the press the drag begins: the
// item gets its up then, before the first drag event, and no click later, though the release is
// still over it.
TEST_F(Journal, ADragBeginsPastTheThresholdAndTakesThePressFromAnotherObject) {
    GameObject& list = Box("List", {100, 100, 400, 400}).gameObject();
    GameObject& item = Box("Item", {0, 0, 400, 100}, &list).gameObject();
    RecordDrags(list);
    Record(item);
    Press({200, 150});
    MoveTo({200, 155});  // 5 pixels: still a press
    EXPECT_THAT(Take(), ElementsAre("Item enter", "List enter", "Item down"));
    MoveTo({200, 170});
    MoveTo({200, 190});
    EXPECT_THAT(Take(), ElementsAre("List begin-drag", "Item up", "List drag", "List drag"));
    Release({200, 190});
    EXPECT_THAT(Take(), ElementsAre("List end-drag")) << "no click after a drag took over";
}

// Takes the drag away from the user interface as soon as it begins.
class DragThief : public Component, public IBeginDragHandler, public IDragHandler {
public:
    // Cancels from within the event that announces the drag, so the event system has to cope with
    // losing the drag in the middle of starting it.
    void OnBeginDrag(PointerEventData& data) override {
        engine().Service<EventSystem>().CancelDrag(data.pointerId);
    }
    void OnDrag(PointerEventData&) override { ++drags; }
    int drags = 0;
};

// Cancelling the drag leaves the press alone: the list took the down itself, so it still gets the
// up and the click when the pointer is released on it.
TEST_F(Journal, ACancelledDragEndsAtOnceAndDragsNoFurther) {
    GameObject& list = Box("List", {100, 100, 400, 400}).gameObject();
    RecordDrags(list);
    DragThief& thief = list.AddComponent<DragThief>();
    Drag({200, 150}, {200, 300}, 5);
    EXPECT_EQ(thief.drags, 0);
    EXPECT_THAT(Take(), ElementsAre("List enter", "List down", "List begin-drag", "List end-drag",
                                    "List up", "List click"));
}

TEST_F(Journal, TheWheelGoesToTheObjectUnderThePointer) {
    RecordDrags(Box("List", {100, 100, 200, 200}).gameObject());
    MoveTo({150, 150});
    // Drops the enter event, so that the next check sees the wheel alone.
    Take();
    Step([&] { input.InjectWheel(1); });
    EXPECT_THAT(Take(), ElementsAre("List scroll"));
    MoveTo({500, 150});
    Take();
    Step([&] { input.InjectWheel(1); });
    EXPECT_THAT(Take(), IsEmpty());
}

// The touch gives the event system two steps to process while the mouse is still at its starting
// position inside the box. That position must not count as hovering until the mouse has moved.
TEST_F(Journal, AMouseThatNeverMovedIsNotThere) {
    Record(Box("Corner", {0, 0, 100, 100}).gameObject());  // where the mouse starts out
    Step([&] { input.InjectTouch(1, TouchPhase::Began, 500, 500); });
    Step([&] { input.InjectTouch(1, TouchPhase::Ended, 500, 500); });
    EXPECT_FALSE(events.IsPointerOverGameObject());
    EXPECT_THAT(Take(), IsEmpty());
    MoveTo({50, 50});
    EXPECT_THAT(Take(), ElementsAre("Corner enter"));
}

// Enter and down come in one step, as a touch does not hover before it lands. When it ends the
// pointer is gone, so an exit follows. The second touch has a new id and begins with an enter
// again.
TEST_F(Journal, TheFirstTouchIsAPointerFromTheFrameItLands) {
    Record(Box("B", {100, 100, 100, 100}).gameObject());
    Step([&] { input.InjectTouch(3, TouchPhase::Began, 150, 150); });
    Step([&] { input.InjectTouch(3, TouchPhase::Ended, 150, 150); });
    EXPECT_THAT(Take(), ElementsAre("B enter", "B down", "B up", "B click", "B exit"));
    Step([&] { input.InjectTouch(4, TouchPhase::Began, 150, 150); });
    Step([&] { input.InjectTouch(4, TouchPhase::Cancelled, 150, 150); });
    EXPECT_THAT(Take(), ElementsAre("B enter", "B down", "B up", "B exit"))
        << "a cancelled touch clicks nothing";
}

}  // namespace
}  // namespace engine::test
