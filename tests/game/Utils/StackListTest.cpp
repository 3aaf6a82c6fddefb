/*
 * Checks a stack that pushes and pops at its end but can also be searched, and walked from the
 * bottom up. Changing it during a walk makes the walk throw at its next step.
 */
#include "game/Utils/StackList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

std::vector<std::string> Walk(const StackList<std::string>& stack) {
    std::vector<std::string> out;
    for (const auto& item : stack) out.push_back(item);
    return out;
}

TEST(StackList, EnumeratesBottomFirstAndPopsTheTop) {
    StackList<std::string> stack;
    stack.Push("a");
    stack.Push("b");
    stack.Push("c");
    EXPECT_EQ(Walk(stack), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(stack.Peek(), "c");
    EXPECT_EQ(stack.Pop(), "c");
    EXPECT_EQ(stack.Count(), 2);
}

TEST(StackList, RemoveAndIndexOfFindTheBottommostEqualElement) {
    StackList<std::string> stack;
    for (const char* item : {"a", "b", "a"}) stack.Push(item);
    // Positions count from the bottom, so the lower "a" is at 0 and the upper one at 2. An absent
    // element gives -1.
    EXPECT_EQ(stack.IndexOf("a"), 0);
    EXPECT_EQ(stack.IndexOf("z"), -1);

    stack.Remove("a");
    EXPECT_EQ(Walk(stack), (std::vector<std::string>{"b", "a"}));
    // Removing an absent element changes nothing and doesn't throw.
    stack.Remove("z");
    EXPECT_EQ(Walk(stack), (std::vector<std::string>{"b", "a"}));
}

TEST(StackList, EmptyStackFailsToPopAndPeekAndStaysEmpty) {
    StackList<std::string> stack;
    EXPECT_THROW(stack.Pop(), InvalidOperationError);
    EXPECT_THROW(stack.Peek(), InvalidOperationError);
    EXPECT_EQ(stack.Count(), 0);
    // Clearing an empty stack is allowed, unlike Pop and Peek.
    stack.Clear();
    EXPECT_TRUE(Walk(stack).empty());
}

TEST(StackList, ChangingTheStackDuringAWalkFailsAtTheNextStep) {
    StackList<std::string> stack;
    stack.Push("a");
    stack.Push("b");
    auto walkAndPush = [&] {
        for (const auto& item : stack)
            if (item == "b") stack.Push("c");  // the last element: the step after it still fails
    };
    EXPECT_THROW(walkAndPush(), InvalidOperationError);

    auto walkAndClear = [&] {
        for (const auto& item : stack) {
            (void)item;
            // The stack is empty after the first element, yet the walk must throw and not just
            // end.
            stack.Clear();
        }
    };
    EXPECT_THROW(walkAndClear(), InvalidOperationError);
}

}  // namespace
}  // namespace game
