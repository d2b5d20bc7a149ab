// The daily challenge's day and its league: ten regions whose scores grow by themselves through the day.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/app/SingletonObject.h"
#include "game/match/LeaderBoardData.h"

namespace vorta
{

// Kept for the whole run. Refresh (when the story scene starts) opens the day's view of the league: the
// table comes back from the stored form when it is from today, otherwise it restarts at the start scores
// with a new member ratio; then the minutes since the last simulation are played. While the story state is
// shown the league catches up every 600 seconds and a news line reports a region scoring every 20 to 119
// seconds. Nothing the player does changes the league. Every change is stored under "leaderboard" at once.
class ActivityManager final : public SingletonObject<ActivityManager>
{
public:
    // The regions of the league: the first four are shuffled among themselves, the middle three keep their
    // places, the last three are shuffled among themselves.
    static constexpr std::array<const char*, 10> REGIONS = {"US", "BR", "GB", "DE", "PH",
                                                            "FR", "ES", "IT", "IN", "JP"};
    // Weights (percent at the top speed) of scoring 0 to 5 points in one simulated minute.
    static constexpr std::array<float, 6> LevelRatios = {65.0f, 20.0f, 8.0f, 4.0f, 2.4f, 0.6f};
    // Scores of a new day's table by table position.
    static constexpr std::array<int, 10> START_SCORES = {100, 100, 100, 100, 100, 100, 100, 80, 70, 60};
    // The day's member ratio, in hundredths: drawn from [MIN, MAX).
    static constexpr int MEMBER_RATIO_MIN = 10;
    static constexpr int MEMBER_RATIO_MAX = 20;
    // Seconds to the first news line after a refresh, and between later ones: drawn from [MIN, MAX).
    static constexpr int FIRST_ROLL_MIN_SECONDS = 10;
    static constexpr int FIRST_ROLL_MAX_SECONDS = 30;
    static constexpr int ROLL_MIN_SECONDS = 20;
    static constexpr int ROLL_MAX_SECONDS = 120;
    // Seconds between two simulations while the story state is shown.
    static constexpr int REFRESH_INTERVAL_SECONDS = 600;
    // The first simulation of a day covers at least this many minutes more when it would cover less than an
    // hour.
    static constexpr int FIRST_DAY_BONUS_MINUTES = 60;
    static constexpr int SECONDS_PER_MINUTE = 60;
    // One simulation never plays more than a whole day and the first day's bonus: a day change starts a
    // new table, so more minutes can only come from a clock that jumped.
    static constexpr std::int64_t MAX_SIMULATED_MINUTES = 24 * 60 + FIRST_DAY_BONUS_MINUTES;
    // Text keys of the news line and of the region names ("Region_" + code).
    static constexpr const char* ROLL_TEXT_KEY = "Activity_Roll";
    static constexpr const char* REGION_KEY_PREFIX = "Region_";

    // Opens the day's view of the league (see the class comment).
    void Refresh();
    // The day stamp (start of the day, Unix seconds) of the last refresh; the day the challenge is joined
    // for.
    std::int64_t GetActivityDayTime() const { return m_DayTimeStamp; }
    // The day's member ratio as a fraction, 0.10 to 0.19.
    float GetMemberRatio() const;
    // The league table, sorted in place by score, highest first.
    std::vector<LeaderBoardData>& GetLeaderBoardDatas();
    // Writes the stored form under "leaderboard" and saves the stored settings.
    void SaveLeagueDatas();

    // The member ratio as the panels show it: "13%".
    static std::string MemberRatioText(float ratio);
    // The name of a region in the chosen language.
    static std::string RegionName(const std::string& region);
    // The points one simulated minute gives at speed k for the draw r (an integer in [0, 100)).
    static int ScoreOfDraw(float k, int r);
    // While the story state is shown: when the clock has passed into a later day than the last refresh,
    // refreshes the league for the new day, makes the day's reward collectable and updates the story screen's
    // challenge and daily buttons. A clock moved back to an earlier day changes nothing. True on a new day.
    bool FollowDayChange();
    // Today's challenge has been won: the player's challenge day is this refresh's day and it is passed.
    bool IsTodayChallengePassed() const;

    // For the screens and tests: the table in table order, the regions in this refresh's order, and the
    // minutes the last simulation played.
    const std::vector<LeaderBoardData>& GetTable() const { return m_LeaderBoardDatas; }
    const std::vector<std::string>& GetRegions() const { return m_Regions; }
    std::int64_t GetLastRefreshTime() const { return m_LastRefreshTime; }
    int GetLastSimulatedMinutes() const { return m_LastSimulatedMinutes; }
    bool IsInitialized() const { return m_Initialized; }

protected:
    void Update() override;

private:
    // Plays the whole minutes since the last simulation (or since the day started), then stores the table.
    void _RefreshLeaderBoard();
    // A random region scores one point, and the news line says so.
    void _RefreshRollText();
    // Takes over today's stored table; false when there is none or it is from another day.
    bool _LoadLeagueDatas();
    // One simulated minute for every row: earlier table positions score faster.
    void _CalculateMemberScores();
    // The points of one minute at speed k.
    int _CalculateScore(float k);
    // Restarts the table at the start scores with a new member ratio.
    void ResetToStartScores();
    static std::int64_t UnixNow();

    std::vector<LeaderBoardData> m_LeaderBoardDatas;
    std::int64_t m_LastRefreshTime = 0;
    int m_RandomMemberRatio = MEMBER_RATIO_MIN;
    std::int64_t m_DayTimeStamp = 0;
    int m_RefreshRollTextInTerval = 0;
    float m_LastRollTextTime = 0.0f;
    bool m_Initialized = false;
    std::vector<std::string> m_Regions;
    int m_LastSimulatedMinutes = 0;
};

} // namespace vorta
