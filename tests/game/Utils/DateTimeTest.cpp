#include "game/Utils/DateTime.h"

#include "game/Utils/Exceptions.h"

#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>

namespace game {

void PrintTo(const DateTime& value, std::ostream* out) { *out << value.ToIsoString(); }

namespace {

using namespace std::chrono_literals;

// 2024-05-01 10:00:00 UTC
constexpr int64_t kMay1st10Utc = 638'501'544'000'000'000;

class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override { UseOffset(0s); }
    void TearDown() override { engine::Time::SetClock(nullptr); }
    void UseOffset(std::chrono::seconds offset) {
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
    EXPECT_EQ(DateTime::Now().ToIsoString(), "2024-05-01T04:30:00-05:30");
    UseOffset(0s);
    EXPECT_EQ(DateTime::Now().ToIsoString(), "2024-05-01T10:00:00+00:00");
}

TEST_F(DateTimeTest, AnOffsetReadsAsTheSameInstantInTheDevicesLocalTime) {
    UseOffset(1h);
    auto read = DateTime::TryParseIso("2024-05-01T15:30:00+05:30");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Kind(), DateTimeKind::Local);
    EXPECT_EQ(read->UtcTicks(), kMay1st10Utc);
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

TEST_F(DateTimeTest, RejectsTextThatIsNotTheIsoForm) {
    for (const char* text : {"", "hello", "2024-05-01", "2024-05-01 10:00:00", "2024-13-01T10:00:00",
                             "2023-02-29T10:00:00", "0000-01-01T00:00:00", "2024-05-01T24:00:00",
                             "2024-05-01T10:00:00.", "2024-05-01T10:00:00+0530", "2024-05-01T10:00:00Zx",
                             "2024-05-01T10:00:00+05:30:00"})
        EXPECT_FALSE(DateTime::TryParseIso(text)) << text;
}

TEST_F(DateTimeTest, LocalTimesCompareAsInstantsAcrossAChangeOfOffset) {
    DateTime due = DateTime::Now().AddHours(3);
    _clock->Advance(1h);
    _clock->SetLocalOffset(-8h);  // the device moved; the instant did not
    _clock->Advance(1h);
    EXPECT_LT(DateTime::Now(), due);
    EXPECT_EQ(due - DateTime::Now(), DateTime::Duration(1h));
    EXPECT_LT(DateTime::MinValue(), DateTime::Now());
}

TEST_F(DateTimeTest, AddingPastTheCalendarThrows) {
    EXPECT_THROW(DateTime::MinValue().AddHours(-1), ArgumentError);
    EXPECT_THROW(DateTime::FromTicks(DateTime::MaxTicks, DateTimeKind::Utc).AddHours(1), ArgumentError);
    EXPECT_THROW(DateTime::Now().AddHours(1e300), ArgumentError);
}

}  // namespace
}  // namespace game
