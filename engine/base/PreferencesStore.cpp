/*
 * Holds string preferences in a map that is filled from disk at construction and written back only
 * when Save is called. Load takes a file whole or not at all: contents that are not an object of
 * strings go to SetAside, which must move the file away before the store may start empty. Save
 * builds the full text first and then swaps it in through a temporary file. Instance and Open
 * share one static slot, so calling Open first keeps the default directory from being created.
 */
#include "engine/base/PreferencesStore.h"

#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::unique_ptr<PreferencesStore>& InstanceSlot() {
    static std::unique_ptr<PreferencesStore> store;
    return store;
}

// Reads errno, so call it straight after the failing call, before anything else can change it.
[[noreturn]] void ThrowErrno(const std::string& what, const fs::path& path) {
    throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

// A file descriptor that closes itself; Close() reports the error a failing close may carry.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    int Get() const { return _fd; }
    bool Close() {
        int fd = _fd;
        // Cleared before the close, so the destructor does not close the same number again, even
        // when this close fails.
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

void WriteAll(int fd, const std::string& text, const fs::path& path) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            // An interrupted write took no bytes, so the same range is tried again.
            if (errno == EINTR) continue;
            ThrowErrno("cannot write", path);
        }
        // A write may take fewer bytes than asked: 4 of 10 leaves 6, starting 4 further on.
        data += n;
        left -= static_cast<size_t>(n);
    }
}

// Without fsync of the directory the rename itself may be lost in a power cut.
void SyncDirectory(const fs::path& directory) {
    FileDescriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0) ThrowErrno("cannot open directory", directory);
    if (::fsync(dir.Get()) != 0) ThrowErrno("cannot sync directory", directory);
}

}  // namespace

PreferencesStore& PreferencesStore::Instance() {
    auto& slot = InstanceSlot();
    // If the constructor throws, the slot stays empty and the next call tries again.
    if (!slot) slot = std::make_unique<PreferencesStore>(DefaultDataDirectory());
    return *slot;
}

void PreferencesStore::Open(const fs::path& dataDirectory) {
    auto& slot = InstanceSlot();
    // The new store is fully loaded before it is assigned, so a throwing constructor leaves the
    // current one as it was.
    if (slot) {
        *slot = PreferencesStore(dataDirectory);
    } else {
        slot = std::make_unique<PreferencesStore>(dataDirectory);
    }
}

fs::path PreferencesStore::DefaultDataDirectory() {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "nibbolt";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/nibbolt";
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir && *user->pw_dir)
        return fs::path(user->pw_dir) / ".local/share/nibbolt";
    throw std::runtime_error("No home directory to keep the preferences in; pass --data-dir");
}

PreferencesStore::PreferencesStore(fs::path dataDirectory) : _directory(std::move(dataDirectory)) {
    fs::create_directories(_directory);
    Load();
}

bool PreferencesStore::HasKey(const std::string& key) const { return _values.count(key) != 0; }

std::string PreferencesStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = _values.find(key);
    return it == _values.end() ? defaultValue : it->second;
}

std::optional<std::string> PreferencesStore::TryGetString(const std::string& key) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

void PreferencesStore::SetString(const std::string& key, const std::string& value) { _values[key] = value; }

void PreferencesStore::DeleteKey(const std::string& key) { _values.erase(key); }

void PreferencesStore::DeleteAll() { _values.clear(); }

void PreferencesStore::Save() {
    // Starts as an object because a default json value dumps as null, which Load would set aside;
    // an empty store must write {}.
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : _values) document[key] = value;
    // dump throws on text that is not valid UTF-8; at this point no file has been touched yet.
    const std::string text = document.dump();

    const fs::path file = FilePath();
    // In the same directory as the target, since rename cannot cross file systems.
    const fs::path temporary = _directory / "prefs.json.tmp";
    {
        FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (fd.Get() < 0) ThrowErrno("cannot create", temporary);
        try {
            WriteAll(fd.Get(), text, temporary);
            // The data must be on disk before the rename, or a power cut could leave the new name
            // on an incomplete file.
            if (::fsync(fd.Get()) != 0) ThrowErrno("cannot sync", temporary);
            if (!fd.Close()) ThrowErrno("cannot close", temporary);
        } catch (...) {
            ::unlink(temporary.c_str());
            throw;
        }
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        // unlink may overwrite errno, and the rename's error is the one to report.
        int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        ThrowErrno("cannot replace", file);
    }
    SyncDirectory(_directory);
}

void PreferencesStore::Load() {
    _values.clear();
    _setAside.reset();
    const fs::path file = FilePath();
    std::error_code error;
    if (!fs::exists(file, error)) {
        // A missing file gives false with no error; an error here means the lookup itself failed,
        // so the store must not pass for empty.
        if (error) throw fs::filesystem_error("cannot look for the preferences", file, error);
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    if (!in.is_open() || in.bad()) {
        SetAside("it cannot be read");
        return;
    }
    auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        SetAside("it is not JSON");
        return;
    }
    if (!document.is_object()) {
        SetAside("it is not a JSON object");
        return;
    }
    for (const auto& [key, value] : document.items()) {
        if (!value.is_string()) {
            // Drops the entries already taken: {"a":"1","b":2} loads a, fails on b and ends empty.
            _values.clear();
            SetAside("the value of '" + key + "' is not a string");
            return;
        }
        _values.emplace(key, value.get<std::string>());
    }
}

void PreferencesStore::SetAside(const std::string& problem) {
    const fs::path file = FilePath();
    fs::path aside = _directory / "prefs.json.unreadable";
    // rename would replace an existing file, so the loop looks for a free name and keeps earlier
    // set-aside files.
    for (int suffix = 1; fs::exists(aside); ++suffix)
        aside = _directory / ("prefs.json.unreadable." + std::to_string(suffix));
    std::error_code error;
    fs::rename(file, aside, error);
    if (error) {
        // Starting empty now would overwrite the file on the next save.
        throw fs::filesystem_error("The preferences file is unreadable (" + problem + ") and cannot be moved aside",
                                   file, aside, error);
    }
    _setAside = aside;
    Log::Error("The preferences file {0} is unreadable ({1}); it was moved to {2} and the preferences start empty",
               file.string(), problem, aside.string());
}

}  // namespace engine
