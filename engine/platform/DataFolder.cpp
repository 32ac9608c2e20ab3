#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "engine/platform/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

/// Why the name may not be used, or nullopt when it may.
std::optional<std::string> Refusal(std::string_view name) {
    if (name.empty()) return "the name is empty";
    // The operating system would silently cut the name at the NUL.
    if (name.find('\0') != std::string_view::npos) return "the name contains a NUL character";
    const fs::path path(name);
    if (path.has_root_path()) return "absolute names are not allowed";
    for (const auto& part : path)
        if (part == "..") return "\"..\" is not allowed in names";
    return std::nullopt;
}

std::string Describe(std::string_view name, const fs::path& path) {
    return std::string(name) + " (" + path.string() + ")";
}

bool Fail(const std::string& what, const std::string& reason) {
    Log::Warning(what + ": " + reason);
    return false;
}

/// Writes all of text, retrying after signals and short writes; false leaves errno set.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

/// Writes text to a fresh or truncated file, synced to disk when sync is set; "" on success,
/// else the reason. The file is left in place either way.
std::string WriteFile(const fs::path& path, std::string_view text, bool sync) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return ErrnoText(errno);
    int error = 0;
    if (!WriteAll(fd, text) || (sync && ::fsync(fd) != 0)) error = errno;
    // Some file systems only report a failed write at close.
    if (::close(fd) != 0 && error == 0) error = errno;
    return error == 0 ? std::string() : ErrnoText(error);
}

}  // namespace

std::optional<fs::path> DataFolder::DefaultLocation() {
    // Relative values are invalid by the XDG rules and must be ignored, not resolved against
    // whatever the working directory happens to be.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "tumblewick";
    const char* home = std::getenv("HOME");
    if (home && fs::path(home).is_absolute()) return fs::path(home) / ".local/share/tumblewick";
    Log::Error(
        "Cannot find a data folder: neither XDG_DATA_HOME nor HOME is an absolute path; "
        "pass --data-dir");
    return std::nullopt;
}

DataFolder::DataFolder(fs::path root) : root_(std::move(root)) {}

std::optional<fs::path> DataFolder::Path(std::string_view name) const {
    if (auto reason = Refusal(name)) {
        Log::Error("Refused data file name \"" + std::string(name) + "\": " + *reason);
        return std::nullopt;
    }
    return root_ / fs::path(name);
}

bool DataFolder::EnsureCreated() const {
    std::error_code error;
    fs::create_directories(root_, error);
    if (error) return Fail("Cannot create the data folder " + root_.string(), error.message());
    return true;
}

std::optional<std::string> DataFolder::ReadText(std::string_view name) const {
    const auto path = Path(name);
    if (!path) return std::nullopt;
    const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        Fail("Cannot read " + Describe(name, *path), ErrnoText(error));
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) != 0) {
        if (got > 0) {
            text.append(buffer, static_cast<size_t>(got));
        } else if (errno != EINTR) {
            const int error = errno;
            ::close(fd);
            Fail("Cannot read " + Describe(name, *path), ErrnoText(error));
            return std::nullopt;
        }
    }
    ::close(fd);
    return text;
}

bool DataFolder::WriteText(std::string_view name, std::string_view text) const {
    const auto path = Path(name);
    if (!path || !EnsureCreated()) return false;
    if (auto reason = WriteFile(*path, text, false); !reason.empty())
        return Fail("Cannot write " + Describe(name, *path), reason);
    return true;
}

bool DataFolder::ReplaceAtomically(std::string_view name, std::string_view text) const {
    const auto path = Path(name);
    if (!path || !EnsureCreated()) return false;
    fs::path temporary = *path;
    temporary += ".tmp";
    if (auto reason = WriteFile(temporary, text, true); !reason.empty()) {
        // unlink never removes a folder, so one that happens to have the name is left alone.
        ::unlink(temporary.c_str());
        return Fail("Cannot write " + Describe(name, temporary), reason);
    }
    if (::rename(temporary.c_str(), path->c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Fail("Cannot replace " + Describe(name, *path), ErrnoText(error));
    }
    // The rename itself only survives a power cut once the folder's entry is on disk.
    const int folder = ::open(path->parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = folder >= 0 && ::fsync(folder) == 0;
    const int error = errno;
    if (folder >= 0) ::close(folder);
    if (!synced) Fail("Cannot sync the folder of " + Describe(name, *path), ErrnoText(error));
    return true;
}

bool DataFolder::Exists(std::string_view name) const {
    const auto path = Path(name);
    if (!path) return false;
    std::error_code error;
    const bool exists = fs::exists(*path, error);
    if (error) return Fail("Cannot look for " + Describe(name, *path), error.message());
    return exists;
}

bool DataFolder::Copy(std::string_view from, std::string_view to) const {
    const auto source = Path(from);
    const auto target = Path(to);
    if (!source || !target || !EnsureCreated()) return false;
    std::error_code error;
    fs::copy_file(*source, *target, fs::copy_options::overwrite_existing, error);
    if (error)
        return Fail("Cannot copy " + Describe(from, *source) + " to " + Describe(to, *target),
                    error.message());
    return true;
}

bool DataFolder::Delete(std::string_view name) const {
    const auto path = Path(name);
    if (!path) return false;
    std::error_code error;
    fs::remove(*path, error);
    if (error) return Fail("Cannot delete " + Describe(name, *path), error.message());
    return true;
}

bool DataFolder::CreateFolder(std::string_view name) const {
    const auto path = Path(name);
    if (!path || !EnsureCreated()) return false;
    std::error_code error;
    fs::create_directories(*path, error);
    if (error) return Fail("Cannot create the folder " + Describe(name, *path), error.message());
    return true;
}

}  // namespace engine
