#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Result.h"
#include "engine/resources/Template.h"
#include "engine/resources/TemplateParser.h"

namespace engine {

class Engine;
class GameObject;

/// Loads templates and scenes by content path ("Pieces/ID015_TubeWheelHolder4x2" is the file
/// content/Pieces/ID015_TubeWheelHolder4x2.json), checks them whole and keeps each one that
/// loaded for as long as it lives. Failures are returned, never thrown, and are not kept: a
/// fixed file loads on the next try.
class Resources {
public:
    /// The extension of template and scene files.
    static constexpr std::string_view kExtension = ".json";
    /// The folder of scene files below the content root.
    static constexpr std::string_view kSceneFolder = "Scenes";

    /// Resources under contentRoot, whose components come from registry.
    /// @warning The registry must outlive this and every template loaded through it.
    explicit Resources(std::filesystem::path contentRoot = TUMBLEWICK_CONTENT_DIR,
                       const ComponentRegistry& registry = ComponentRegistry::Default());

    /// The template at a content path (no extension). Fails, with the file, object, component
    /// and field named, on a missing or malformed file or anything the template format forbids;
    /// also when the path is empty, absolute or leaves the content folder.
    /// @warning The template lives as long as this Resources.
    Result<const Template*> Load(std::string_view path);
    /// Every template in a content folder ("Pieces/"), not its subfolders, sorted by name. Fails
    /// as a whole, naming the first file that does not load.
    Result<std::vector<const Template*>> LoadAll(std::string_view folder);
    /// The scene file kSceneFolder/<name>.json ("Final Scene").
    Result<const SceneTemplate*> LoadScene(std::string_view name);

    /// The content folder.
    const std::filesystem::path& contentRoot() const { return root_; }

private:
    Result<std::string> ReadText(const std::string& path, std::string& file) const;
    // The template files one load names with the "template" key, each read once for it. They
    // are not kept past the load, so a template fixed after a failed load is read afresh.
    using TemplateFiles = std::map<std::string, TemplateDocument, std::less<>>;
    TemplateLookup LookupIn(TemplateFiles& files) const;

    std::filesystem::path root_;
    const ComponentRegistry& registry_;
    std::map<std::string, Template, std::less<>> templates_;
    std::map<std::string, SceneTemplate, std::less<>> scenes_;
};

/// Builds the content scene of that name (kSceneFolder/<name>.json) into the engine's current
/// scene and returns its root objects; they have all awoken when it returns.
Result<std::vector<GameObject*>> LoadSceneFromContent(Engine& engine, Resources& resources,
                                                      const std::string& name);
/// Lets the engine load content scenes by name: scenes without a registered builder are read
/// from content through resources; a scene that fails to load is logged.
/// @warning resources must outlive the engine's scene loads.
void UseContentScenes(Engine& engine, Resources& resources);

}  // namespace engine
