/*
 * Rebuilds an edge collider from a LineRenderer's points at a fixed interval, so collision follows
 * a line that changes. Start finds the line, adds the collider and launches the Refresh routine,
 * which sets each new outline.
 */
#include "pieces/EdgeColliderRenderer.h"

#include "engine/graphics/LineRenderer.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace tumblewick {

std::vector<engine::Vec2> EdgeColliderRenderer::OutlinePoints() const {
    std::vector<engine::Vec2> outline;
    if (!lineRenderer_) return outline;
    const std::vector<engine::Vec3>& line = lineRenderer_->positions();
    if (line.size() < 2) return outline;
    const auto local = [this](engine::Vec3 p) {
        // A line that moves with its object already holds local points.
        return lineRenderer_->useWorldSpace() ? gameObject().InverseTransformPoint(p).xy() : p.xy();
    };
    for (auto it = line.begin(); it != line.end(); ++it) {
        const engine::Vec2 p = local(*it);
        outline.push_back({p.x, p.y + lineVerticalOffset});
    }
    // Walking back along the raised side keeps the outline one continuous loop. With the default
    // offsets, a point at y 2 gives 1.5 below and 1.6 above; a two-point line yields five points,
    // the first repeated to close it.
    for (auto it = line.rbegin(); it != line.rend(); ++it) {
        const engine::Vec2 p = local(*it);
        outline.push_back({p.x, p.y + lineThickness + lineVerticalOffset});
    }
    outline.push_back(outline.front());
    return outline;
}

void EdgeColliderRenderer::Start() {
    lineRenderer_ = gameObject().GetComponent<engine::LineRenderer>();
    if (!lineRenderer_) {
        engine::Log::Error("EdgeColliderRenderer on " + gameObject().name() +
                           ": no LineRenderer to follow");
        return;
    }
    // Must exist before the routine starts, since Refresh uses it unchecked.
    edgeCollider_ = &gameObject().AddComponent<engine::EdgeCollider2D>();
    engine().scheduler().StartRoutine(*this, Refresh());
}

void EdgeColliderRenderer::OnDisable() {
    neverEndingStory = false;
}

engine::Routine EdgeColliderRenderer::Refresh() {
    while (neverEndingStory) {
        std::vector<engine::Vec2> outline = OutlinePoints();
        // A line with fewer than two points gives an empty outline, and the collider then keeps
        // its previous shape.
        if (outline.size() >= 2) edgeCollider_->SetPoints(std::move(outline));
        co_await engine::WaitSeconds{secondsEachUpdate};
    }
}

}  // namespace tumblewick
