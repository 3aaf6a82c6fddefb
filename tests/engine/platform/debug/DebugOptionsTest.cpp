/*
 * Checks the list of debug actions: how it is ordered, what it refuses and how an action is run.
 * Actions are grouped by category for display, but RunAction finds them by label alone, so a label
 * has to be unique across categories. Errors pass through RunAction to its caller.
 */
#include "engine/platform/debug/DebugOptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> Labels(const std::vector<DebugAction>& actions) {
    std::vector<std::string> labels;
    for (const auto& a : actions) labels.push_back(a.label);
    return labels;
}

TEST(DebugOptions, ListsCategoriesInOrderAndActionsByPriorityThenInsertion) {
    DebugOptions options;
    std::vector<std::string> ran;
    // The label is captured by value because the parameter is gone by the time the action runs;
    // ran outlives the options' use and is captured by reference.
    auto record = [&](const char* label) { return [&ran, label] { ran.push_back(label); }; };
    options.Add({"Give Money", "Default", 0, record("Give Money")});
    options.Add({"Show FPS", "Display", 0, record("Show FPS")});
    options.Add({"Give Gems", "Default", 0, record("Give Gems")});
    // Lower priorities come first, so -1 puts Reset ahead of the two zeros, which keep the order
    // they were added in.
    options.Add({"Reset", "Default", -1, record("Reset")});
    options.Add({"Complete Market", "Default", 2, record("Complete Market")});

    EXPECT_THAT(options.Categories(), ElementsAre("Default", "Display"));
    EXPECT_THAT(Labels(options.ActionsIn("Default")), ElementsAre("Reset", "Give Money", "Give Gems", "Complete Market"));
    EXPECT_THAT(Labels(options.ActionsIn("Display")), ElementsAre("Show FPS"));
    EXPECT_THAT(options.ActionsIn("Missing"), IsEmpty());

    EXPECT_TRUE(options.RunAction("Give Gems"));
    EXPECT_TRUE(options.RunAction("Give Gems"));
    EXPECT_FALSE(options.RunAction("Give Tickets"));
    EXPECT_THAT(ran, ElementsAre("Give Gems", "Give Gems"));
}

TEST(DebugOptions, RefusesActionsItCouldNotShowOrRun) {
    DebugOptions options;
    options.Add({"Give Money", "Default", 0, [] {}});
    struct Case {
        const char* why;
        DebugAction action;
    };
    const Case cases[] = {
        {"empty label", {"", "Default", 0, [] {}}},
        {"no operation", {"Give Gems", "Default", 0, {}}},
        {"taken label", {"Give Money", "Default", 0, [] {}}},
        {"taken label in another category", {"Give Money", "Cheats", 0, [] {}}},
    };
    for (const Case& c : cases) EXPECT_THROW(options.Add(c.action), std::invalid_argument) << c.why;
    // A refused action leaves nothing behind, not even its category: Cheats does not appear.
    EXPECT_THAT(Labels(options.ActionsIn("Default")), ElementsAre("Give Money"));
    EXPECT_THAT(options.Categories(), ElementsAre("Default"));
}

TEST(DebugOptions, AnActionsErrorReachesTheCaller) {
    DebugOptions options;
    options.Add({"1.1-Market5UnlockedFull", "Default", 0, [] { throw std::runtime_error("resource missing"); }});
    EXPECT_THROW(options.RunAction("1.1-Market5UnlockedFull"), std::runtime_error);
}

TEST(DebugOptions, AnActionMayAddOptionsWhileItRuns) {
    DebugOptions options;
    options.Add({"More", "Default", 0, [&options] {
                     // Adding 16 entries can make the list move its storage while this action is
                     // still running, so RunAction must not depend on the entry staying in place.
                     // The count becomes 1 + 16 = 17.
                     for (int i = 0; i < 16; ++i) options.Add({"Added " + std::to_string(i), "Default", 0, [] {}});
                 }});
    EXPECT_TRUE(options.RunAction("More"));
    EXPECT_EQ(options.ActionsIn("Default").size(), 17u);
}

}  // namespace
}  // namespace engine
