// The game's scenes name templates for their repeated controls. What they build must stay what
// the scenes built when every control was written out in full: the digests below were taken
// from the scene files of commit fd820f6, the last before templates, less the four references
// the components no longer have (the wallet's upgrade panel, two help-text launchers, a motor
// toggle's controller). A failure writes the dump of the subtree; the same test run over
// those files gives the dump to compare it with.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "services/GameContent.h"

namespace {

using engine::Component;
using engine::GameObject;

std::string Floats(engine::Vec3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "[%.9g, %.9g, %.9g]", v.x, v.y, v.z);
    return text;
}

// Every object of a tree, one line each, with every field its components hold that differs
// from a new component of the type: the fields a scene sets, not the defaults, so a field
// added to a component type later does not change what a scene builds.
class TreeDump {
public:
    TreeDump(const engine::ComponentRegistry& registry, GameObject& scratch)
        : registry_(registry), scratch_(scratch) {}

    void Object(const GameObject& o, const GameObject& root, const std::string& path,
                std::string& out) {
        out += path + ": active " + (o.activeSelf() ? "1" : "0") + ", tag \"" + o.tag() +
               "\", layer " + std::to_string(o.layer()) + ", at " + Floats(o.localPosition()) +
               ", turned " + Floats(o.localEulerAngles()) + ", scaled " + Floats(o.localScale()) +
               "\n";
        for (const auto& c : o.components()) Fields(*c, root, out);
        for (const GameObject* child : o.children())
            Object(*child, root, path + "/" + child->name(), out);
    }

private:
    void Fields(const Component& c, const GameObject& root, std::string& out) {
        const engine::ComponentType* type = registry_.Find(c.typeName());
        ASSERT_NE(type, nullptr) << c.typeName();
        out += "  " + c.typeName() + (c.enabled() ? "" : " (off)") + "\n";
        const Component& fresh = type->AddTo(scratch_);
        for (const engine::FieldInfo& field : type->fields) {
            const engine::OrderedJson value = field.read(c, root);
            if (value != field.read(fresh, scratch_))
                out += "    " + field.name + " = " + value.dump() + "\n";
        }
    }

    const engine::ComponentRegistry& registry_;
    GameObject& scratch_;
};

uint64_t Fnv1a(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

struct Expected {
    std::string scene;
    std::string subtree;  // "Game/UI Canvas": a root object, or a child of one
    size_t lines;
    uint64_t digest;
};

void PrintTo(const Expected& e, std::ostream* out) {
    *out << e.scene << ": " << e.subtree;
}

class SceneAsBefore : public testing::TestWithParam<Expected> {};

TEST_P(SceneAsBefore, BuildsTheSameObjectsAndFields) {
    const Expected& expected = GetParam();
    engine::Engine e;
    engine::Resources& resources = e.Service<tumblewick::GameContent>().resources();
    auto scene = resources.LoadScene(expected.scene);
    ASSERT_TRUE(scene.ok()) << scene.error();
    // Built under an inactive holder, so nothing awakens: the dump is what the file sets.
    GameObject& holder = e.CreateObject("Holder");
    holder.SetActive(false);
    GameObject& scratch = e.CreateObject("Scratch", &holder);
    TreeDump dump(tumblewick::GameComponentRegistry(), scratch);
    const size_t slash = expected.subtree.find('/');
    const std::string rootName = expected.subtree.substr(0, slash);
    const GameObject* root = nullptr;
    for (const engine::Template& tree : (*scene)->roots) {
        GameObject& copy = engine::Instantiate(e, tree, &holder);
        if (tree.name() == rootName) root = &copy;
    }
    const GameObject* subtree = root && slash != std::string::npos
                                    ? root->FindChild(expected.subtree.substr(slash + 1))
                                    : root;
    ASSERT_NE(subtree, nullptr) << "no object " << expected.subtree;

    std::string text;
    dump.Object(*subtree, *root, expected.subtree, text);
    const size_t lines = std::count(text.begin(), text.end(), '\n');
    const uint64_t digest = Fnv1a(text);
    if (lines != expected.lines || digest != expected.digest) {
        const std::string file = testing::TempDir() + "scene-dump.txt";
        std::ofstream(file) << text;
        ADD_FAILURE() << expected.subtree << " of \"" << expected.scene
                      << "\" differs from before: " << lines << " lines, digest 0x" << std::hex
                      << digest << "; its dump is in " << file;
    }
}

const std::vector<Expected> kScenesBefore = {
    {"Final Scene", "Game/Main Camera", 99, 0x2dc3da76f93ea503ull},
    {"Final Scene", "Game/Scripts", 36, 0x81f03c5ab738555full},
    {"Final Scene", "Game/Shop Builder", 21, 0xbbb90ab2fae9dca0ull},
    {"Final Scene", "Game/UI Canvas", 3432, 0x81ca22ec36c5d3edull},
    {"Final Scene", "Game/Loading Canvas", 55, 0xf60cdeaa798eef3cull},
    {"Final Scene", "Game/Piece Preview Camera", 4, 0x23e489681bbaf5ffull},
    {"Final Scene", "Game/Piece Spawner", 2, 0xbb305d7e417925fcull},
    {"Final Scene", "Game/OutOfBounds", 4, 0x81c3dd8bff789ec4ull},
    {"Final Scene", "CrossScene", 2, 0x18184c594afb420aull},
    {"Title", "Game/Main Camera", 4, 0x281be17b1e92932cull},
    {"Title", "Game/Title Screen", 3, 0xd3f3556b44519f82ull},
    {"Title", "Game/Title Canvas", 185, 0x84027caf64dda740ull},
};

INSTANTIATE_TEST_SUITE_P(Scenes, SceneAsBefore, testing::ValuesIn(kScenesBefore),
                         [](const auto& info) {
                             std::string name = info.param.scene + "_" + info.param.subtree;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
