// Template costs: reading a template once, and making copies of it, which happens for every
// marble a dispenser releases.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/TemplateParser.h"
#include "engine/scene/Engine.h"

namespace {

using engine::Component;
using engine::Vec2;

// Stand-ins with the field load of a marble's components.
struct Body : Component {
    // kMarble gives a value other than the default for each field here: mass 0.4 against 1,
    // gravityScale 1.2 against 1, angularDamping 0.1 against 0.05, bullet true against false.
    float mass = 1;
    float gravityScale = 1;
    float angularDamping = 0.05f;
    bool bullet = false;
};
struct Circle : Component {
    float radius = 0.5f;
    Vec2 offset;
    bool isTrigger = false;
};
struct Sprite : Component {
    std::string sprite;
    engine::Color color;
    int order = 0;
};
// Adds the costlier kinds of field, a list of strings and a reference to another component, to the
// plain numbers and flags above.
struct MarbleScript : Component {
    float pointCooldown = 0.1f;
    std::vector<std::string> enteredPieces;
    engine::Ref<Sprite> body;
    void FixedUpdate() override {}
};

const engine::ComponentRegistry& MarbleRegistry() {
    static engine::ComponentRegistry r;
    static const bool registered = [] {
        r.Register<Body>("Body")
            .Field("mass", &Body::mass)
            .Field("gravityScale", &Body::gravityScale)
            .Field("angularDamping", &Body::angularDamping)
            .Field("bullet", &Body::bullet);
        r.Register<Circle>("Circle")
            .Field("radius", &Circle::radius)
            .Field("offset", &Circle::offset)
            .Field("isTrigger", &Circle::isTrigger);
        r.Register<Sprite>("Sprite")
            .Field("sprite", &Sprite::sprite)
            .Field("color", &Sprite::color)
            .Field("order", &Sprite::order);
        r.Register<MarbleScript>("MarbleScript")
            .Field("pointCooldown", &MarbleScript::pointCooldown)
            .Field("enteredPieces", &MarbleScript::enteredPieces)
            .Field("body", &MarbleScript::body);
        return true;
    }();
    (void)registered;
    return r;
}

// The body entry fills a Ref<Sprite>, and the one Sprite in this template belongs to the same
// object.
constexpr const char* kMarble = R"({
  "name": "Marble", "tag": "ballTag", "layer": 8,
  "components": [
    { "type": "Body", "mass": 0.4, "gravityScale": 1.2, "angularDamping": 0.1, "bullet": true },
    { "type": "Circle", "radius": 0.24, "offset": [0, 0] },
    { "type": "Sprite", "sprite": "Marbles/Body", "color": [0.9, 0.3, 0.2], "order": 5 },
    { "type": "MarbleScript", "pointCooldown": 0.25, "enteredPieces": [], "body": "." }
  ]
})";

engine::Template MarbleTemplate() {
    auto parsed =
        engine::ParseTemplate(kMarble, {"Shared/Marble", "Marble.json"}, MarbleRegistry());
    // Ends the whole run, since dereferencing a failed parse below would be undefined.
    if (!parsed) std::abort();
    return std::move(*parsed);
}

void BM_ParseMarbleTemplate(benchmark::State& state) {
    for (auto _ : state) {
        // The first call in the process also pays for filling the registry; later ones find it
        // ready.
        auto parsed =
            engine::ParseTemplate(kMarble, {"Shared/Marble", "Marble.json"}, MarbleRegistry());
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_ParseMarbleTemplate);

// One marble copy: an object, four components, their fields and a reference, and Awake.
void BM_InstantiateMarble(benchmark::State& state) {
    // Parsed before the loop, so its cost stays out of the timing.
    const engine::Template marble = MarbleTemplate();
    engine::Engine e;
    constexpr int kBatch = 1000;
    std::vector<engine::GameObject*> made;
    made.reserve(kBatch);
    for (auto _ : state) {
        made.push_back(&engine::Instantiate(e, marble, {1, 2, 0}, 0));
        // The clear() below matters to this equality test: without it the size would pass 1000 and
        // never match again. After 2500 iterations, two batches have been cleared and 500 marbles
        // remain until e is destroyed.
        if (made.size() == kBatch) {
            // Clearing the batch is not what is measured.
            state.PauseTiming();
            for (auto* m : made) e.Destroy(*m);
            e.RunFrame(0);
            made.clear();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_InstantiateMarble);

}  // namespace
