#pragma once
// A calendar date and time in 100-nanosecond ticks from 0001-01-01 00:00:00, with a kind: local, UTC or
// unspecified (no zone). A local time is kept as its instant, so comparing and subtracting local times measures
// real time even when the device's offset changes in between; its wall-clock reading comes from the offset the
// wall clock reports for that instant. Unspecified times are read as local wall-clock times where they meet
// instants. The text form is the saved game's ISO 8601 one.
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
public:
    using Duration = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = TicksPerSecond * 86'400;
    // 9999-12-31 23:59:59.9999999
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    // The smallest date-time: 0001-01-01 00:00:00, no zone.
    constexpr DateTime() = default;
    static constexpr DateTime MinValue() { return DateTime(); }
    // For a local time, ticks are its wall-clock reading.
    static DateTime FromTicks(int64_t ticks, DateTimeKind kind);
    static DateTime Now();
    static DateTime UtcNow();

    DateTimeKind Kind() const { return _kind; }
    // The reading of the date-time in its own kind (wall-clock ticks for a local time).
    int64_t Ticks() const;
    // The instant, in UTC ticks.
    int64_t UtcTicks() const;

    // Throws ArgumentError when the result falls outside years 1 to 9999.
    DateTime Add(Duration duration) const;
    DateTime AddHours(double hours) const;

    // Instants compared.
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.UtcTicks() == b.UtcTicks(); }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.UtcTicks() <=> b.UtcTicks();
    }
    friend Duration operator-(const DateTime& a, const DateTime& b) { return Duration(a.UtcTicks() - b.UtcTicks()); }

    // 2024-05-01T13:45:10.25+02:00 (local), ...Z (UTC), no zone (unspecified); the fraction only when there
    // is one, up to seven digits without trailing zeros.
    std::string ToIsoString() const;
    // Reads the ISO 8601 extended forms other writers of the save produce: a date alone (its midnight), or a date,
    // T, hours and minutes with optional seconds and a fraction of any length (cut to seven digits), then Z (a
    // UTC time), an offset +hh:mm, +hhmm or +hh (a local time) or no zone (an unspecified time). Nothing else is
    // accepted.
    static std::optional<DateTime> TryParseIso(std::string_view text);

private:
    constexpr DateTime(int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {}

    // UTC ticks for local and UTC times, the wall-clock reading for unspecified ones.
    int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace game
