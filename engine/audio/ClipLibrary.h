#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/AudioClip.h"

namespace engine {

/// Finds sound clips by content path ("SFX/blip" is content/SFX/blip.ogg, .wav or .flac, tried in
/// that order) and keeps each one loaded for as long as the library lives.
class ClipLibrary {
public:
    /// File extensions tried for a content path, in order.
    static constexpr std::string_view kExtensions[] = {".ogg", ".wav", ".flac"};

    /// A library over the content folder root.
    explicit ClipLibrary(std::filesystem::path contentRoot = TUMBLEWICK_CONTENT_DIR);

    /// The clip at a content path, loaded on first use; none (logged once) when no file exists
    /// for it, it cannot be decoded, or the path is empty, absolute or leaves the content folder.
    /// A failed path stays failed: asking again neither touches the disk nor logs.
    AudioClipPtr Get(std::string_view path);
    /// Forgets every clip, so the next Get reads the files again (voices keep theirs playing).
    void Clear() { clips_.clear(); }
    /// Number of paths asked for so far, failed ones included.
    size_t Size() const { return clips_.size(); }

private:
    AudioClipPtr Find(std::string_view path) const;

    std::filesystem::path root_;
    std::unordered_map<std::string, AudioClipPtr> clips_;
};

}  // namespace engine
