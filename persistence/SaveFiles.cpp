/*
 * Stores each save slot as a file in one folder so that an interrupted write cannot leave a
 * half-written slot. Writes and copies both go through one routine: the text goes to a temporary
 * file, is synced, and is renamed over the slot, after which the folder is synced. Slot names
 * become paths through the data folder, which may refuse a name, so each operation handles a
 * missing path first. Expected failures are returned as a reason, an empty optional or false. The
 * optional fault and event hooks are called from inside the write routine.
 */
#include "persistence/SaveFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <system_error>

#include "engine/platform/Log.h"

namespace tumblewick {

namespace {

constexpr const char* kExtension = ".json";
constexpr const char* kTemporary = ".tmp";

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

std::string FileOf(std::string_view slot, const char* extension = kExtension) {
    return std::string(slot) + extension;
}

// "" on success, else the reason; the file is left in place either way. created runs once the
// file is open.
std::string WriteSynced(const std::filesystem::path& path, std::string_view text,
                        const std::function<void()>& created) {
    // O_TRUNC empties a temporary file left over from an interrupted write, so its old bytes
    // cannot trail the new text.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return ErrnoText(errno);
    created();
    int error = 0;
    // write may take only part of the text, so the loop drops what was taken and goes on with the
    // rest. An interrupted call (EINTR) is simply tried again.
    while (!text.empty() && error == 0) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno != EINTR) error = errno;
        if (written > 0) text.remove_prefix(static_cast<size_t>(written));
    }
    // The first error is the one reported, so the later steps do not overwrite it.
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    // Some file systems only report a failed write at close.
    if (::close(fd) != 0 && error == 0) error = errno;
    return error == 0 ? std::string() : ErrnoText(error);
}

}  // namespace

SaveFiles::SaveFiles(engine::DataFolder folder) : folder_(std::move(folder)) {}

std::string SaveFiles::Write(std::string_view slot, std::string_view text) const {
    return WriteDurably(std::string(slot), text);
}

std::string SaveFiles::WriteDurably(const std::string& slot, std::string_view text) const {
    const auto temporary = folder_.Path(FileOf(slot, kTemporary));
    const auto target = folder_.Path(FileOf(slot));
    if (!temporary || !target) return "the slot name \"" + slot + "\" is not allowed";
    std::error_code ignored;
    if (!std::filesystem::is_directory(folder_.Root(), ignored)) {
        engine::Log::Info("No save directory. Creating.");
        if (!folder_.EnsureCreated()) return "cannot create the folder " + folder_.Root().string();
    }
    // Asked once the folder exists but before the temporary file is opened, so a simulated failure
    // leaves no file behind.
    if (fault_)
        if (std::string reason = fault_(FileOf(slot, kTemporary)); !reason.empty()) return reason;
    auto told = [this](FileEvent event, const std::string& file) {
        if (events_) events_(event, file);
    };
    const std::string temporaryName = FileOf(slot, kTemporary);
    // The first event fires while the temporary file is still empty. The next one, after this
    // call, fires when its text is synced and closed but the slot still has its old file.
    if (std::string reason = WriteSynced(*temporary, text,
                                         [&] { told(FileEvent::TemporaryCreated, temporaryName); });
        !reason.empty()) {
        ::unlink(temporary->c_str());
        return "cannot write " + temporaryName + ": " + reason;
    }
    told(FileEvent::TemporaryClosed, temporaryName);
    // The rename swaps the file in one step, so a reader finds the old text or the new one. The
    // text has to be synced before this, or a power cut could leave the new name on incomplete
    // data.
    if (::rename(temporary->c_str(), target->c_str()) != 0) {
        // Kept before unlink, which may change errno.
        const int error = errno;
        ::unlink(temporary->c_str());
        return "cannot replace " + FileOf(slot) + ": " + ErrnoText(error);
    }
    told(FileEvent::Renamed, FileOf(slot));
    // The rename only survives a power cut once the folder's entry is on disk; the new text is
    // in place either way, so a failure here is only worth a line in the log.
    const int dir = ::open(folder_.Root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || ::fsync(dir) != 0)
        engine::Log::Warning("Cannot sync the save folder after writing " + FileOf(slot) + ": " +
                             ErrnoText(errno));
    if (dir >= 0) ::close(dir);
    return {};
}

// A missing source leaves the target slot as it was. The source is read completely before the
// target is written, so a failed read does not touch the target either.
std::string SaveFiles::CopyIfExists(std::string_view from, std::string_view to) const {
    if (!Exists(from)) return {};
    std::string error;
    std::optional<std::string> text = Read(from, &error);
    if (!text) return error;
    return WriteDurably(std::string(to), *text);
}

// Links are followed, so a link to a regular file counts, while a folder at the path does not.
bool SaveFiles::Exists(std::string_view slot) const {
    const auto path = folder_.Path(FileOf(slot));
    std::error_code ignored;
    return path && std::filesystem::is_regular_file(*path, ignored);
}

// symlink_status does not follow links, so even a link whose target is gone counts as present.
// KeepAside relies on this to find a name that is really free.
bool SaveFiles::Present(std::string_view slot) const {
    const auto path = folder_.Path(FileOf(slot));
    std::error_code ignored;
    return path && std::filesystem::symlink_status(*path, ignored).type() !=
                       std::filesystem::file_type::not_found;
}

std::optional<std::string> SaveFiles::Read(std::string_view slot, std::string* error) const {
    const auto path = folder_.Path(FileOf(slot));
    if (!path) {
        if (error) *error = "the slot name \"" + std::string(slot) + "\" is not allowed";
        return std::nullopt;
    }
    const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = "cannot read " + FileOf(slot) + ": " + ErrnoText(errno);
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        // A result of 0 is the end of the file. Any error but EINTR discards what was read so far,
        // so callers never get part of a text.
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got > 0) {
            text.append(buffer, static_cast<size_t>(got));
        } else if (errno != EINTR) {
            if (error) *error = "cannot read " + FileOf(slot) + ": " + ErrnoText(errno);
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return text;
}

std::optional<std::string> SaveFiles::KeepAside(std::string_view slot, int64_t stamp) const {
    const auto from = folder_.Path(FileOf(slot));
    if (!from) return std::nullopt;
    std::string aside = std::string(slot) + "-broken-" + std::to_string(stamp);
    // rename would silently replace an existing file, so a free name is looked for first. With
    // stamp 500, "ManualSave00" becomes "ManualSave00-broken-500", then
    // "ManualSave00-broken-500-2", then "-3" and so on.
    for (int n = 2; Present(aside); ++n)
        aside = std::string(slot) + "-broken-" + std::to_string(stamp) + "-" + std::to_string(n);
    const auto to = folder_.Path(FileOf(aside));
    if (!to || ::rename(from->c_str(), to->c_str()) != 0) {
        engine::Log::Error("Cannot keep the damaged save " + FileOf(slot) +
                           " aside: " + ErrnoText(errno));
        return std::nullopt;
    }
    return aside;
}

bool SaveFiles::Delete(std::string_view slot) const {
    const auto path = folder_.Path(FileOf(slot));
    std::error_code error;
    // remove reports a file that was not there as false without setting an error.
    return path && std::filesystem::remove(*path, error) && !error;
}

}  // namespace tumblewick
