#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The game's persistent data folder (saves, settings, the log), addressed by relative names.
/// Nothing here throws: failures return false or nullopt and are logged with the reason.
/// Names are relative paths with "/" between folders; absolute names and names with ".."
/// components are refused, so nothing is ever touched outside the folder.
class DataFolder {
public:
    /// $XDG_DATA_HOME/tumblewick, else $HOME/.local/share/tumblewick; nullopt (logged) when
    /// neither variable holds an absolute path.
    static std::optional<std::filesystem::path> DefaultLocation();

    /// A folder at root; it is created, with its parents, by the first operation that writes.
    explicit DataFolder(std::filesystem::path root);

    /// The folder itself.
    const std::filesystem::path& Root() const { return root_; }
    /// The full path of name; nullopt (logged) when the name is refused.
    std::optional<std::filesystem::path> Path(std::string_view name) const;
    /// Creates the folder itself if it does not exist yet; false when that fails.
    bool EnsureCreated() const;

    /// The whole file as text; nullopt when it is missing or unreadable.
    std::optional<std::string> ReadText(std::string_view name) const;
    /// Replaces the file's text in place. A crash midway can leave it cut short: files that
    /// must survive use ReplaceAtomically.
    bool WriteText(std::string_view name, std::string_view text) const;
    /// Writes "<name>.tmp", syncs it to disk and renames it over name, then syncs the folder.
    /// On false the previous file is intact and the temporary is gone. A failure to sync the
    /// folder after the rename is only logged: the new text is already in place.
    bool ReplaceAtomically(std::string_view name, std::string_view text) const;
    /// True when a file or folder with this name exists.
    bool Exists(std::string_view name) const;
    /// Copies the file from to the file to, overwriting it.
    bool Copy(std::string_view from, std::string_view to) const;
    /// Removes the file (or empty folder); true also when there was nothing to remove.
    bool Delete(std::string_view name) const;
    /// Creates the folder name and any missing parents; true also when it already exists.
    bool CreateFolder(std::string_view name) const;

private:
    std::filesystem::path root_;
};

}  // namespace engine
