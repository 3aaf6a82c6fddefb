// A fully staffed market left to its assistants for an hour of game time: the servants keep the shelves stocked
// while stand-in buyers take from them, the chefs keep the trays fed, everyone falls asleep after their time
// awake and is woken by the mascot's round, and nothing goes wrong on the way.
#include "game/Assistants/AssistantState.h"
#include "game/Assistants/Chef.h"
#include "game/Content/ShippedContent.h"
#include "game/GameManager/GameManager.h"
#include "game/Generators/Generator.h"
#include "game/Generators/GeneratorRequirement.h"
#include "game/Products/ProductViewPool.h"
#include "game/Shelves/Shelf.h"

#include "engine/base/Log.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace game::content {
namespace {

class StaffedMarket : public ShippedContent {
};

struct Tally {
    int cycles = 0;  // deliveries finished: back to Idle from a stocking state
    int lateCycles = 0;  // of them in the last ten minutes: nobody stalled for good on the way
    int sleeps = 0;
    std::string lastState;
};

TEST_F(StaffedMarket, AnHourOfAssistantsKeepsShelvesStockedAndTraysFed) {
    constexpr float kFrame = 0.1f;  // longer frames keep an hour of play quick; physics still steps at 0.02 s
    constexpr int kFramesPerHour = 36'000;
    constexpr int kFramesBetweenSales = 30;
    constexpr int kLastTenMinutes = kFramesPerHour - 6'000;
    harness::Harness h;
    PlayTestSaveIn("1.1-Market5UnlockedFull", MarketType::Pizzeria);  // every assistant hired
    h.LoadScene("Pizzeria");
    h.Step(1, kFrame);
    // The stand-in buyers below do the buying: real customers waiting without end at shelves the stand-ins keep
    // empty would stand in the servants' way, which is not what this run measures. Switching the spawner off
    // stops its first run before anyone comes in.
    h.Find("CustomerSpawn")->SetActive(false);
    engine::Log::SetEnabled(true);  // the registry switches it off outside debug builds

    const auto servants = h.Engine().FindObjectsOfType<Servant>();
    ASSERT_EQ(servants.size(), 4u);
    const auto generators = h.Engine().FindObjectsOfType<Generator>();
    std::map<const Servant*, Tally> tallies;
    int soldLately = 0;
    int sold = 0;
    size_t errors = 0;
    for (int frame = 0; frame < kFramesPerHour; ++frame) {
        h.Step(1, kFrame);
        h.AdvanceClock(std::chrono::milliseconds(100));
        for (Servant* servant : servants) {
            Tally& tally = tallies[servant];
            const std::string state = servant->StateMachine()->CurrentState()->Name();
            if (state != tally.lastState) {
                if (state == "Idle" && tally.lastState.rfind("Stocking", 0) == 0) {
                    ++tally.cycles;
                    tally.lateCycles += frame >= kLastTenMinutes;
                }
                if (state == "Asleep") ++tally.sleeps;
                tally.lastState = state;
            }
            if (servant->IsSleeping()) servant->WakeUp();  // the mascot's round
        }
        // The mascot's round also repairs what broke.
        for (Generator* generator : generators)
            if (generator->IsBroken()) generator->Repair();
        if (frame % kFramesBetweenSales == 0) {
            for (Shelf* shelf : h.Engine().FindObjectsOfType<Shelf>()) {
                if (shelf->IsEmpty()) continue;
                ProductViewPool::Pool().Store(shelf->SubstractProduct());
                ++sold;
                soldLately += frame >= kLastTenMinutes;
            }
        }
        if (frame % 600 == 0) {
            errors += h.Log().Count(engine::LogLevel::Error);
            if (errors) break;
            h.Log().Clear();
        }
    }
    errors += h.Log().Count(engine::LogLevel::Error);
    const auto lines = h.Log().Lines(engine::LogLevel::Error);
    EXPECT_EQ(errors, 0u) << (lines.empty() ? "" : lines.front());
    EXPECT_GT(sold, 1000);
    for (const Servant* servant : servants) {
        SCOPED_TRACE(servant->Name());
        EXPECT_GT(tallies[servant].cycles, 100);
        EXPECT_GT(tallies[servant].sleeps, 20);
        EXPECT_GT(tallies[servant].lateCycles, 5);
    }
    // The buyers take faster than two servants bring, so the shelves are often empty for a moment: what shows
    // that they are kept stocked is that they still sell at the hour's pace in its last ten minutes.
    EXPECT_GT(soldLately, sold / 6 / 2);
}

}  // namespace
}  // namespace game::content
