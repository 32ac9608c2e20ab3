#pragma once

#include <string>
#include <vector>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateParser.h"
#include "engine/scene/Engine.h"

namespace restest {

using engine::Color;
using engine::Component;
using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;

/// Where the fixture templates live (tests/engine/resources/data).
inline const char* kDataDir = TW_RESOURCES_TEST_DATA;

enum class Mood { Calm, Grumpy, Excited };

/// A target for component references.
class Marker : public Component {
public:
    int id = 0;
};

/// A second marker type, to tell component references by type.
class OtherMarker : public Component {};

/// Carries one field of every supported kind, set directly.
class Everything : public Component {
public:
    bool flag = false;
    int count = 0;
    int64_t big = 0;
    float ratio = 0;
    double total = 0;
    std::string label;
    Vec2 size;
    Vec3 offset;
    Color tint;
    Mood mood = Mood::Calm;
    std::vector<int> counts;
    std::vector<Vec2> points;
    std::vector<std::string> words;
    std::vector<Mood> moods;
    Ref<GameObject> target;
    Ref<Marker> marker;
    Ref<Component> anyComponent;
    std::vector<Ref<GameObject>> targets;
};

/// A field behind a setter that reacts (counts its calls), as colliders rebuild their shapes.
class Reacting : public Component {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points) {
        points_ = std::move(points);
        ++setCalls;
    }
    int setCalls = 0;

private:
    std::vector<Vec2> points_{{-1, 0}, {1, 0}};
};

/// Notes, in a journal, what it saw of its tree when it awoke.
class AwakeProbe : public Component {
public:
    void Awake() override;
    void Start() override { ++starts; }

    std::string label;
    int starts = 0;
    static std::vector<std::string>* journal;
};

/// Number of objects in the tree under (and including) o.
inline int TreeSize(const GameObject& o) {
    int n = 1;
    for (const GameObject* child : o.children()) n += TreeSize(*child);
    return n;
}

inline void AwakeProbe::Awake() {
    // What a component may rely on: the whole copy is there, every field of every component set.
    const GameObject& root = gameObject().root();
    const Everything* everything = root.GetComponent<Everything>();
    std::string seen = label + ": tree " + std::to_string(TreeSize(root));
    if (everything) seen += everything->target ? ", target set" : ", target unset";
    seen += ", roots " + std::to_string(engine().Roots().size());
    if (journal) journal->push_back(seen);
}

inline std::vector<std::string>* AwakeProbe::journal = nullptr;

/// A registry with the test types above.
inline const engine::ComponentRegistry& TestRegistry() {
    static engine::ComponentRegistry r;
    static const bool registered = [] {
        r.RegisterEnum<Mood>(
            {{"Calm", Mood::Calm}, {"Grumpy", Mood::Grumpy}, {"Excited", Mood::Excited}});
        r.Register<Marker>("Marker").Field("id", &Marker::id);
        r.Register<OtherMarker>("OtherMarker");
        r.Register<Everything>("Everything")
            .Field("flag", &Everything::flag)
            .Field("count", &Everything::count)
            .Field("big", &Everything::big)
            .Field("ratio", &Everything::ratio)
            .Field("total", &Everything::total)
            .Field("label", &Everything::label)
            .Field("size", &Everything::size)
            .Field("offset", &Everything::offset)
            .Field("tint", &Everything::tint)
            .Field("mood", &Everything::mood)
            .Field("counts", &Everything::counts)
            .Field("points", &Everything::points)
            .Field("words", &Everything::words)
            .Field("moods", &Everything::moods)
            .Field("target", &Everything::target)
            .Field("marker", &Everything::marker)
            .Field("anyComponent", &Everything::anyComponent)
            .Field("targets", &Everything::targets);
        r.Register<Reacting>("Reacting")
            .Property("points", &Reacting::points, &Reacting::SetPoints);
        r.Register<AwakeProbe>("AwakeProbe").Field("label", &AwakeProbe::label);
        return true;
    }();
    (void)registered;
    return r;
}

/// Parses a template text as if it were the file Pieces/<name>.json.
inline engine::Result<engine::Template> ParseText(const std::string& text,
                                                  const std::string& name = "Thing") {
    return engine::ParseTemplate(text, {"Pieces/" + name, "Pieces/" + name + ".json"},
                                 TestRegistry());
}

}  // namespace restest
