/*
 * Exercises the string-keyed map that remembers insertion order, through its lookups, insertions,
 * erasure and iteration. The tests check that the order and the key lookup stay in step when
 * entries are replaced, removed or appended.
 */
#include "engine/json/OrderedMap.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace orbis
{
namespace
{

TEST(OrderedMap, KeepsInsertionOrderThroughReplacementAndErasure)
{
    OrderedMap<int> map{{"c", 1}, {"a", 2}, {"b", 3}, {"d", 4}};
    map.Set("a", 20);
    EXPECT_EQ(map.Keys(), (std::vector<std::string>{"c", "a", "b", "d"}));

    // The result tells whether the key was there, so a second erase reports false and changes
    // nothing.
    EXPECT_TRUE(map.Erase("a"));
    EXPECT_FALSE(map.Erase("a"));
    EXPECT_EQ(map.Keys(), (std::vector<std::string>{"c", "b", "d"}));
    // Lookups still find the entries that moved up.
    EXPECT_EQ(map.At("b"), 3);
    EXPECT_EQ(map.At("d"), 4);
    map["e"] = 5;
    EXPECT_EQ(map.Keys(), (std::vector<std::string>{"c", "b", "d", "e"}));
    EXPECT_EQ(*map.Find("e"), 5);
}

TEST(OrderedMap, TryAddOnlyAddsNewKeys)
{
    OrderedMap<std::string> map;
    EXPECT_TRUE(map.TryAdd("k", "first"));
    EXPECT_FALSE(map.TryAdd("k", "second"));
    EXPECT_EQ(map.At("k"), "first");
    EXPECT_EQ(map.Size(), 1u);
}

TEST(OrderedMap, MissingKeys)
{
    OrderedMap<int> map;
    EXPECT_EQ(map.Find("x"), nullptr);
    EXPECT_FALSE(map.Contains("x"));
    // The three ways to look up a missing key differ: Find returns null, At throws, and operator[]
    // inserts a zero value, which is why Contains is true afterwards.
    EXPECT_THROW(map.At("x"), std::out_of_range);
    EXPECT_EQ(map["x"], 0);
    EXPECT_TRUE(map.Contains("x"));
}

TEST(OrderedMap, IteratesEntriesInOrderAndValuesCanChange)
{
    OrderedMap<int> map{{"one", 1}, {"two", 2}};
    // Binding by reference is what lets the loop change the stored values.
    for (auto& [key, value] : map)
    {
        value *= 10;
    }
    std::vector<std::string> seen;
    for (const auto& [key, value] : map)
    {
        seen.push_back(key + "=" + std::to_string(value));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"one=10", "two=20"}));
    OrderedMap<int> other{{"two", 20}, {"one", 10}};
    EXPECT_FALSE(map == other); // same entries, other order
}

} // namespace
} // namespace orbis
