/*
 * Tests the game's date and time type: writing and reading ISO text, comparing instants and
 * staying within the calendar. A value carries ticks of 100 nanoseconds and a kind, which is UTC,
 * local or unspecified, and the kind decides the ending of the text: Z, an offset or nothing.
 * Local values depend on the device's offset, so the fixture replaces the engine's clock with a
 * virtual one that starts at a fixed instant. A test that needs another offset calls UseOffset
 * before it makes or reads a local time.
 */
#include "game/Utils/DateTime.h"

#include "game/Utils/Exceptions.h"

#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>

namespace game {

// Lets GoogleTest print a failed value as ISO text. It is found through the argument's namespace,
// so it has to stand in game itself and outside the unnamed namespace below.
void PrintTo(const DateTime& value, std::ostream* out) { *out << value.ToIsoString(); }

namespace {

using namespace std::chrono_literals;

// 2024-05-01 10:00:00 UTC
constexpr int64_t kMay1st10Utc = 638'501'544'000'000'000;

class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override { UseOffset(0s); }
    // The clock is global, so it is taken out again to keep the fixed time from reaching other
    // tests.
    void TearDown() override { engine::Time::SetClock(nullptr); }
    // Installs a new clock instead of adjusting the old one, so each call also puts the time back
    // to 10:00 UTC.
    void UseOffset(std::chrono::seconds offset) {
        // Ticks count from the year 1 and the system clock from 1970, so the epoch's ticks are
        // taken off first. The cast is needed because the system clock's own unit differs between
        // platforms.
        auto start = std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                DateTime::Duration(kMay1st10Utc - DateTime::UnixEpochTicks)));
        _clock = std::make_shared<engine::VirtualWallClock>(start, offset);
        engine::Time::SetClock(_clock);
    }
    std::shared_ptr<engine::VirtualWallClock> _clock;
};

TEST_F(DateTimeTest, WritesTheIsoFormOfEachKind) {
    UseOffset(2h);
    struct Case {
        DateTime value;
        const char* text;
    };
    // The fraction is written without trailing zeros and left out when zero: 2,500,000 ticks are a
    // quarter of a second and give ".25", while a single tick needs all seven digits. Now is 10:00
    // UTC, which at two hours ahead reads 12:00+02:00.
    const Case cases[] = {
        {DateTime::MinValue(), "0001-01-01T00:00:00"},
        {DateTime::FromTicks(kMay1st10Utc, DateTimeKind::Utc), "2024-05-01T10:00:00Z"},
        {DateTime::FromTicks(kMay1st10Utc + 2'500'000, DateTimeKind::Utc), "2024-05-01T10:00:00.25Z"},
        {DateTime::FromTicks(kMay1st10Utc + 1, DateTimeKind::Unspecified), "2024-05-01T10:00:00.0000001"},
        {DateTime::Now(), "2024-05-01T12:00:00+02:00"},
        {DateTime::Now().AddHours(3), "2024-05-01T15:00:00+02:00"},
        {DateTime::FromTicks(DateTime::MaxTicks, DateTimeKind::Unspecified), "9999-12-31T23:59:59.9999999"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.ToIsoString(), c.text);
}

TEST_F(DateTimeTest, NegativeAndZeroOffsetsAreWrittenWithTheirSign) {
    UseOffset(-(5h + 30min));
    // 10:00 less five and a half hours is 04:30; the minutes of the offset are written without a
    // sign of their own.
    EXPECT_EQ(DateTime::Now().ToIsoString(), "2024-05-01T04:30:00-05:30");
    UseOffset(0s);
    // A local time at offset zero is still local, so it ends in +00:00 and not in Z.
    EXPECT_EQ(DateTime::Now().ToIsoString(), "2024-05-01T10:00:00+00:00");
}

TEST_F(DateTimeTest, AnOffsetReadsAsTheSameInstantInTheDevicesLocalTime) {
    UseOffset(1h);
    auto read = DateTime::TryParseIso("2024-05-01T15:30:00+05:30");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Kind(), DateTimeKind::Local);
    EXPECT_EQ(read->UtcTicks(), kMay1st10Utc);
    // 15:30 at +05:30 is 10:00 UTC, which is 11:00 on this device. The offset that was read is not
    // kept, only the instant.
    EXPECT_EQ(read->ToIsoString(), "2024-05-01T11:00:00+01:00");
    EXPECT_EQ(*read, DateTime::Now());
}

TEST_F(DateTimeTest, ReadsUtcAndUnzonedTimesInTheirOwnKind) {
    auto utc = DateTime::TryParseIso("2024-05-01T10:00:00.1234567Z");
    ASSERT_TRUE(utc);
    EXPECT_EQ(utc->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc->Ticks(), kMay1st10Utc + 1'234'567);

    auto unzoned = DateTime::TryParseIso("2024-05-01T10:00:00.5");
    ASSERT_TRUE(unzoned);
    EXPECT_EQ(unzoned->Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(unzoned->Ticks(), kMay1st10Utc + 5'000'000);

    // Digits past the seventh are cut.
    EXPECT_EQ(DateTime::TryParseIso("2024-05-01T10:00:00.123456789Z")->Ticks(), kMay1st10Utc + 1'234'567);
}

TEST_F(DateTimeTest, ReadsEveryIsoFormAnotherWriterMayProduce) {
    UseOffset(2h);
    // Ten hours before the fixed instant, which is midnight UTC of the same day.
    constexpr int64_t kMay1st = kMay1st10Utc - 10 * 3'600 * DateTime::TicksPerSecond;
    constexpr int64_t kMinute = 60 * DateTime::TicksPerSecond;
    struct Case {
        const char* text;
        DateTimeKind kind;
        int64_t utcTicks;  // for an unspecified time, its reading as local time
    };
    // The device is two hours ahead here, so the unzoned 12:00 is 10:00 UTC, and the midnight of
    // the bare date is 22:00 UTC of the day before, hence the 120 minutes taken off. In the last
    // case, 01:00 on 2 May less 15 hours is 10:00 on 1 May.
    const Case cases[] = {
        // A date alone is its midnight, without a zone.
        {"2024-05-01", DateTimeKind::Unspecified, kMay1st - 120 * kMinute},
        // Seconds may be left out; a fraction only follows seconds.
        {"2024-05-01T10:00Z", DateTimeKind::Utc, kMay1st10Utc},
        {"2024-05-01T12:00", DateTimeKind::Unspecified, kMay1st10Utc},
        {"2024-05-01T10:00:07Z", DateTimeKind::Utc, kMay1st10Utc + 7 * DateTime::TicksPerSecond},
        {"2024-05-01T10:00:00.1Z", DateTimeKind::Utc, kMay1st10Utc + 1'000'000},
        {"2024-05-01T10:00:00.1234567Z", DateTimeKind::Utc, kMay1st10Utc + 1'234'567},
        // Past seven digits the fraction is cut, not rounded.
        {"2024-05-01T10:00:00.99999999999999999999Z", DateTimeKind::Utc, kMay1st10Utc + 9'999'999},
        // The three offset forms, both signs.
        {"2024-05-01T15:30:00+05:30", DateTimeKind::Local, kMay1st10Utc},
        {"2024-05-01T15:30:00+0530", DateTimeKind::Local, kMay1st10Utc},
        {"2024-05-01T15:00:00+05", DateTimeKind::Local, kMay1st10Utc},
        {"2024-05-01T15:30+05:30", DateTimeKind::Local, kMay1st10Utc},
        {"2024-05-01T04:30:00-05:30", DateTimeKind::Local, kMay1st10Utc},
        {"2024-05-01T04:30:00-0530", DateTimeKind::Local, kMay1st10Utc},
        {"2024-05-01T07:00:00.5-03", DateTimeKind::Local, kMay1st10Utc + 5'000'000},
        {"2024-05-01T10:00:00-00:00", DateTimeKind::Local, kMay1st10Utc},
        // An offset that moves the day.
        {"2024-05-02T01:00:00+15:00", DateTimeKind::Local, kMay1st10Utc},
    };
    for (const auto& c : cases) {
        auto read = DateTime::TryParseIso(c.text);
        // Asserted because the optional is dereferenced next; the text tells which case failed.
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(read->Kind(), c.kind) << c.text;
        EXPECT_EQ(read->UtcTicks(), c.utcTicks) << c.text;
    }
}

TEST_F(DateTimeTest, WhatTheGameWritesReadsBackToTheSameText) {
    UseOffset(5h + 30min);
    // Covers all three kinds, with and without a fraction. AddHours takes part hours, so 3.25 adds
    // three hours and fifteen minutes.
    const DateTime values[] = {DateTime::MinValue(), DateTime::Now(), DateTime::Now().AddHours(3.25),
                               DateTime::FromTicks(kMay1st10Utc + 1, DateTimeKind::Utc),
                               DateTime::FromTicks(kMay1st10Utc + 2'500'000, DateTimeKind::Unspecified)};
    for (const DateTime& value : values) {
        auto read = DateTime::TryParseIso(value.ToIsoString());
        ASSERT_TRUE(read) << value.ToIsoString();
        EXPECT_EQ(read->ToIsoString(), value.ToIsoString());
        // The kind is compared too. Local values come back with the same text because the device's
        // offset is the same when writing and reading.
        EXPECT_EQ(read->Kind(), value.Kind());
    }
    // Other writers' short forms are written back in the game's own form.
    EXPECT_EQ(DateTime::TryParseIso("2024-05-01T15:30+0530")->ToIsoString(), "2024-05-01T15:30:00+05:30");
    EXPECT_EQ(DateTime::TryParseIso("2024-05-01")->ToIsoString(), "2024-05-01T00:00:00");
}

TEST_F(DateTimeTest, RejectsTextThatIsNotAnIsoDate) {
    // Near misses of the accepted forms: missing or single digits, wrong separators or letter
    // case, parts out of range, dates that do not exist such as 29 February 2023, a zone on a bare
    // date, and extra characters before or after. The whole text has to match, so nothing is
    // trimmed or ignored.
    for (const char* text :
         {"", "hello", "2024", "2024-05", "20240501", "2024-5-01", "2024-05-1", "2024-05-01T", "2024-05-01T10",
          "2024-05-01T1000", "2024-05-01T10:00:", "2024-05-01T10:0", "2024-05-01T10:00:0", "2024-05-01 10:00:00",
          "2024-05-01t10:00:00", "2024-05-01Z", "2024-05-01+05:00", "2024-13-01T10:00:00", "2023-02-29T10:00:00",
          "0000-01-01T00:00:00", "2024-05-01T24:00:00", "2024-05-01T10:60:00", "2024-05-01T10:00:60",
          "2024-05-01T10:00:00.", "2024-05-01T10:00.5", "2024-05-01T10:00:00,5", "2024-05-01T10:00:00Zx",
          "2024-05-01T10:00:00z", "2024-05-01T10:00:00+", "2024-05-01T10:00:00+5", "2024-05-01T10:00:00+05:",
          "2024-05-01T10:00:00+05:3", "2024-05-01T10:00:00+053", "2024-05-01T10:00:00+05300",
          "2024-05-01T10:00:00+05:30:00", "2024-05-01T10:00:00+24:00", "2024-05-01T10:00:00+05:60",
          "2024-05-01T10:00:00 +05:00", "-2024-05-01T10:00:00", "12024-05-01T10:00:00", " 2024-05-01T10:00:00"})
        EXPECT_FALSE(DateTime::TryParseIso(text)) << text;
}

TEST_F(DateTimeTest, LocalTimesCompareAsInstantsAcrossAChangeOfOffset) {
    // Due at 13:00 UTC, made while the device is at offset zero.
    DateTime due = DateTime::Now().AddHours(3);
    _clock->Advance(1h);
    _clock->SetLocalOffset(-8h);  // the device moved; the instant did not
    _clock->Advance(1h);
    EXPECT_LT(DateTime::Now(), due);
    // Two hours have passed, so it is 12:00 UTC and one hour is left. The device's clock now reads
    // 04:00, and subtracting the local readings would give nine hours.
    EXPECT_EQ(due - DateTime::Now(), DateTime::Duration(1h));
    EXPECT_LT(DateTime::MinValue(), DateTime::Now());
}

TEST_F(DateTimeTest, AddingPastTheCalendarThrows) {
    // The first and the last moment of the calendar are its edges, and a step past either has to
    // throw instead of wrapping round.
    EXPECT_THROW(DateTime::MinValue().AddHours(-1), ArgumentError);
    EXPECT_THROW(DateTime::FromTicks(DateTime::MaxTicks, DateTimeKind::Utc).AddHours(1), ArgumentError);
    // So many hours do not fit a 64-bit tick count, so the range has to be checked before the
    // conversion to an integer, which is undefined for such a value.
    EXPECT_THROW(DateTime::Now().AddHours(1e300), ArgumentError);
}

}  // namespace
}  // namespace game
