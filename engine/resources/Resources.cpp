/*
 * Turns content paths into parsed templates and scenes, and keeps every one that parsed in a map
 * under its normalized path. A load normalizes the path, looks in the map, and only on a miss
 * reads the file and hands its text to the parser. Files named by a "template" key go through a
 * second, short-lived map that lasts for one load. The engine reaches scenes through the finder
 * installed at the end, which loads the file first and returns the builder after.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/platform/Log.h"
#include "engine/resources/TemplateParser.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {

// The path in the one form the cache keys on; fails for paths that could leave the content.
Result<std::string> ContentPath(std::string_view path) {
    // Different spellings must give one key, or a file would be loaded twice: "Pieces//Bumper/"
    // and "Pieces/./Bumper" both become "Pieces/Bumper". This works on the text alone and does not
    // look at the disk.
    std::string normal = std::filesystem::path(path).lexically_normal().generic_string();
    while (normal.ends_with('/')) normal.pop_back();
    // After normalizing, a ".." that climbs out can only stand at the front ("a/../../b" becomes
    // "../b"), so testing the start is enough.
    const bool escapes = normal == ".." || normal.starts_with("../");
    if (path.empty() || normal.empty() || normal == "." || escapes || normal.starts_with('/'))
        return Failure{"bad content path \"" + std::string(path) +
                       "\": expected a path inside the content folder, such as \"Pieces/Bumper\""};
    return normal;
}

}  // namespace

Resources::Resources(std::filesystem::path contentRoot, const ComponentRegistry& registry)
    : root_(std::move(contentRoot)), registry_(registry) {}

Result<std::string> Resources::ReadText(const std::string& path, std::string& file) const {
    // The extension is appended as text, so a dot in the name survives: "Bumper.v2" reads
    // "Bumper.v2.json".
    const std::filesystem::path full = root_ / (path + std::string(kExtension));
    file = full.string();
    std::error_code error;
    if (!std::filesystem::is_regular_file(full, error)) return Failure{file + ": no such file"};
    std::ifstream in(full, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file passes this test, because inserting nothing sets the fail bit of text and not
    // of in; the parser then gets an empty string.
    if (!in) return Failure{file + ": cannot be read"};
    return text.str();
}

TemplateLookup Resources::LookupIn(TemplateFiles& files) const {
    // The lookup refers to files and this Resources, so it must not be used after either is gone.
    return [this, &files](std::string_view path) -> Result<const TemplateDocument*> {
        auto key = ContentPath(path);
        if (!key) return Failure{key.error()};
        if (auto it = files.find(*key); it != files.end()) return &it->second;
        TemplateDocument document{{*key, {}}, {}};
        auto text = ReadText(*key, document.source.file);
        if (!text) return Failure{text.error()};
        std::string error;
        if (!ParseJson(*text, document.json, error))
            return Failure{document.source.file + ": " + error};
        // Map nodes do not move, so pointers handed out earlier hold while nested templates add
        // more documents.
        return &files.emplace(*key, std::move(document)).first->second;
    };
}

Result<const Template*> Resources::Load(std::string_view path) {
    auto key = ContentPath(path);
    if (!key) return Failure{key.error()};
    if (auto it = templates_.find(*key); it != templates_.end()) return &it->second;
    std::string file;
    auto text = ReadText(*key, file);
    if (!text) return Failure{text.error()};
    // Must live through the parse, since the parser keeps pointers into these documents.
    TemplateFiles used;
    auto parsed = ParseTemplate(*text, {*key, file}, registry_, LookupIn(used));
    if (!parsed) return Failure{parsed.error()};
    return &templates_.emplace(*key, std::move(*parsed)).first->second;
}

Result<std::vector<const Template*>> Resources::LoadAll(std::string_view folder) {
    auto key = ContentPath(folder);
    if (!key) return Failure{key.error()};
    const std::filesystem::path dir = root_ / *key;
    std::error_code error;
    std::vector<std::string> names;
    // A failed step ends the loop with error set, reported below; a failed file check only skips
    // that entry.
    for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end;
         it.increment(error))
        if (std::error_code unused;
            it->path().extension() == kExtension && it->is_regular_file(unused))
            names.push_back(it->path().stem().string());
    if (error) return Failure{dir.string() + ": no such folder (" + error.message() + ")"};
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    std::vector<const Template*> templates;
    templates.reserve(names.size());
    for (const std::string& name : names) {
        auto loaded = Load(*key + "/" + name);
        if (!loaded) return Failure{loaded.error()};
        templates.push_back(*loaded);
    }
    return templates;
}

Result<const SceneTemplate*> Resources::LoadScene(std::string_view name) {
    // Checked before the folder is prepended, because "Scenes/../Pieces/Bumper" would normalize to
    // "Pieces/Bumper" and pass as a content path.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos)
        return Failure{"bad scene name \"" + std::string(name) + "\""};
    auto key = ContentPath(std::string(kSceneFolder) + "/" + std::string(name));
    if (!key) return Failure{key.error()};
    if (auto it = scenes_.find(*key); it != scenes_.end()) return &it->second;
    std::string file;
    auto text = ReadText(*key, file);
    if (!text) return Failure{text.error()};
    TemplateFiles used;
    auto parsed = ParseScene(*text, {*key, file}, registry_, LookupIn(used));
    if (!parsed) return Failure{parsed.error()};
    return &scenes_.emplace(*key, std::move(*parsed)).first->second;
}

Result<std::vector<GameObject*>> LoadSceneFromContent(Engine& engine, Resources& resources,
                                                      const std::string& name) {
    auto scene = resources.LoadScene(name);
    if (!scene) return Failure{scene.error()};
    return InstantiateScene(engine, **scene);
}

void UseContentScenes(Engine& engine, Resources& resources) {
    // The scene file is read and checked before the current scene is touched, so a broken or
    // missing file leaves the game where it was.
    engine.SetSceneFinder([&resources](const std::string& name) -> Engine::SceneBuilder {
        auto scene = resources.LoadScene(name);
        if (!scene) {
            Log::Error("Scene \"" + name + "\" not loaded: " + scene.error());
            return {};
        }
        // Points into the scene map, so the builder may run later, as long as resources lives.
        const SceneTemplate* loaded = *scene;
        return [loaded](Engine& e) { InstantiateScene(e, *loaded); };
    });
}

}  // namespace engine
