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

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplayTest, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return info.param.Target; });

} // namespace
} // namespace vorta::fuzz
