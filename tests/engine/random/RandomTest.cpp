/*
 * Tests the seeded generator behind Range and Value, the bounded reduction Below and the separate
 * source of cryptographic bytes. Range and Value draw from shared state that Seed resets, so tests
 * of random draws seed first to make their results repeatable. Below takes its generator as an
 * argument and does not depend on that seed. The statistical checks count many draws and allow a
 * margin far wider than chance would need.
 */
#include "engine/random/Random.h"

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace orbis
{
namespace
{

// Reseeds on each call, so two calls in one expression do not influence each other, in whatever
// order they are evaluated.
std::vector<int> Draws(std::uint32_t seed, int count)
{
    Random::Seed(seed);
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
    {
        values.push_back(Random::Range(0, 1000));
    }
    return values;
}

TEST(Random, ASeedRepeatsTheSequence)
{
    EXPECT_EQ(Draws(42, 50), Draws(42, 50));
    EXPECT_NE(Draws(42, 50), Draws(43, 50));
}

TEST(Random, IntegerRangeStaysInsideAndReachesBothEnds)
{
    struct Case
    {
        int Min, Max;
    };
    // The maximum is exclusive: {5, 6} can give only 5, and {-3, 3} has six values. The last two
    // cases sit at the limits of int, where careless arithmetic on the bounds would overflow.
    const Case cases[] = {{0, 2}, {-3, 3}, {5, 6}, {-10, -7}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX}};
    Random::Seed(7);
    for (const auto& c : cases)
    {
        std::set<int> seen;
        for (int i = 0; i < 400; ++i)
        {
            int value = Random::Range(c.Min, c.Max);
            ASSERT_GE(value, c.Min);
            ASSERT_LT(value, c.Max);
            seen.insert(value);
        }
        // All draws were checked to lie inside the range, so a count equal to its width means that
        // each value came up. With 400 draws for at most six values a gap is practically
        // impossible.
        EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(c.Max) - c.Min)
            << c.Min << ".." << c.Max;
    }
}

// The width of this range is 4294967295, which does not fit an int, so it has to be computed in a
// wider or unsigned type. Both signs must turn up, since a wrapped width could confine the results
// to one side.
TEST(Random, FullIntegerRangeDoesNotOverflow)
{
    Random::Seed(9);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 200; ++i)
    {
        int value = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        negative |= value < 0;
        positive |= value > 0;
    }
    EXPECT_TRUE(negative && positive);
}

// A maximum equal to or below the minimum leaves nothing to choose from; the minimum is returned
// and the bounds are not swapped, unlike in the float version.
TEST(Random, EmptyIntegerRangeGivesItsMinimum)
{
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(4, 1), 4);
}

TEST(Random, IntegerDrawsAreEvenlySpread)
{
    // Three buckets: a biased reduction (modulo of a non-power of two) or an off-by-one shows up here.
    Random::Seed(12345);
    int counts[3] = {0, 0, 0};
    constexpr int DRAWS = 30000;
    for (int i = 0; i < DRAWS; ++i)
    {
        ++counts[Random::Range(0, 3)];
    }
    for (int count : counts)
    {
        // Each bucket expects 10000 draws with a margin of 1000, about twelve times the standard
        // deviation of roughly 82.
        EXPECT_NEAR(count, DRAWS / 3, DRAWS / 30);
    }
}

TEST(Random, BelowHasNoModuloBias)
{
    // With a bound just above 2^31 a plain modulo would give the low half twice the weight of the high half.
    std::mt19937 generator(5);
    constexpr std::uint32_t BOUND = 3000000000u;
    int low = 0;
    constexpr int DRAWS = 20000;
    for (int i = 0; i < DRAWS; ++i)
    {
        std::uint32_t value = Random::Below(generator, BOUND);
        ASSERT_LT(value, BOUND);
        low += value < BOUND / 2 ? 1 : 0;
    }
    // An even spread puts about 10000 draws in the low half, with a margin of 800. A plain modulo
    // would hit the values below 1294967296 twice as often and put about 13000 there, far outside
    // the margin.
    EXPECT_NEAR(low, DRAWS / 2, DRAWS / 25);
    // A bound of 0 leaves no valid result and gives 0, so callers need no check before a division
    // or modulo by the bound.
    EXPECT_EQ(Random::Below(generator, 0), 0u);
    EXPECT_EQ(Random::Below(generator, 1), 0u);
}

// Unlike the integer version, the upper bound may be returned here, and bounds in reverse order
// span the same interval.
TEST(Random, FloatRangeIsInclusiveInEitherOrder)
{
    Random::Seed(3);
    for (int i = 0; i < 2000; ++i)
    {
        float value = Random::Range(-2.5f, 4.0f);
        ASSERT_GE(value, -2.5f);
        ASSERT_LE(value, 4.0f);
        float reversed = Random::Range(1.0f, 0.0f);
        ASSERT_GE(reversed, 0.0f);
        ASSERT_LE(reversed, 1.0f);
        float unit = Random::Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, CryptoBytesAreFreshEachTime)
{
    EXPECT_TRUE(Random::CryptoBytes(0).empty());
    auto first = Random::CryptoBytes(32);
    auto second = Random::CryptoBytes(32);
    ASSERT_EQ(first.size(), 32u);
    EXPECT_NE(first, second);
    // A large request must be filled completely. Each of the 256 byte values is expected about
    // 4096 times in a megabyte, so a missing one points to a part that was not filled with random
    // data.
    auto large = Random::CryptoBytes(1 << 20);
    ASSERT_EQ(large.size(), 1u << 20);
    // A megabyte of real random bytes holds every byte value.
    std::set<std::uint8_t> values(large.begin(), large.end());
    EXPECT_EQ(values.size(), 256u);
}

} // namespace
} // namespace orbis
