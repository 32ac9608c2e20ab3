#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/DataFolder.h"

namespace tumblewick {

/// The save files of one folder, by slot name without extension ("ManualSave00" is
/// "ManualSave00.json"). Every write goes to slot + ".tmp", is synced to disk, renamed over
/// slot + ".json" and the folder synced: killed at any moment, a slot holds either its old text
/// or the new one. Safe to use from one thread other than the one that made it.
class SaveFiles {
public:
    /// A simulated failure for a file about to be written: the reason, or "" to let it through.
    using WriteFault = std::function<std::string(std::string_view fileName)>;
    /// The steps of a write that crash trials stop the game at.
    enum class FileEvent { TemporaryCreated, TemporaryClosed, Renamed };
    /// Called at each step of every write, with the file it concerns.
    using FileEventHook = std::function<void(FileEvent event, std::string_view fileName)>;

    /// The files in folder.
    explicit SaveFiles(engine::DataFolder folder);

    /// Writes text into the slot; "" on success, else the reason, with the slot's old file
    /// intact. A missing folder is logged ("No save directory. Creating.") and created.
    std::string Write(std::string_view slot, std::string_view text) const;
    /// Copies slot from over slot to in the same crash-safe way; "" also when from is missing.
    std::string CopyIfExists(std::string_view from, std::string_view to) const;
    /// Whether the slot's file exists.
    bool Exists(std::string_view slot) const;
    /// Whether anything is at the slot's path: its file, or a folder or anything else that
    /// stands in its way.
    bool Present(std::string_view slot) const;
    /// The slot's whole text; nullopt with *error set when it cannot be read.
    std::optional<std::string> Read(std::string_view slot, std::string* error = nullptr) const;
    /// Renames the slot's file to slot + "-broken-" + stamp (+ a count if taken) + ".json" in the
    /// same folder; the new slot name, or nullopt (logged) when the rename failed.
    std::optional<std::string> KeepAside(std::string_view slot, int64_t stamp) const;
    /// Deletes the slot's file; false when there was none or it could not be removed.
    bool Delete(std::string_view slot) const;

    /// Makes writes fail on demand (tests of a full or read-only disk); nullptr for none.
    /// @warning Set it only while no write is under way.
    void SetWriteFault(WriteFault fault) { fault_ = std::move(fault); }

    /// Calls hook at every step of every write (crash trials); nullptr for none.
    /// @warning Set it only while no write is under way.
    void SetFileEventHook(FileEventHook hook) { events_ = std::move(hook); }

    /// The folder.
    const engine::DataFolder& folder() const { return folder_; }

private:
    std::string WriteDurably(const std::string& slot, std::string_view text) const;

    engine::DataFolder folder_;
    WriteFault fault_;
    FileEventHook events_;
};

}  // namespace tumblewick
