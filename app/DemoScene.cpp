/*
 * Builds a scene of 400 marbles that pour over the chevron field without end. RegisterDemoScene
 * hands BuildDemo to the engine under the scene's name; when it runs, BuildDemo makes the field
 * and its bodies, DressField adds what is drawn, and a camera is fitted to the field's bounds. The
 * field and the body list then move into a MarbleRecycler on the camera object, which returns
 * fallen marbles on each fixed step.
 */
#include "app/DemoScene.h"

#include <cmath>
#include <vector>

#include "app/DemoField.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Color.h"
#include "engine/scene/Engine.h"

namespace tumblewick {

namespace {

constexpr int kDemoMarbles = 400;

// Keeps the demo's marbles pouring: the ones that fell out at the bottom come back at the top.
class MarbleRecycler : public engine::Component {
public:
    MarbleRecycler(MarbleField field, std::vector<engine::Rigidbody2D*> marbles)
        : field_(std::move(field)), marbles_(std::move(marbles)) {}

    // The round grows on each fixed step, fallen marbles or not, so the same marble comes back at
    // a different place from one fall to the next.
    void FixedUpdate() override { RecycleFallenMarbles(field_, marbles_, round_++); }

private:
    MarbleField field_;
    std::vector<engine::Rigidbody2D*> marbles_;  // the field's own, destroyed with the scene
    int round_ = 0;
};

// Draws the field's edges as soft rounded bars and the marbles as bright discs with eyes.
void DressField(engine::Engine& engine, const std::vector<engine::Rigidbody2D*>& marbles) {
    const engine::Color track{0.93f, 0.80f, 0.55f, 1};
    // Needs BuildMarbleField to have run first: its root object is found by name, and the side
    // walls are among the children, so they get bars too.
    for (engine::GameObject* chevron : engine.Find("Field")->children()) {
        const auto& points = chevron->GetComponent<engine::EdgeCollider2D>()->points();
        std::vector<engine::Vec3> line(points.begin(), points.end());
        auto& bar = chevron->AddComponent<engine::LineRenderer>();
        // The collider's points are relative to the chevron's object, so the line must be read in
        // local space too.
        bar.SetUseWorldSpace(false);
        bar.SetPositions(line);
        bar.SetWidth(0.18f);
        bar.color = track;
    }
    const float diameter = 2 * MarbleField::kMarbleRadius;
    for (size_t i = 0; i < marbles.size(); ++i) {
        engine::GameObject& marble = marbles[i]->gameObject();
        // The hue wraps round: marble 14 has 0.98, marble 15 has 0.05.
        float hue = std::fmod(0.07f * static_cast<float>(i), 1.0f);
        marble.AddComponent<engine::SpriteRenderer>(engine::Sprite::Disc(diameter)).color =
            engine::HsvToRgb({hue, 0.65f, 0.95f});
        engine::GameObject& face = engine.CreateObject("Face", &marble);
        auto& eyes =
            face.AddComponent<engine::SpriteRenderer>(engine::Sprite::Eyes({diameter, diameter}));
        eyes.color = {0.16f, 0.10f, 0.24f, 1};
        eyes.sortingOrder = 1;
    }
}

void BuildDemo(engine::Engine& engine) {
    MarbleField field = MakeMarbleField(kDemoMarbles);
    std::vector<engine::Rigidbody2D*> marbles = BuildMarbleField(engine, field);
    DressField(engine, marbles);
    engine::GameObject& camera = engine.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.SetLocalPosition({0, (field.top + field.bottom) / 2, -10});
    auto& view = camera.AddComponent<engine::Camera>();
    // With top 0 and bottom -47 the camera sits at y -23.5 with a size of 26.5, half the field's
    // height plus a margin of 3.
    view.orthographicSize = (field.top - field.bottom) / 2 + 3;
    view.backgroundColor = {0.13f, 0.16f, 0.27f, 1};
    // Comes last because the moves empty both locals, and the camera set-up above still reads the
    // field.
    camera.AddComponent<MarbleRecycler>(std::move(field), std::move(marbles));
}

}  // namespace

void RegisterDemoScene(engine::Engine& engine) {
    engine.RegisterScene(kDemoSceneName, BuildDemo);
}

}  // namespace tumblewick
