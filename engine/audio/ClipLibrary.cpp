/*
 * Resolves content paths to loaded clips and remembers every answer, null included. Get consults
 * the map first and calls Find only for a path without an entry; Find checks the path, tries the
 * extensions in order and loads the first file that exists.
 */
#include "engine/audio/ClipLibrary.h"

#include <system_error>
#include <utility>

#include "engine/platform/Log.h"

namespace engine {

ClipLibrary::ClipLibrary(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}

AudioClipPtr ClipLibrary::Get(std::string_view path) {
    std::string key(path);
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;
    AudioClipPtr clip = Find(path);
    // The key is the path as given, not normalised, so "SFX/blip" and "SFX/./blip" take two
    // entries and two searches.
    clips_.emplace(std::move(key), clip);
    return clip;
}

AudioClipPtr ClipLibrary::Find(std::string_view path) const {
    const std::filesystem::path relative = std::filesystem::path(path).lexically_normal();
    // Normalising moves any surplus ".." to the front ("a/../../b" becomes "../b"), so testing the
    // first element is enough.
    const bool escapes = !relative.empty() && *relative.begin() == "..";
    if (path.empty() || relative.is_absolute() || escapes) {
        Log::Warning("Bad sound path '" + std::string(path) +
                     "': expected a path inside the content folder, such as \"SFX/blip\"");
        return nullptr;
    }
    for (std::string_view extension : kExtensions) {
        std::filesystem::path file = root_ / relative;
        // Appends to the name instead of replacing an extension: "v1.2" becomes "v1.2.ogg", not
        // "v1.ogg".
        file += extension;
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) return AudioClip::Load(file);
    }
    Log::Warning("No sound '" + std::string(path) + "' in " + root_.string() +
                 " (looked for .ogg, .wav and .flac)");
    return nullptr;
}

}  // namespace engine
