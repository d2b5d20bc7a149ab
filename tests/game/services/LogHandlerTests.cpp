// Log capture: the file is opened once, the previous run's file is kept, lines carry their tag and time,
// stack traces follow on their own line, early messages reach only the listener, and large files restart.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/platform/FileSystem.h"
#include "game/services/LogHandler.h"
#include "game/services/MyStyle.h"
#include "game/services/SDKManager.h"
#include "game/services/SystemInformation.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace vorta::servicestest
{
namespace
{

// Drives the log capture through the engine's global log calls, then reads the files under
// OrbisLogs back from disk to compare their lines. The data folder is fresh for each test and
// outlives StopEngine and StartEngine, so a single test can play several runs of the game over it.
// A listener in OnCatchLog gives a second view of the same messages, which shows what was heard
// but not written. Tests further down cover the level tags, the network check, the SDK manager's
// frame meter and the build constants.
class LogHandlerTest : public ServicesTest
{
protected:
    // Fetched anew on every call, because StopEngine resets the singleton registry and a reference
    // kept across a restart would belong to the previous run.
    LogHandler& Handler() { return *LogHandler::Instance(); }
    std::string CurrentFile() const { return m_DataDir + "/OrbisLogs/vortaMatch.log"; }
    std::string LastFile() const { return m_DataDir + "/OrbisLogs/vortaMatch_last.log"; }
    // A file that can't be opened gives an empty list, not an error. A check that some line is
    // absent would then pass on its own, so the tests pair it with a line that must be present.
    static std::vector<std::string> Lines(const std::string& path)
    {
        std::vector<std::string> lines;
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line))
        {
            lines.push_back(line);
        }
        return lines;
    }
    static bool HasLineEndingWith(const std::vector<std::string>& lines, const std::string& end)
    {
        for (const std::string& line : lines)
        {
            // The size test has to come first: with a 3-character line and a 5-character ending
            // the unsigned subtraction wraps to a huge position, and compare would throw
            // std::out_of_range.
            if (line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0)
            {
                return true;
            }
        }
        return false;
    }
};

TEST_F(LogHandlerTest, LinesCarryTagAndLocalTimeAndTheStackTraceFollowsOnItsOwnLine)
{
    // Log lines carry local time, while the virtual clock starts at 10:00:00 UTC. Without a fixed
    // zone the expected hour would depend on the machine. No frame is ticked here, so all the
    // messages share one time stamp.
    ScopedTimeZone zone("UTC");
    Handler().StartSaveLogToFile();
    ASSERT_TRUE(Handler().IsSavingToFile());
    orbis::Log::Info("plain");
    orbis::Log::Warning("careful");
    orbis::Log::Error("broken");
    orbis::Log::Assert("asserted");
    orbis::Log::Exception("thrown", "at Tile::Select()\nat TileMap::OnClick()");
    // Capture is still on at this point, so written lines must be readable before the file is
    // closed.
    const std::vector<std::string> lines = Lines(CurrentFile());
    const std::vector<std::string> expected{
        "I/Orbis 12-23 10:00:00.000: plain",
        "W/Orbis 12-23 10:00:00.000: careful",
        "E/Orbis 12-23 10:00:00.000: broken",
        "A/Orbis 12-23 10:00:00.000: asserted",
        "E/Orbis 12-23 10:00:00.000: thrown",
        "at Tile::Select()",
        "at TileMap::OnClick()",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(LogHandlerTest, StartingTwiceOpensTheFileOnce)
{
    Handler().StartSaveLogToFile();
    orbis::Log::Info("first line");
    Handler().StartSaveLogToFile();
    orbis::Log::Info("second line");
    // The data folder started out empty, so a last-run file could only come from the second start
    // moving the current one aside.
    EXPECT_FALSE(orbis::FileSystem::Exists(LastFile()));
    const std::vector<std::string> lines = Lines(CurrentFile());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(HasLineEndingWith(lines, ": first line"));
    EXPECT_TRUE(HasLineEndingWith(lines, ": second line"));
}

TEST_F(LogHandlerTest, ANewRunMovesThePreviousFileAsideAndReplacesAnOlderOne)
{
    Handler().StartSaveLogToFile();
    orbis::Log::Info("run one");
    // Three runs are needed: the second shows the file being moved, and the third shows that the
    // move replaces an existing last-run file, leaving run two there and run one gone.
    StopEngine();
    StartEngine();
    LogHandler::Instance()->StartSaveLogToFile();
    orbis::Log::Info("run two");
    StopEngine();
    StartEngine();
    LogHandler::Instance()->StartSaveLogToFile();
    orbis::Log::Info("run three");
    const std::vector<std::string> last = Lines(LastFile());
    const std::vector<std::string> current = Lines(CurrentFile());
    EXPECT_TRUE(HasLineEndingWith(last, ": run two"));
    EXPECT_FALSE(HasLineEndingWith(last, ": run one"));
    EXPECT_TRUE(HasLineEndingWith(current, ": run three"));
    EXPECT_FALSE(HasLineEndingWith(current, ": run two"));
}

TEST_F(LogHandlerTest, MessagesBeforeTheFileIsOpenReachOnlyTheListener)
{
    std::vector<std::string> heard;
    Handler().OnCatchLog =
        [&heard](const std::string& condition, const std::string& stackTrace, orbis::LogLevel type)
    { heard.push_back(std::string(orbis::LogLevelName(type)) + ":" + condition + ":" + stackTrace); };
    orbis::Log::Warning("too early");
    Handler().StartSaveLogToFile();
    orbis::Log::Info("in time");
    // Info and Warning pass no stack trace, so these entries end in a bare colon.
    EXPECT_EQ(heard, (std::vector<std::string>{"Warning:too early:", "Info:in time:"}));
    const std::vector<std::string> lines = Lines(CurrentFile());
    EXPECT_FALSE(HasLineEndingWith(lines, ": too early"));
    EXPECT_TRUE(HasLineEndingWith(lines, ": in time"));
}

TEST_F(LogHandlerTest, AListenerThatThrowsDoesNotSilenceTheThreadsLaterMessages)
{
    Handler().StartSaveLogToFile();
    std::vector<std::string> heard;
    bool throwNext = true;
    Handler().OnCatchLog = [&](const std::string& condition, const std::string&, orbis::LogLevel)
    {
        heard.push_back(condition);
        if (throwNext)
        {
            // Cleared before the throw, since nothing after it runs; otherwise the later messages
            // would throw too.
            throwNext = false;
            throw std::runtime_error("listener failed");
        }
    };
    // The listener's exception travels out through the log call to its caller, so any state held
    // during a message must be undone on that path as well.
    EXPECT_THROW(orbis::Log::Info("the listener throws on this one"), std::runtime_error);
    orbis::Log::Info("and hears this one");
    orbis::Log::Warning("and this one");
    EXPECT_EQ(heard, (std::vector<std::string>{"the listener throws on this one", "and hears this one", "and this one"}));
    // The file is checked for the two later messages; whether the one whose listener threw gets
    // written is left open.
    const std::vector<std::string> lines = Lines(CurrentFile());
    EXPECT_TRUE(HasLineEndingWith(lines, ": and hears this one"));
    EXPECT_TRUE(HasLineEndingWith(lines, ": and this one"));
}

TEST_F(LogHandlerTest, AFileAboveFiveMebibytesStartsAfresh)
{
    Handler().StartSaveLogToFile();
    // Each line is this mebibyte plus 37 bytes of tag, time, block label and newline. Four lines
    // make 4,194,452 bytes, still under the limit of 5,242,880, so the fifth is appended and
    // brings the file to 5,243,065.
    const std::string big(1024 * 1024, 'x');
    for (int i = 0; i < 5; ++i)
    {
        orbis::Log::Info("block " + std::to_string(i) + " " + big);
    }
    // Five mebibytes and a little: the next write finds the file above the limit and starts afresh.
    EXPECT_GT(std::filesystem::file_size(CurrentFile()), 5u * 1024u * 1024u);
    orbis::Log::Info("after the limit");
    EXPECT_LT(std::filesystem::file_size(CurrentFile()), 1024u) << "the older lines were dropped";
    EXPECT_EQ(Lines(CurrentFile()).size(), 1u);
    EXPECT_TRUE(HasLineEndingWith(Lines(CurrentFile()), ": after the limit"));
}

TEST_F(LogHandlerTest, StoppingClosesTheFileAndLaterMessagesAreNotWritten)
{
    Handler().StartSaveLogToFile();
    orbis::Log::Info("kept");
    Handler().StopSaveLogToFile();
    EXPECT_FALSE(Handler().IsSavingToFile());
    orbis::Log::Info("after stop");
    const std::vector<std::string> lines = Lines(CurrentFile());
    EXPECT_TRUE(HasLineEndingWith(lines, ": kept"));
    EXPECT_FALSE(HasLineEndingWith(lines, ": after stop"));
}

TEST_F(LogHandlerTest, AnUnusableLogFolderIsReportedAndTheCaptureGoesOnWithoutAFile)
{
    // A file where the folder should be.
    ASSERT_TRUE(orbis::FileSystem::WriteFileAtomic(m_DataDir + "/OrbisLogs", "not a folder"));
    std::vector<std::string> heard;
    // Set before the start, because the failure is reported during that call.
    Handler().OnCatchLog = [&heard](const std::string& condition, const std::string&, orbis::LogLevel)
    { heard.push_back(condition); };
    Handler().StartSaveLogToFile();
    EXPECT_FALSE(Handler().IsSavingToFile());
    ASSERT_FALSE(heard.empty());
    // rfind with position 0 can match only at the start, so this is a prefix test; the rest of the
    // message is left free.
    EXPECT_EQ(heard.front().rfind("Create log file failed: ", 0), 0u) << heard.front();
    orbis::Log::Info("still heard");
    EXPECT_EQ(heard.back(), "still heard");
}

// TagOf is static, so no engine or data folder is needed. Error and Exception share a tag, and a
// value outside the named levels falls back to N.
TEST(LogHandlerTagTest, EveryLevelHasItsTag)
{
    EXPECT_STREQ(LogHandler::TagOf(orbis::LogLevel::Error), "E/Orbis ");
    EXPECT_STREQ(LogHandler::TagOf(orbis::LogLevel::Assert), "A/Orbis ");
    EXPECT_STREQ(LogHandler::TagOf(orbis::LogLevel::Warning), "W/Orbis ");
    EXPECT_STREQ(LogHandler::TagOf(orbis::LogLevel::Info), "I/Orbis ");
    EXPECT_STREQ(LogHandler::TagOf(orbis::LogLevel::Exception), "E/Orbis ");
    EXPECT_STREQ(LogHandler::TagOf(static_cast<orbis::LogLevel>(42)), "N/Orbis ");
}

using DeviceAndSdkTest = ServicesTest;

TEST_F(DeviceAndSdkTest, TheNetworkCheckFollowsTheDevice)
{
    orbis::DeviceInfo::SetReachabilityOverride(orbis::NetworkReachability::NotReachable);
    EXPECT_FALSE(SystemInformation::IsNetReachable());
    orbis::DeviceInfo::SetReachabilityOverride(orbis::NetworkReachability::ReachableViaCarrier);
    EXPECT_TRUE(SystemInformation::IsNetReachable());
    orbis::DeviceInfo::SetReachabilityOverride(orbis::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(SystemInformation::IsNetReachable());
}

TEST_F(DeviceAndSdkTest, TheSdkManagerOnlyStopsItsFrameMeter)
{
    SDKManager& sdk = *SDKManager::Instance();
    EXPECT_TRUE(sdk.IsFirstLoading);
    // Moves the clock 120 frames on, so that the start time recorded by the meter can be told from
    // zero.
    RunSeconds(2.0);
    sdk.StartCalculateFPS();
    EXPECT_TRUE(sdk.IsCalculatingFPS());
    for (int fps : sdk.GetFpsArray())
    {
        EXPECT_EQ(fps, 60);
    }
    EXPECT_EQ(sdk.GetFpsIndex(), 0);
    EXPECT_NEAR(sdk.GetLastUpdateTime(), 2.0f, 0.05f);
    sdk.InitSDK();
    EXPECT_FALSE(sdk.IsCalculatingFPS());
    // InitSDK has already stopped the meter, so it is started again to show that EndCalculateFPS
    // stops it by itself.
    sdk.StartCalculateFPS();
    sdk.EndCalculateFPS();
    EXPECT_FALSE(sdk.IsCalculatingFPS());
    EXPECT_EQ(sdk.GetAttributionStatus(), 0);
    EXPECT_EQ(sdk.GetSocialStatus(), 0);
}

// These constants are pinned by value, so a version change has to be made here too.
TEST(MyStyleTest, TheBuildIdentity)
{
    EXPECT_STREQ(MyStyle::GAME_VERSION, "0.5");
    EXPECT_EQ(MyStyle::BUNDLE_VERSION, 5);
    EXPECT_STREQ(MyStyle::DATE, "2022-05-10 | 14:36");
    EXPECT_FALSE(MyStyle::HasAds);
}

} // namespace
} // namespace vorta::servicestest
