// Golden-image comparison: tolerance per channel and per picture, diff output, and the update switch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/testing/GoldenImage.h"

namespace orbis
{
namespace
{

namespace fs = std::filesystem;
using testing::GoldenImage;
using testing::GoldenTolerance;

// Each test starts from a freshly written 100x100 golden of one colour, so the pixels a test
// changes are the only differences Compare can count.
class GoldenCompare : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An inherited update variable would make Compare rewrite the golden and pass, so every
        // failing case here would stop failing.
        unsetenv(GoldenImage::UPDATE_VARIABLE);
        // One folder per test: ctest runs the cases of this fixture in parallel processes.
        m_Folder = fs::path(VORTA_BINARY_DIR) / "golden_compare_test" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Goldens and diff pictures of an earlier run must go, or the check for picture.actual.png
        // could pass on an old file.
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
        m_Golden = (m_Folder / "picture.png").string();
        ASSERT_TRUE(Image(100, 100, {10, 20, 30, 255}).SavePng(m_Golden));
    }
    void TearDown() override { unsetenv(GoldenImage::UPDATE_VARIABLE); }

    // Leaving out the tolerance uses GoldenTolerance's own defaults; only the first test sets its
    // own limits.
    testing::GoldenResult Compare(const Image& actual, GoldenTolerance tolerance = {})
    {
        return GoldenImage::Compare(actual, m_Golden, tolerance, (m_Folder / "diff").string());
    }

    fs::path m_Folder;
    std::string m_Golden;
};

TEST_F(GoldenCompare, SmallDifferencesPassAndLargeOnesFailWithADiff)
{
    GoldenTolerance tolerance;
    tolerance.ChannelThreshold = 8;
    tolerance.MaxDifferingFraction = 0.01;

    Image actual(100, 100, {10, 20, 30, 255});
    // Every pixel a little off: within the channel threshold.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            actual.Set(x, y, {18, 12, 30, 255});
    // Red and green are each off by exactly 8, so a difference equal to the threshold still counts
    // as no difference.
    EXPECT_TRUE(Compare(actual, tolerance).Passed);

    // 100 pixels (1%) far off: still allowed; 101 are not.
    for (int i = 0; i < 100; ++i)
        actual.Set(i, 50, {200, 20, 30, 255});
    auto result = Compare(actual, tolerance);
    EXPECT_TRUE(result.Passed) << result.Message;
    EXPECT_EQ(result.DifferingPixels, 100);
    // Only alpha differs here, so this pixel also shows that alpha is compared. It makes 101 of
    // 10000, just over the 0.01 limit.
    actual.Set(0, 51, {10, 20, 30, 0});
    result = Compare(actual, tolerance);
    EXPECT_FALSE(result.Passed);
    EXPECT_EQ(result.DifferingPixels, 101);
    ASSERT_FALSE(result.DiffPath.empty());
    auto diff = Image::LoadFile(result.DiffPath);
    ASSERT_TRUE(diff.has_value());
    EXPECT_EQ(diff->At(0, 51), (Rgba8{255, 0, 0, 255}));
    // Pixel (0, 0) is off by 8, within the threshold, so it must not be marked red.
    EXPECT_NE(diff->At(0, 0), (Rgba8{255, 0, 0, 255}));
    EXPECT_TRUE(fs::exists(m_Folder / "diff" / "picture.actual.png"));
}

TEST_F(GoldenCompare, SizeMismatchAndMissingGoldenFail)
{
    auto result = Compare(Image(50, 100, {10, 20, 30, 255}));
    EXPECT_FALSE(result.Passed);
    EXPECT_NE(result.Message.find("size differs"), std::string::npos) << result.Message;
    fs::remove(m_Golden);
    // Same size as the removed golden, so the failure can only come from the missing file.
    result = Compare(Image(100, 100));
    EXPECT_FALSE(result.Passed);
    EXPECT_NE(result.Message.find("./dev golden"), std::string::npos) << result.Message;
}

TEST_F(GoldenCompare, UpdateSwitchRewritesTheGolden)
{
    setenv(GoldenImage::UPDATE_VARIABLE, "1", 1);
    // The size differs from the 100x100 golden, so an ordinary comparison could not pass.
    Image replacement(64, 32, {1, 2, 3, 255});
    auto result = Compare(replacement);
    EXPECT_TRUE(result.Passed);
    EXPECT_TRUE(result.Updated);
    // With the switch still on, the next two calls would rewrite the golden instead of testing it.
    unsetenv(GoldenImage::UPDATE_VARIABLE);
    EXPECT_TRUE(Compare(replacement).Passed);
    EXPECT_FALSE(Compare(Image(64, 32, {200, 2, 3, 255})).Passed);
}

} // namespace
} // namespace orbis
