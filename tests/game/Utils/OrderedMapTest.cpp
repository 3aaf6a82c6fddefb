/*
 * Checks that OrderedMap walks its entries in insertion order while its key lookup stays correct
 * as entries are replaced, removed and added. The failure cases pin the exact messages of its
 * exceptions.
 */
#include "game/Utils/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// Collects keys in iteration order, which is what the order tests compare.
std::vector<std::string> Keys(const OrderedMap<std::string, int>& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

TEST(OrderedMap, KeepsInsertionOrderThroughReplaceAndRemove) {
    OrderedMap<std::string, int> map;
    map.Add("c", 1);
    map.Add("a", 2);
    map.Add("b", 3);
    map.Set("a", 20);  // replaced in place
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(map.At("a"), 20);

    // Removing the first entry moves "a" and "b" down one place, so a stored position for "b"
    // would be stale unless updated.
    EXPECT_TRUE(map.Remove("c"));
    EXPECT_FALSE(map.Remove("c"));
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"a", "b"}));
    // The index follows the shifted entries.
    EXPECT_EQ(map.At("b"), 3);
    map.Set("d", 4);
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"a", "b", "d"}));
}

TEST(OrderedMap, CheckedAccessAndDuplicateKeysThrowTheGameMessages) {
    OrderedMap<std::string, int> map{{"SHELF_1", 1}};
    // Find reports a missing key with null, where At throws.
    EXPECT_EQ(map.Find("missing"), nullptr);
    try {
        map.At("missing");
        FAIL();
    } catch (const KeyNotFoundError& e) {
        EXPECT_STREQ(e.what(), "The given key 'missing' was not present in the dictionary.");
    }
    try {
        map.Add("SHELF_1", 2);
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "An item with the same key has already been added. Key: SHELF_1");
    }
    // The refused Add left the stored value alone.
    EXPECT_EQ(map.At("SHELF_1"), 1);
}

}  // namespace
}  // namespace game
