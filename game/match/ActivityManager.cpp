/*
 * Simulates a league from the wall clock: each elapsed minute is played as one random draw per
 * table row. Refresh sets the region order, restores or restarts the table and catches up; until
 * it has run, Update returns at once. After that, Update handles a day change, a due news line and
 * a periodic catch-up, in that order. m_LastRefreshTime marks how far the table has been played,
 * with 0 meaning not yet today. Row order is shared state too: position sets the scoring speed,
 * and GetLeaderBoardDatas sorts in place.
 */
#include "game/match/ActivityManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/platform/StoredSettings.h"
#include "engine/random/Random.h"
#include "engine/time/DateTime.h"
#include "engine/time/Time.h"
#include "game/app/BaseUtilities.h"
#include "game/app/Constants.h"
#include "game/app/ListExtensions.h"
#include "game/app/SceneFSMManager.h"
#include "game/app/SceneFSM_Dress.h"
#include "game/config/LocalizationManager.h"
#include "game/match/MatchText.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/CheerMainUI.h"
#include "game/ui/UIManager.h"

namespace vorta
{

namespace
{
// The regions shuffled among themselves at the head and at the tail of the order; the ones between keep
// their places.
constexpr std::size_t SHUFFLED_HEAD = 4;
// Head and tail together must not exceed the size of REGIONS: Refresh copies the regions between
// them as one range, here the three left from 10 - 4 - 3.
constexpr std::size_t SHUFFLED_TAIL = 3;
// The draw of one simulated minute is an integer in [0, DRAW_RANGE); the weights are percent.
constexpr int DRAW_RANGE = 100;
constexpr float ALL_WEIGHTS = 100.0f;
// The scoring speed of table position i is SPEED_NUMERATOR / (i + SPEED_OFFSET): 4/3 at the top.
constexpr float SPEED_NUMERATOR = 4.0f;
constexpr float SPEED_OFFSET = 3.0f;
constexpr float PERCENT = 100.0f;

// Gives an empty string while the localization manager is closing; RegionName relies on that to
// fall back to the region's code.
std::string LocalText(const std::string& key)
{
    LocalizationManager* localization =
        LocalizationManager::IsClosing() ? nullptr : LocalizationManager::Instance();
    return localization != nullptr ? localization->GetText(key) : std::string();
}

// The date of a day stamp as people read it, for the log.
std::string DayText(std::int64_t dayStamp)
{
    // The stamp is shifted by the day boundary offset before it is split into year, month and day,
    // so the log names the league's day.
    const orbis::DateTime day = orbis::DateTime::FromUnixSeconds(
        static_cast<double>(dayStamp + PlayerDataManager::DAY_BOUNDARY_OFFSET));
    char text[16];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02d", day.Year(), day.Month(), day.Day());
    return text;
}
} // namespace

// Wall-clock seconds in UTC, used for days and simulated minutes. The news line timer runs on the
// time since startup instead, so setting the clock does not disturb it.
std::int64_t ActivityManager::UnixNow()
{
    return BaseUtilities::ConvertDateTimeToInt(orbis::DateTime::UtcNow());
}

void ActivityManager::Refresh()
{
    // 1. This refresh's region order.
    std::vector<std::string> head(REGIONS.begin(), REGIONS.begin() + SHUFFLED_HEAD);
    std::vector<std::string> tail(REGIONS.end() - SHUFFLED_TAIL, REGIONS.end());
    ListExtensions::Shuffle(head);
    ListExtensions::Shuffle(tail);
    m_Regions = head;
    m_Regions.insert(m_Regions.end(), REGIONS.begin() + SHUFFLED_HEAD, REGIONS.end() - SHUFFLED_TAIL);
    m_Regions.insert(m_Regions.end(), tail.begin(), tail.end());
    // The player's own region is always in the table: when it is not one of the ten, it takes the place of
    // one after the head (the table stays ten).
    std::string own;
    if (PlayerDataManager* player = PlayerDataManager::IsClosing() ? nullptr : PlayerDataManager::Instance())
    {
        own = player->GetRegion();
    }
    // The replaced position is drawn from 4 to 9, so a region from the shuffled head never gives
    // way. A player region already in the list changes nothing, which keeps the regions free of
    // duplicates.
    if (!own.empty() && std::find(m_Regions.begin(), m_Regions.end(), own) == m_Regions.end())
    {
        const int first = static_cast<int>(SHUFFLED_HEAD);
        m_Regions[static_cast<std::size_t>(orbis::Random::Range(first, static_cast<int>(m_Regions.size())))] = own;
    }
    // 2. Nothing shown until the refresh is through.
    m_Initialized = false;
    m_LeaderBoardDatas.clear();
    // 3. The day and the timers.
    const std::int64_t now = UnixNow();
    m_DayTimeStamp = PlayerDataManager::DayStart(now);
    // Must be cleared before the stored table is loaded: a restored table overwrites it, while for
    // a new one the 0 tells _RefreshLeaderBoard to count from the start of the day.
    m_LastRefreshTime = 0;
    m_RefreshRollTextInTerval = orbis::Random::Range(FIRST_ROLL_MIN_SECONDS, FIRST_ROLL_MAX_SECONDS);
    m_LastRollTextTime = static_cast<float>(orbis::Time::RealtimeSinceStartup());
    std::string region;
    if (PlayerDataManager* player = PlayerDataManager::IsClosing() ? nullptr : PlayerDataManager::Instance())
    {
        region = player->GetRegion();
    }
    // 4. Today's stored table, or a new one.
    const bool restored = _LoadLeagueDatas();
    if (!restored)
    {
        ResetToStartScores();
    }
    // 5. Catch up.
    _RefreshLeaderBoard();
    m_Initialized = true;
    orbis::Log::Info("League: day " + DayText(m_DayTimeStamp) +
                     (restored ? " taken over from the stored table" : " starts afresh") + ", " +
                     std::to_string(m_LastSimulatedMinutes) + " minutes simulated, member ratio " +
                     std::to_string(m_RandomMemberRatio) + "%, player region '" + region + "'");
}

// Needs m_Regions filled first, because regions and start scores are paired by index: the first
// seven regions start at 100, the last three at 80, 70 and 60. The loop stops at the shorter of
// the two lists.
void ActivityManager::ResetToStartScores()
{
    orbis::StoredSettings::DeleteKey(Constants::LEADERBOARD_PREF);
    m_LeaderBoardDatas.clear();
    for (std::size_t i = 0; i < m_Regions.size() && i < START_SCORES.size(); ++i)
    {
        m_LeaderBoardDatas.push_back(LeaderBoardData{m_Regions[i], START_SCORES[i]});
    }
    m_RandomMemberRatio = orbis::Random::Range(MEMBER_RATIO_MIN, MEMBER_RATIO_MAX);
}

// The members are assigned only after every check has passed, so a false return leaves the state
// as Refresh prepared it.
bool ActivityManager::_LoadLeagueDatas()
{
    if (!orbis::StoredSettings::HasKey(Constants::LEADERBOARD_PREF))
    {
        return false;
    }
    const std::string text = orbis::StoredSettings::GetString(Constants::LEADERBOARD_PREF);
    const std::optional<orbis::JsonTree> tree = orbis::Json::TryParse(text);
    if (!tree || !tree->is_object())
    {
        orbis::Log::Warning("League: the stored table under '" + std::string(Constants::LEADERBOARD_PREF) +
                            "' is not a JSON object; today's table starts afresh");
        return false;
    }
    LeaderBoardSaveData saved;
    if (!orbis::Json::FromTreeInto(*tree, saved) || saved.datas.empty())
    {
        orbis::Log::Warning("League: the stored table under '" + std::string(Constants::LEADERBOARD_PREF) +
                            "' holds no league rows; today's table starts afresh");
        return false;
    }
    // Only a table of the current day is taken over.
    const std::int64_t since = UnixNow() - PlayerDataManager::DayStart(saved.DayTimeStamp);
    // The saved stamp is reduced to its day start and compared with the present: a negative
    // difference means a table from a later day, a full day or more means one from an earlier day.
    if (since <= 0 || since >= PlayerDataManager::DAY_SECONDS)
    {
        return false;
    }
    m_LeaderBoardDatas = saved.datas;
    m_LastRefreshTime = saved.LastRefreshTime;
    m_RandomMemberRatio = saved.MemberRatio;
    return true;
}

// Example: a first simulation 30 minutes into the day plays 30 + 60 = 90 minutes, one at 60
// minutes plays just 60. With a stored refresh time there is no bonus.
void ActivityManager::_RefreshLeaderBoard()
{
    const std::int64_t now = UnixNow();
    const std::int64_t from = m_LastRefreshTime != 0 ? m_LastRefreshTime : m_DayTimeStamp;
    // Whole minutes, truncated toward zero; negative when the clock went back.
    const std::int64_t minutes =
        std::min<std::int64_t>((now - from) / SECONDS_PER_MINUTE, MAX_SIMULATED_MINUTES);
    std::int64_t count = minutes;
    if (minutes < FIRST_DAY_BONUS_MINUTES && m_LastRefreshTime == 0)
    {
        count = minutes + FIRST_DAY_BONUS_MINUTES;
    }
    // A clock set back makes count negative: the loop below does not run, 0 is reported, and
    // counting resumes from the new, earlier time.
    m_LastSimulatedMinutes = static_cast<int>(std::max<std::int64_t>(count, 0));
    for (std::int64_t i = 0; i < count; ++i)
    {
        _CalculateMemberScores();
    }
    m_LastRefreshTime = now;
    SaveLeagueDatas();
}

void ActivityManager::_CalculateMemberScores()
{
    for (std::size_t i = 0; i < m_LeaderBoardDatas.size(); ++i)
    {
        // Position 0 gets 4/3, position 1 gets 1 and position 9 gets 4/12, so leading rows tend to
        // pull away. The position is the row's current place in the table, which follows the last
        // sort.
        const float k = SPEED_NUMERATOR / (static_cast<float>(i) + SPEED_OFFSET);
        m_LeaderBoardDatas[i].Score += _CalculateScore(k);
    }
}

int ActivityManager::_CalculateScore(float k)
{
    return ScoreOfDraw(k, orbis::Random::Range(0, DRAW_RANGE));
}

// Walks the weights from 5 points down to 0, subtracting each one the draw exceeds. At k = 4/3 the
// weights for 5 to 0 points are about 0.8, 3.2, 5.33, 10.67, 26.67 and 53.33. A draw of 10 leaves
// 9.2, then 6.0, then 0.67, which fits within 10.67 and scores 2.
int ActivityManager::ScoreOfDraw(float k, int r)
{
    std::array<float, LevelRatios.size()> weights{};
    float scoring = 0.0f;
    for (std::size_t j = 1; j < LevelRatios.size(); ++j)
    {
        weights[j] = LevelRatios[j] * k;
        scoring += weights[j];
    }
    // Zero points take whatever the others leave of 100. The scoring weights add up to 35 * k, so
    // k must stay below about 2.85 or this weight turns negative; the table's highest speed is
    // 4/3.
    weights[0] = ALL_WEIGHTS - scoring;
    auto rest = static_cast<float>(r);
    for (int j = static_cast<int>(weights.size()) - 1; j >= 0; --j)
    {
        if (rest <= weights[static_cast<std::size_t>(j)])
        {
            return j;
        }
        rest -= weights[static_cast<std::size_t>(j)];
    }
    // Fallback for float rounding, should a tiny rest remain after the last weight.
    return 0;
}

void ActivityManager::_RefreshRollText()
{
    // The timer is rearmed before the early return below, so an empty region list does not bring
    // the call back on the next frame.
    m_RefreshRollTextInTerval = orbis::Random::Range(ROLL_MIN_SECONDS, ROLL_MAX_SECONDS);
    m_LastRollTextTime = static_cast<float>(orbis::Time::RealtimeSinceStartup());
    if (m_Regions.empty())
    {
        return;
    }
    const std::string& region =
        m_Regions[static_cast<std::size_t>(orbis::Random::Range(0, static_cast<int>(m_Regions.size())))];
    const std::string text = MatchText::Format(LocalText(ROLL_TEXT_KEY), {RegionName(region)});
    for (LeaderBoardData& row : m_LeaderBoardDatas)
    {
        if (row.Region == region)
        {
            row.Score += 1;
        }
    }
    if (UIManager* ui = UIManager::IsClosing() ? nullptr : UIManager::Instance())
    {
        ui->ShowRollingText(text);
    }
    SaveLeagueDatas();
}

void ActivityManager::Update()
{
    if (!m_Initialized)
    {
        return;
    }
    SceneFSMManager* fsm = SceneFSMManager::IsClosing() ? nullptr : SceneFSMManager::Instance();
    if (fsm == nullptr || dynamic_cast<SceneFSM_Dress*>(fsm->GetCurrentFSM()) == nullptr)
    {
        return;
    }
    // Checked first because a new day replaces the table: Refresh has then already caught up and
    // restarted the news timer, leaving nothing more to do this frame.
    if (FollowDayChange())
    {
        return;
    }
    // A news line waits for the story screen's main view: never over a talk, a panel or the opening.
    const UIManager* ui = UIManager::IsClosing() ? nullptr : UIManager::Instance();
    // While another view is open the timer is left alone, so an overdue line appears as soon as
    // the main view is back.
    if (orbis::Time::RealtimeSinceStartup() - m_LastRollTextTime > m_RefreshRollTextInTerval && ui != nullptr &&
        ui->IsStoryMainViewShown())
    {
        _RefreshRollText();
    }
    if (UnixNow() - m_LastRefreshTime > REFRESH_INTERVAL_SECONDS)
    {
        _RefreshLeaderBoard();
    }
}

// The region order, the news timer and the simulated minute count are not stored; Refresh sets
// them anew.
void ActivityManager::SaveLeagueDatas()
{
    LeaderBoardSaveData saved;
    saved.DayTimeStamp = m_DayTimeStamp;
    saved.LastRefreshTime = m_LastRefreshTime;
    saved.MemberRatio = m_RandomMemberRatio;
    saved.datas = m_LeaderBoardDatas;
    orbis::StoredSettings::SetString(Constants::LEADERBOARD_PREF, orbis::Json::ToJson(saved));
    orbis::StoredSettings::Save();
}

float ActivityManager::GetMemberRatio() const
{
    return static_cast<float>(m_RandomMemberRatio) / PERCENT;
}

std::vector<LeaderBoardData>& ActivityManager::GetLeaderBoardDatas()
{
    // The sort is stable, so regions with equal scores, such as the seven starting at 100, do not
    // swap places between calls. The reference returned is the live table, and its new order
    // decides the speeds of the next simulated minute.
    std::stable_sort(m_LeaderBoardDatas.begin(), m_LeaderBoardDatas.end(),
                     [](const LeaderBoardData& a, const LeaderBoardData& b) { return a.Score > b.Score; });
    return m_LeaderBoardDatas;
}

bool ActivityManager::FollowDayChange()
{
    if (PlayerDataManager::DayStart(UnixNow()) <= m_DayTimeStamp)
    {
        return false;
    }
    // Kept for the log, since Refresh overwrites m_DayTimeStamp.
    const std::int64_t previous = m_DayTimeStamp;
    Refresh();
    orbis::Log::Info("League: the day changed from " + DayText(previous) + " to " + DayText(m_DayTimeStamp) +
                     " on the story screen");
    PlayerDataManager* player = PlayerDataManager::IsClosing() ? nullptr : PlayerDataManager::Instance();
    if (player != nullptr)
    {
        player->CheckCurrentTimeIsSecondDay();
    }
    UIManager* ui = UIManager::IsClosing() ? nullptr : UIManager::Instance();
    if (auto* screen = ui != nullptr ? dynamic_cast<CheerMainUI*>(ui->GetSceneMainUI()) : nullptr)
    {
        // The buttons are updated last, once the league's day and the player's day check are both
        // current.
        screen->RefreshActivityButton();
        screen->RefreshDailyRewardButton();
    }
    return true;
}

bool ActivityManager::IsTodayChallengePassed() const
{
    PlayerDataManager* player = PlayerDataManager::IsClosing() ? nullptr : PlayerDataManager::Instance();
    // A day joined later than this refresh's (a clock moved back) counts as this day: it is not offered again.
    return player != nullptr && player->GetPlayerData().DailyChallengeTime >= m_DayTimeStamp &&
           !player->CanJoinActivity();
}

std::string ActivityManager::MemberRatioText(float ratio)
{
    // Rounded rather than truncated: a ratio of 0.13 may come out just under 13 after the
    // multiplication and would otherwise show as 12%.
    return std::to_string(static_cast<int>(std::lround(ratio * PERCENT))) + "%";
}

std::string ActivityManager::RegionName(const std::string& region)
{
    // A region the tables have no name for is shown by its code.
    std::string name = LocalText(REGION_KEY_PREFIX + region);
    return name.empty() ? region : name;
}

} // namespace vorta
