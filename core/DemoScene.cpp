#include "core/DemoScene.h"

#include <vector>

#include "core/DemoField.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"

namespace tumblewick {

namespace {

constexpr int kDemoMarbles = 400;

// Keeps the demo's marbles pouring: the ones that fell out at the bottom come back at the top.
class MarbleRecycler : public engine::Component {
public:
    MarbleRecycler(MarbleField field, std::vector<engine::Rigidbody2D*> marbles)
        : field_(std::move(field)), marbles_(std::move(marbles)) {}

    // The round advances on each step, whether or not a marble fell, so a marble that falls out
    // again later usually comes back at a different place.
    void FixedUpdate() override { RecycleFallenMarbles(field_, marbles_, round_++); }

private:
    MarbleField field_;
    std::vector<engine::Rigidbody2D*> marbles_;  // the field's own, destroyed with the scene
    int round_ = 0;
};

void BuildDemo(engine::Engine& engine) {
    MarbleField field = MakeMarbleField(kDemoMarbles);
    std::vector<engine::Rigidbody2D*> marbles = BuildMarbleField(engine, field);
    engine::GameObject& camera = engine.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.SetLocalPosition({0, field.bottom / 2, -10});
    camera.AddComponent<MarbleRecycler>(std::move(field), std::move(marbles));
}

}  // namespace

void RegisterDemoScene(engine::Engine& engine) {
    engine.RegisterScene(kDemoSceneName, BuildDemo);
}

}  // namespace tumblewick
