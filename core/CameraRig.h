#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {
class Camera;
class Component;
class RectTransform;
class Renderer;
}  // namespace engine

namespace tumblewick {

class InputScript;

/// The view of the field: one orthographic camera zoomed by the wheel, a zoom axis or a pinch,
/// panned by a dragging pointer or two fingers, and kept inside a fixed rectangle; the grid's
/// lines keep their apparent width as the view size changes. The central controller owns one
/// and drives it from its frame and late steps.
class CameraRig {
public:
    /// The camera looks along z from here; every correction puts it back.
    static constexpr float kCameraZ = -10;
    /// Cells the starting view shows across its shorter side: a first run (a dispenser, a
    /// slide and a goal) fills it, and a marble is large enough that its eyes read.
    static constexpr float kStartingViewCells = 13;

    /// The view size one wheel movement aims at from size from: each notch (0.1 of the axis)
    /// towards the player shrinks it to 90 %, so zooming feels the same at every size.
    static float WheelTarget(float from, float wheel, float inLimit, float outLimit);
    /// The pinch's view-size change per pixel of finger travel at view size size: fine when
    /// zoomed in (50), faster when zoomed out (10).
    static float PinchSpeed(float size, float inLimit, float outLimit);
    /// The view size that shows kStartingViewCells across the shorter side of a screen of
    /// this width over height.
    static float StartingViewSize(float aspect, float inLimit, float outLimit);
    /// p moved inside plus or minus the bounds; any correction also sets z to kCameraZ.
    static engine::Vec3 Bounded(engine::Vec3 p, float xBound, float yBound);

    /// The rig steers the scene of host.
    explicit CameraRig(engine::Component& host) : host_(host) {}

    /// The camera that converts screen points and is moved and zoomed (the same camera twice).
    engine::Ref<engine::Camera> mainCam;
    engine::Ref<engine::Camera> Cam;
    /// View-size change per unit of the zoom axis; every pinch frame recomputes it. (The wheel
    /// zooms by a share of the view size per notch instead.)
    float camZoomSpeed = 20;
    /// Smallest view size.
    float orthoZoomInLimit = 4;
    /// Largest view size (60 on the desktop).
    float orthoZoomOutLimit = 45;
    /// The camera's x stays within plus or minus this.
    float xCamBoundary = 100;
    /// The camera's y stays within plus or minus this.
    float yCamBoundary = 60;
    /// View size at the start of the current frame.
    float oldCamSize = 0;
    /// Target view size of a wheel or axis zoom.
    float newCamSize = 0;
    /// A smoothed zoom is running.
    bool camResize = false;
    /// Progress of the smoothed zoom, in units of duration.
    float elapsed = 0;
    /// Seconds the smoothed zoom takes to reach its target.
    float duration = 0.1f;
    /// The pointer pans the camera.
    bool cameraMovement = false;
    /// The world point under the panning pointer in the last frame.
    engine::Vec3 oldMyCamInput;
    /// A finger left a multi-finger touch since the last pan update: the pan holds still.
    bool touchDecrease = false;
    /// A finger arrived since the last pan update.
    bool touchIncrease = false;
    /// Indicator shown while pinching.
    engine::Ref<engine::RectTransform> pinchGraphic;

    /// Takes the camera and the grid beside it (the host's own object).
    void Start();
    /// Remembers the view size at the start of the frame; the smoothed zoom eases from it.
    void BeginFrame();
    /// Wheel and axis zoom, and the smoothed change of the view size.
    void ZoomStep();
    /// With exactly two touches: pinch zoom.
    void PinchStep();
    /// A pan starts at this screen point.
    void StartPan(engine::Vec3 screen);
    /// The late step: panning by pointer (or two fingers), then the bounds.
    void LateStep(InputScript* pointer);
    /// Keeps the camera inside the bounds.
    void KeepCameraInBounds();
    /// Sets the grid's line width for the current view size.
    void ResizeGrid();
    /// Zooms the view so its shorter side shows kStartingViewCells (the first load).
    void FrameStartingView();
    /// The world point under a screen point (the origin without a camera).
    engine::Vec3 ScreenToWorld(engine::Vec3 screen) const;

private:
    engine::Component& host_;
    engine::Ref<engine::Renderer> gridRenderer_;
    // The running zoom came from the wheel and keeps the field point under the mouse.
    bool zoomAboutPointer_ = false;
};

}  // namespace tumblewick
