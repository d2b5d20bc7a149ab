// Replays the regression corpus (inputs that once crashed, hung or tripped a sanitizer, and the extreme
// cases of each loader) through the same entry functions the fuzzers call.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "fuzz/FuzzEnvironment.h"
#include "fuzz/FuzzTargets.h"

namespace vorta::fuzz
{
namespace
{

namespace fs = std::filesystem;

// Twice: the second run meets whatever the first run's clean-up left.
constexpr int RUNS_PER_INPUT = 2;

struct ReplayCase
{
    std::string Target;
};

void PrintTo(const ReplayCase& c, std::ostream* os) { *os << c.Target; }

std::vector<ReplayCase> AllCases()
{
    std::vector<ReplayCase> cases;
    for (const FuzzTarget& target : AllTargets())
    {
        cases.push_back({target.Name});
    }
    return cases;
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FuzzReplayTest : public ::testing::TestWithParam<ReplayCase>
{
};

// Every target has a regression folder with at least one input, and every input runs through the target
// without a crash (the sanitizer builds turn undefined behaviour into one).
TEST_P(FuzzReplayTest, EveryRegressionInputRunsThroughItsTarget)
{
    const FuzzTarget* target = FindTarget(GetParam().Target);
    ASSERT_NE(target, nullptr);
    const fs::path folder = fs::path(VORTA_FUZZ_REGRESSION) / target->Name;
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    FuzzEnvironment::Get().SetQuiet(true);
    int replayed = 0;
    for (const auto& entry : fs::directory_iterator(folder))
    {
        if (!entry.is_regular_file())
        {
            continue;
        }
        SCOPED_TRACE(entry.path().filename().string());
        const std::string bytes = ReadAll(entry.path());
        EXPECT_EQ(target->Entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
        ++replayed;
    }
    FuzzEnvironment::Get().SetQuiet(false);
    EXPECT_GT(replayed, 0) << "no regression inputs in " << folder;
}

// An input leaves no scene object behind: not in the active scene, and not among the objects kept across
// scene loads, where a service made by the input (the player data service, a prefab's singleton) moves when
// it wakes. Objects left there pile up over millions of inputs, and every frame of every later input walks
// them (the save target once fell from 60 to 5 inputs a second that way). Each input runs twice, so a
// service closed by the first run's clean-up must be made anew by the second.
TEST_P(FuzzReplayTest, AnInputLeavesNoSceneObjectBehind)
{
    const FuzzTarget* target = FindTarget(GetParam().Target);
    ASSERT_NE(target, nullptr);
    const fs::path folder = fs::path(VORTA_FUZZ_REGRESSION) / target->Name;
    FuzzEnvironment& environment = FuzzEnvironment::Get();
    environment.SetQuiet(true);
    for (const auto& entry : fs::directory_iterator(folder))
    {
        if (!entry.is_regular_file())
        {
            continue;
        }
        SCOPED_TRACE(entry.path().filename().string());
        const std::string bytes = ReadAll(entry.path());
        for (int run = 0; run < RUNS_PER_INPUT; ++run)
        {
            target->Entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            EXPECT_EQ(environment.CountRootObjects(), 0u) << "after run " << run + 1;
        }
    }
    environment.SetQuiet(false);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplayTest, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return info.param.Target; });

} // namespace
} // namespace vorta::fuzz
