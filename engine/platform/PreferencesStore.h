#pragma once
// The key-value preferences store of strings: one JSON object in prefs.json in the data directory.
// Set/Delete change memory; Save writes the whole store atomically (temporary file, flush, rename), so a crash
// never leaves a half-written file. An unreadable store file is kept aside and reported, never overwritten.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {

class PreferencesStore {
public:
    // The process-wide store (opened on first use in the data directory).
    static PreferencesStore& Instance();
    // Points the process-wide store at another directory (tests, --data-dir); reloads it from there.
    static void Open(const std::filesystem::path& dataDirectory);
    // $XDG_DATA_HOME/nibbolt, else ~/.local/share/nibbolt.
    static std::filesystem::path DefaultDataDirectory();

    explicit PreferencesStore(std::filesystem::path dataDirectory);

    bool HasKey(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    std::optional<std::string> TryGetString(const std::string& key) const;
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes the store to disk; throws on an I/O failure (the previous file stays intact).
    void Save();

    const std::filesystem::path& Directory() const { return _directory; }
    std::filesystem::path FilePath() const { return _directory / "prefs.json"; }
    // Where an unreadable store file was moved to when it was opened, if it was.
    const std::optional<std::filesystem::path>& SetAsideFile() const { return _setAside; }

private:
    void Load();

    std::filesystem::path _directory;
    std::map<std::string, std::string> _values;
    std::optional<std::filesystem::path> _setAside;
};

}  // namespace engine
