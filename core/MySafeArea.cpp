/*
 * Polls the platform's safe area each frame and turns it into panel anchors, doing the work only
 * when the rectangle differs from LastSafeArea.
 */
#include "core/MySafeArea.h"

#include <sstream>

#include "engine/app/Application.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tumblewick {

void MySafeArea::Awake() {
    // Set before Refresh, because ApplySafeArea leaves the anchors alone without a panel.
    Panel = &engine::RequireRectTransform(gameObject());
    Refresh();
}

void MySafeArea::Update() {
    Refresh();
}

void MySafeArea::Refresh() {
    engine::Rect r = GetSafeArea();
    if (r != LastSafeArea) ApplySafeArea(r);
}

engine::Rect MySafeArea::GetSafeArea() const {
    return engine().Service<engine::Application>().safeArea();
}

void MySafeArea::ApplySafeArea(engine::Rect r) {
    LastSafeArea = r;
    engine::PixelSize screen = engine().Service<engine::Application>().screenSize();
    // A window shrunk to nothing has no sensible fractions; keep the last ones.
    if (screen.width <= 0 || screen.height <= 0 || !Panel) return;
    float w = static_cast<float>(screen.width);
    float h = static_cast<float>(screen.height);
    // Anchors are fractions of the screen: on a width of 2000, an area with x 100 and width 1800
    // gives 0.05 and 0.95, leaving a twentieth free on each side.
    Panel->SetAnchorMin({r.x / w, r.y / h});
    Panel->SetAnchorMax({(r.x + r.width) / w, (r.y + r.height) / h});
    std::ostringstream line;
    line << "New safe area applied to " << gameObject().name() << ": x=" << r.x << ", y=" << r.y
         << ", w=" << r.width << ", h=" << r.height << " on full extents w=" << screen.width
         << ", h=" << screen.height;
    engine::Log::Info(line.str());
}

}  // namespace tumblewick
