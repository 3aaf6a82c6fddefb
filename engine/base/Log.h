#pragma once
// The game's log: info, warning and error lines with fmt's positional placeholders ({0}, {1}), an optional
// context object, one on/off switch, and sinks (stderr by default, a capture sink for tests).
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogRecord {
    LogLevel level;
    std::string message;
    const Object* context;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogRecord& record) = 0;
};

class Log {
public:
    // The game's switch: while off nothing is formatted or written.
    static void SetEnabled(bool enabled);
    static bool Enabled();

    template <class... Args>
    static void Info(std::string_view format, Args&&... args) {
        Emit(LogLevel::Info, nullptr, format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void Warning(std::string_view format, Args&&... args) {
        Emit(LogLevel::Warning, nullptr, format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void Error(std::string_view format, Args&&... args) {
        Emit(LogLevel::Error, nullptr, format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void Info(const Object* context, std::string_view format, Args&&... args) {
        Emit(LogLevel::Info, context, format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void Warning(const Object* context, std::string_view format, Args&&... args) {
        Emit(LogLevel::Warning, context, format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void Error(const Object* context, std::string_view format, Args&&... args) {
        Emit(LogLevel::Error, context, format, std::forward<Args>(args)...);
    }

    // Writes an already formatted line (still honours the switch).
    static void Write(LogLevel level, const Object* context, std::string message);

    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
    // The default sink writes to standard error; headless benchmarks turn it off.
    static void SetStderrEnabled(bool enabled);

private:
    template <class... Args>
    static void Emit(LogLevel level, const Object* context, std::string_view format, Args&&... args) {
        if (!Enabled()) return;
        if constexpr (sizeof...(Args) == 0) {
            Write(level, context, std::string(format));
        } else {
            Write(level, context, fmt::vformat(format, fmt::make_format_args(args...)));
        }
    }
};

// Records every line written while it lives; many behaviours are pinned by exact log lines.
class LogCapture : public LogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(const LogRecord& record) override;
    const std::vector<LogRecord>& Records() const { return _records; }
    std::vector<std::string> Lines(LogLevel level) const;
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear() { _records.clear(); }

private:
    std::vector<LogRecord> _records;
};

}  // namespace engine
