#pragma once
// The key-value preferences store of strings: one JSON object in prefs.json in the data directory.
// Set/Delete change memory; Save writes the whole store atomically (prefs.json.tmp, fsync, rename over
// prefs.json, fsync of the directory), so a crash leaves either the old or the new file, never half of one.
// An unreadable prefs.json (not JSON, not an object of strings) is renamed aside to prefs.json.unreadable
// (prefs.json.unreadable.1, .2, ... when taken) and reported at error level; the store then starts empty.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class PreferencesStore {
public:
    // The process-wide store, opened in DefaultDataDirectory() on first use unless Open chose another.
    // References to it stay valid across Open.
    static PreferencesStore& Instance();
    // Points the process-wide store at another directory (--data-dir, tests) and reloads it from there.
    static void Open(const std::filesystem::path& dataDirectory);
    // $XDG_DATA_HOME/nibbolt when that is an absolute path, else ~/.local/share/nibbolt.
    static std::filesystem::path DefaultDataDirectory();

    // Creates the directory when missing and reads prefs.json from it. Throws when the directory cannot be
    // made or an unreadable file cannot be moved aside (starting empty would overwrite it on the next Save).
    explicit PreferencesStore(std::filesystem::path dataDirectory);

    bool HasKey(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    std::optional<std::string> TryGetString(const std::string& key) const;
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes the store to disk; throws std::system_error on an I/O failure (the previous file stays intact).
    void Save();

    const std::filesystem::path& Directory() const { return _directory; }
    std::filesystem::path FilePath() const { return _directory / "prefs.json"; }
    // Where an unreadable store file was moved to when it was opened, if it was.
    const std::optional<std::filesystem::path>& SetAsideFile() const { return _setAside; }

private:
    void Load();
    void SetAside(const std::string& problem);

    std::filesystem::path _directory;
    std::map<std::string, std::string> _values;
    std::optional<std::filesystem::path> _setAside;
};

}  // namespace engine
