/*
 * Stores a time as ticks plus a kind that says how to read them. Utc and Local both hold the UTC
 * instant, and Local adds the device's offset only when a wall-clock reading is wanted;
 * Unspecified holds a wall reading with no zone. LocalOffsetTicks and LocalWallToUtc convert
 * between the two, and the ISO text functions build on the same rule. Adding a duration throws
 * when the result leaves the calendar, whereas a zone shift at its edge is mostly clamped.
 */
#include "game/Utils/DateTime.h"

#include "game/Utils/Exceptions.h"

#include "engine/time/Time.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace game {

namespace {

using Duration = DateTime::Duration;
constexpr int64_t kTicksPerMinute = DateTime::TicksPerSecond * 60;
constexpr int64_t kTicksPerHour = kTicksPerMinute * 60;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochDays = DateTime::UnixEpochTicks / DateTime::TicksPerDay;

// Keeps a zone shift inside the calendar: tick 0 read at +02:00 would be two hours below zero and
// becomes 0.
int64_t ClampTicks(int64_t ticks) { return std::clamp<int64_t>(ticks, 0, DateTime::MaxTicks); }

// The device's offset from UTC at an instant, cut to whole minutes (the precision of the text form).
int64_t LocalOffsetTicks(int64_t utcTicks) {
    using namespace std::chrono;
    // The wall clock's time points span fewer years than the calendar; far dates take the nearest one's offset.
    static const int64_t lowest =
        DateTime::UnixEpochTicks + duration_cast<Duration>(system_clock::time_point::min().time_since_epoch()).count() +
        DateTime::TicksPerDay;
    static const int64_t highest =
        DateTime::UnixEpochTicks + duration_cast<Duration>(system_clock::time_point::max().time_since_epoch()).count() -
        DateTime::TicksPerDay;
    // Clamped before the cast below, because a clock finer than a tick multiplies the count and
    // far dates would overflow.
    int64_t at = std::clamp(utcTicks, lowest, highest);
    system_clock::time_point point{duration_cast<system_clock::duration>(Duration(at - DateTime::UnixEpochTicks))};
    // The cast cuts toward zero: 5:30:45 becomes 5:30, and -5:30:45 becomes -5:30.
    auto offset = duration_cast<minutes>(engine::Time::Clock().LocalOffset(point));
    return offset.count() * kTicksPerMinute;
}

int64_t NowUtcTicks() {
    auto sinceEpoch = engine::Time::Clock().Now().time_since_epoch();
    return DateTime::UnixEpochTicks + std::chrono::duration_cast<Duration>(sinceEpoch).count();
}

// The instant of a local wall-clock reading (the offset is looked up twice so a reading near a change of
// offset lands on the right side of it).
int64_t LocalWallToUtc(int64_t wallTicks) {
    // The first lookup treats the wall reading as UTC and can pick the wrong side. If +1 becomes
    // +2 at 01:00 UTC, wall 01:30 first gets +2 and the guess 23:30; the lookup there gives +1 and
    // so 00:30 UTC.
    int64_t guess = wallTicks - LocalOffsetTicks(wallTicks);
    return wallTicks - LocalOffsetTicks(guess);
}

// Reads exactly count decimal digits.
bool ReadDigits(std::string_view text, size_t& at, size_t count, int& value) {
    // The position moves only on success, though value may hold a partial number after a failure.
    if (at + count > text.size()) return false;
    value = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = text[at + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    at += count;
    return true;
}

// Consumes the character only when it is next, so it serves for required separators and for
// optional ones.
bool Expect(std::string_view text, size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

}  // namespace

// Takes the ticks as a reading in the given kind, so a Local one is turned into its UTC instant;
// Ticks does the reverse.
DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind) {
    if (ticks < 0 || ticks > MaxTicks)
        throw ArgumentError("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.", "ticks");
    if (kind == DateTimeKind::Local) return DateTime(ClampTicks(LocalWallToUtc(ticks)), kind);
    return DateTime(ticks, kind);
}

DateTime DateTime::Now() { return DateTime(ClampTicks(NowUtcTicks()), DateTimeKind::Local); }

DateTime DateTime::UtcNow() { return DateTime(ClampTicks(NowUtcTicks()), DateTimeKind::Utc); }

int64_t DateTime::Ticks() const {
    if (_kind == DateTimeKind::Local) return ClampTicks(_ticks + LocalOffsetTicks(_ticks));
    return _ticks;
}

int64_t DateTime::UtcTicks() const {
    if (_kind == DateTimeKind::Unspecified) return LocalWallToUtc(_ticks);
    return _ticks;
}

DateTime DateTime::Add(Duration duration) const {
    int64_t delta = duration.count();
    // Compares with the room left on either side instead of adding first, which could overflow.
    if (delta > MaxTicks - _ticks || delta < -_ticks)
        throw ArgumentError("The added or subtracted value results in an un-representable DateTime.", "value");
    return DateTime(_ticks + delta, _kind);
}

DateTime DateTime::AddHours(double hours) const {
    double whole = std::trunc(hours);
    double limit = static_cast<double>(MaxTicks / kTicksPerHour) + 1.0;
    // Written as a negated less-than so that NaN, for which every comparison is false, is refused
    // too.
    if (!(std::fabs(whole) < limit))
        throw ArgumentError("Value to add was out of range.", "value");
    // Whole hours are multiplied as integers and only the fraction as a double, which keeps large
    // values exact: 1.5 gives one hour plus half an hour.
    auto ticks = static_cast<int64_t>(whole) * kTicksPerHour +
                 static_cast<int64_t>((hours - whole) * static_cast<double>(kTicksPerHour));
    return Add(Duration(ticks));
}

std::string DateTime::ToIsoString() const {
    // One offset serves both the wall time and the suffix, so the text names the stored instant.
    int64_t offset = _kind == DateTimeKind::Local ? LocalOffsetTicks(_ticks) : 0;
    int64_t wall = ClampTicks(_ticks + offset);
    int64_t days = wall / TicksPerDay;
    int64_t timeOfDay = wall % TicksPerDay;
    std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days - kUnixEpochDays}}};
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(date.year()),
                                   static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                                   timeOfDay / kTicksPerHour, timeOfDay % kTicksPerHour / kTicksPerMinute,
                                   timeOfDay % kTicksPerMinute / TicksPerSecond);
    if (int64_t fraction = timeOfDay % TicksPerSecond; fraction != 0) {
        std::string digits = fmt::format("{:07}", fraction);
        // Trailing zeros go, leading ones stay: 1200 prints as 0001200 and ends as 00012.
        digits.erase(digits.find_last_not_of('0') + 1);
        text += '.';
        text += digits;
    }
    if (_kind == DateTimeKind::Utc) {
        text += 'Z';
    } else if (_kind == DateTimeKind::Local) {
        int64_t minutes = offset / kTicksPerMinute;
        // The sign comes from the total minutes, since whole hours would lose it: -30 gives
        // -00:30.
        text += fmt::format("{}{:02}:{:02}", minutes < 0 ? '-' : '+', std::abs(minutes) / 60, std::abs(minutes) % 60);
    }
    return text;
}

std::optional<DateTime> DateTime::TryParseIso(std::string_view text) {
    size_t at = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, at, 4, year) || !Expect(text, at, '-') || !ReadDigits(text, at, 2, month) ||
        !Expect(text, at, '-') || !ReadDigits(text, at, 2, day))
        return std::nullopt;
    std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                     std::chrono::day{static_cast<unsigned>(day)}};
    // Refuses year 0, which lies before the first tick, and days that do not exist, such as
    // February 30.
    if (year < 1 || !date.ok()) return std::nullopt;
    int64_t days = std::chrono::sys_days{date}.time_since_epoch().count() + kUnixEpochDays;
    // A date alone is its midnight, without a zone.
    if (at == text.size()) return DateTime(days * TicksPerDay, DateTimeKind::Unspecified);

    if (!Expect(text, at, 'T') || !ReadDigits(text, at, 2, hour) || !Expect(text, at, ':') ||
        !ReadDigits(text, at, 2, minute))
        return std::nullopt;
    int64_t fraction = 0;
    if (Expect(text, at, ':')) {
        if (!ReadDigits(text, at, 2, second)) return std::nullopt;
        if (Expect(text, at, '.')) {
            size_t digits = 0;
            while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
                // Digits past the seventh are read but dropped without rounding.
                if (digits < 7) fraction = fraction * 10 + (text[at] - '0');
                ++digits;
                ++at;
            }
            if (digits == 0) return std::nullopt;
            // Pads to seven places: ".5" reads as 5 and becomes 5000000.
            for (size_t i = digits; i < 7; ++i) fraction *= 10;
        }
    }
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    int64_t wall = days * TicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute + second * TicksPerSecond +
                   fraction;

    if (at == text.size()) return DateTime(wall, DateTimeKind::Unspecified);
    if (text[at] == 'Z' && at + 1 == text.size()) return DateTime(wall, DateTimeKind::Utc);
    if (text[at] != '+' && text[at] != '-') return std::nullopt;
    bool negative = text[at] == '-';
    ++at;
    // +hh:mm, +hhmm or +hh.
    int offsetHours = 0, offsetMinutes = 0;
    if (!ReadDigits(text, at, 2, offsetHours)) return std::nullopt;
    if (at < text.size()) {
        // The result is ignored because the colon is optional; the minutes must then end the text.
        Expect(text, at, ':');
        if (!ReadDigits(text, at, 2, offsetMinutes) || at != text.size()) return std::nullopt;
    }
    if (offsetHours > 23 || offsetMinutes > 59) return std::nullopt;
    int64_t offset = offsetHours * kTicksPerHour + offsetMinutes * kTicksPerMinute;
    if (negative) offset = -offset;
    // 12:00+02:00 is stored as 10:00 UTC. The written offset is not kept, so the value later reads
    // in the device's own zone.
    return DateTime(ClampTicks(wall - offset), DateTimeKind::Local);
}

}  // namespace game
