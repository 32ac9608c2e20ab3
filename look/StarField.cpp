/*
 * Draws a twinkling star field that covers whatever the camera sees. Scatter fills stars_ once
 * with places stored as fractions of the view, and Submit turns them into world positions each
 * frame, shifted by the camera's pan and wrapped at the edges. Only time and the camera animate
 * the sky; the stars themselves stay unchanged between scatters.
 */
#include "look/StarField.h"

#include <cmath>

#include "engine/graphics/Drawable.h"
#include "engine/math/Random.h"
#include "engine/render/DrawList.h"
#include "engine/render/OrthoCamera.h"

namespace tumblewick {

namespace {

constexpr float kReach = 1e5f;
// The same sky every run.
constexpr uint64_t kSkySeed = 0x57a125;

// Floor rather than truncation keeps negative input in range: -0.25 becomes 0.75, so a star
// leaving one edge re-enters at the other.
float Wrap(float v) {
    return v - std::floor(v);
}

}  // namespace

StarField::StarField() : engine::Renderer(engine::MaterialKind::Unlit) {}

void StarField::Awake() {
    Scatter();
}

void StarField::Scatter() {
    engine::Random random(kSkySeed);
    stars_.clear();
    for (int i = 0; i < starCount; ++i) {
        Star star;
        // The order of the random draws is part of the sky: adding or moving one changes every
        // later star.
        star.x = random.Value();
        // More stars high up, where the sky is darkest.
        star.y = 1 - std::pow(random.Value(), 1.6f);
        star.radius = random.Range(0.7f, 2.1f);
        star.phase = random.Range(0.0f, 2 * engine::kPi);
        star.speed = random.Range(0.6f, 2.4f);
        star.glint = random.Value() < 0.08f;
        if (star.glint) star.radius += 1;
        stars_.push_back(star);
    }
}

engine::Rect StarField::ShapeBounds() const {
    return {-kReach, -kReach, 2 * kReach, 2 * kReach};
}

void StarField::Submit(engine::DrawContext& context, const engine::DrawParams& params) {
    // Picks up a starCount changed after Awake.
    if (static_cast<int>(stars_.size()) != starCount) Scatter();
    engine::Rect view = context.camera.VisibleWorldRect();
    if (view.width <= 0 || view.height <= 0) return;
    float screenHeight = context.screenSize.y > 0 ? context.screenSize.y : 720;
    // World units per screen pixel: a view 10 high on 720 pixels gives about 0.014, which keeps
    // star sizes constant under zoom.
    float pixel = view.height / screenHeight;
    engine::Vec3 camera = context.camera.position;
    float driftX = camera.x * parallax / view.width;
    float driftY = camera.y * parallax / view.height;
    float time = static_cast<float>(context.time);
    for (const Star& star : stars_) {
        engine::Vec2 at{view.x + Wrap(star.x - driftX) * view.width,
                        view.y + Wrap(star.y - driftY) * view.height};
        // Swings between 0.1 and 1, so a star dims but never goes out.
        float twinkle = 0.55f + 0.45f * std::sin(time * star.speed + star.phase);
        engine::Color color = starColor.WithAlpha(starColor.a * twinkle);
        float radius = star.radius * pixel;
        context.draw.AddCircle(params, at, radius, color);
        if (!star.glint) continue;
        float arm = radius * (3 + 2 * twinkle);
        float waist = radius * 0.35f;
        engine::Color faint = color.WithAlpha(color.a * 0.7f);
        const engine::Vec2 across[] = {
            {at.x - arm, at.y}, {at.x, at.y - waist}, {at.x + arm, at.y}, {at.x, at.y + waist}};
        const engine::Vec2 up[] = {
            {at.x, at.y - arm}, {at.x + waist, at.y}, {at.x, at.y + arm}, {at.x - waist, at.y}};
        context.draw.AddConvexPolygon(params, across, faint);
        context.draw.AddConvexPolygon(params, up, faint);
    }
}

}  // namespace tumblewick
