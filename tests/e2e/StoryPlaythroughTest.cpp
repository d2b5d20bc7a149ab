// The shipped story played from the first scene to the last, the way a player reads it: every quest of
// every chapter is started as the quest list starts it, every line is tapped through, every choice is
// chosen (a different option each time), and what the panels show is checked against the tables.
//
// With VORTA_STORY_SHOTS=<folder> the run also draws its frames and saves a picture of chosen lines there
// (VORTA_STORY_LANGUAGE=Chinese reads it in Chinese).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/StoredSettings.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/app/SceneFSMManager.h"
#include "game/config/LocalizationManager.h"
#include "game/player/DailyRewardPanel.h"
#include "game/player/PlayerDataManager.h"
#include "game/dress/ChangeOrnamentPanel.h"
#include "game/dress/UnlockOrnamentPanel.h"
#include "game/story/ChapterRewardPanel.h"
#include "game/story/DramaDataManager.h"
#include "game/story/PhoneChatPanel.h"
#include "game/story/RoleChatPanel.h"
#include "game/story/RoleSayPanel.h"
#include "game/story/StoryAutoplay.h"
#include "game/ui/ReactiveButton.h"
#include "game/ui/UIManager.h"
#include "tests/e2e/GameHarness.h"

using namespace vorta;

namespace
{

constexpr int LAST_CHAPTER = 12;
// Game time a scene may take between two taps (narration fades, transitions) before the run gives up.
constexpr double STEP_TIMEOUT = 30.0;
// The story is idle this long before the next quest is started (nothing opens on its own any more).
constexpr double SETTLE_SECONDS = 1.5;

bool Shown(const orbis::Component* component)
{
    return component != nullptr && component->GetSceneObject().IsActiveInHierarchy();
}

bool Shown(const orbis::Ref<ReactiveButton>& button) { return button && Shown(button.Get()); }

std::string SpriteName(const orbis::Ref<orbis::UIImage>& image)
{
    return image && image->GetSprite() ? image->GetSprite()->GetName() : std::string();
}

// Lines to take pictures of when VORTA_STORY_SHOTS is set: one or two of every chapter, each talk form.
const std::set<std::string> SHOT_LINES = {
    "C1_Start_01", "C1_Start_02", "C1_Start_08", "C1Q1_Arrive_01", "C1Q1_Arrive_02", "C1Q1_Arrive_04",
    "C1Q3_Medo_02", "C1Q2_Think_01", "C1Q7_Open_04",
    "C2_Start_02", "C2Q2_Tavin_03", "C2Q1_Post_05", "C2Q8_Truth_02",
    "C3_Start_04", "C3Q3_Chat_08", "C3Q7_Island_02", "C3Q4_Morning_03",
    "C4Q4_Ask_01", "C4Q7_Wall_02", "C4Q8_Last_01", "C4_End_06",
    "C5Q2_Odile_01", "C5Q5_Cliff_02", "C5Q6_Wren_02", "C6Q2_Pip_02", "C6Q3_Bags_01", "C6Q5_Scaffold_02",
    "C6_End_05", "C8Q5_Found_02", "C9Q8_Cliff_02", "C11Q2_Cup_02", "C12Q8_Finished_06",
};

class StoryPlaythrough
{
public:
    explicit StoryPlaythrough(orbis::testing::Harness& game, std::string shots) : m_Game(game), m_Shots(std::move(shots)) {}

    // Taps whatever the open talk panel waits for; false when no talk panel waits for a tap.
    bool TapTheOpenPanel()
    {
        if (!UIManager::IsUIClickable)
        {
            return false;
        }
        // The day's reward offers itself on the story screen after a quest; this player leaves it for later.
        if (auto* daily = m_Game.Find<DailyRewardPanel>(); Shown(daily))
        {
            return Shown(daily->Close_Button) && TapButton(daily->Close_Button);
        }
        if (auto* chat = m_Game.Find<RoleChatPanel>(); Shown(chat))
        {
            Look(*chat);
            const auto& choices = chat->GetChooseButtons();
            if (!choices.empty() && Shown(choices.front()))
            {
                ++m_Choices;
                return TapButton(choices[static_cast<size_t>(m_Choices) % choices.size()]);
            }
            return Shown(chat->ClickReactive) && TapButton(chat->ClickReactive);
        }
        if (auto* phone = m_Game.Find<PhoneChatPanel>(); Shown(phone))
        {
            Look(*phone);
            for (const auto* button : {&phone->CoverBottomButton, &phone->ChatBottomButton, &phone->ClickReactive})
            {
                if (Shown(*button))
                {
                    return TapButton(*button);
                }
            }
            return false;
        }
        if (auto* say = m_Game.Find<RoleSayPanel>(); Shown(say))
        {
            Look(*say);
            return Shown(say->ClickReactive) && TapButton(say->ClickReactive);
        }
        // The reward panel of a finished chapter, and the ornament choices, as the autoplay makes them.
        if (auto* reward = m_Game.Find<ChapterRewardPanel>(); Shown(reward))
        {
            return Shown(reward->ClickReactive) && TapButton(reward->ClickReactive);
        }
        if (Shown(m_Game.Find<ChangeOrnamentPanel>()) || Shown(m_Game.Find<UnlockOrnamentPanel>()))
        {
            // While the options slide in the driver waits: that is no tap, so the caller lets time pass.
            bool tapped = false;
            m_Ornaments.Step([this, &tapped](const orbis::SceneObject* object) {
                auto point = object != nullptr ? m_Game.ScreenPointOf(*object) : std::nullopt;
                if (point)
                {
                    m_Game.Press(*point, 0.05, *point);
                    tapped = true;
                }
                return point.has_value();
            });
            return tapped;
        }
        return false;
    }

    // Runs until nothing of the story is on screen for a while; every tap a panel waits for is made.
    ::testing::AssertionResult PlayUntilIdle()
    {
        double idleFor = 0.0;
        double sinceProgress = 0.0;
        const double step = 0.1;
        while (idleFor < SETTLE_SECONDS)
        {
            if (TapTheOpenPanel())
            {
                idleFor = 0.0;
                sinceProgress = 0.0;
                continue;
            }
            m_Game.RunFor(step);
            sinceProgress += step;
            Observe();
            const auto* chapter = DramaDataManager::Instance()->GetCurrentChapterData();
            const bool questRuns = chapter != nullptr && chapter->ExecutingQuest.Config != nullptr;
            // A chapter that has just begun plays its opening scene first.
            const bool openingDue =
                chapter != nullptr && !chapter->IsActionOnStartTriggered && !chapter->NotFinishedQuests.empty();
            const bool panelOpen = Shown(m_Game.Find<RoleChatPanel>()) || Shown(m_Game.Find<PhoneChatPanel>()) ||
                                   Shown(m_Game.Find<RoleSayPanel>());
            idleFor = (UIManager::IsUIClickable && !questRuns && !panelOpen && !openingDue) ? idleFor + step : 0.0;
            if (sinceProgress > STEP_TIMEOUT)
            {
                return ::testing::AssertionFailure() << "the story stopped moving at line "
                                                     << (m_LastLine.empty() ? "(none)" : m_LastLine);
            }
        }
        return ::testing::AssertionSuccess();
    }

    std::set<std::string> SeenLines;
    std::vector<std::string> Problems;
    StoryAutoplay m_Ornaments{0};
    int m_Choices = 0;

    // Reads the line on screen, whether or not it waits for a tap (narration goes on by itself).
    void Observe()
    {
        if (auto* chat = m_Game.Find<RoleChatPanel>(); chat != nullptr && chat->GetCurrentTalk() != nullptr)
        {
            if (chat->GetCurrentTalk()->BoardForm == 1)
            {
                Seen(*chat->GetCurrentTalk());
            }
            else if (UIManager::IsUIClickable && Shown(chat))
            {
                Look(*chat);
            }
        }
        if (!UIManager::IsUIClickable)
        {
            return;
        }
        if (auto* phone = m_Game.Find<PhoneChatPanel>(); ShowsALine(phone))
        {
            Look(*phone);
        }
        if (auto* say = m_Game.Find<RoleSayPanel>(); ShowsALine(say))
        {
            Look(*say);
        }
    }

private:
    template <class T>
    static bool ShowsALine(const T* panel)
    {
        return panel != nullptr && panel->GetCurrentTalk() != nullptr && Shown(panel);
    }

    bool TapButton(const orbis::Ref<ReactiveButton>& button)
    {
        auto point = m_Game.ScreenPointOf(button->GetSceneObject());
        if (!point)
        {
            return false;
        }
        m_Game.Press(*point, 0.05, *point);
        return true;
    }

    void Seen(const TalkConfig& talk)
    {
        m_LastLine = talk.TalkID;
        if (!SeenLines.insert(talk.TalkID).second)
        {
            return;
        }
        if (!m_Shots.empty() && SHOT_LINES.contains(talk.TalkID))
        {
            // Let the line's fades and loads settle before the picture.
            m_Game.RunFor(0.6);
            m_Game.Screenshot(m_Shots + "/" + talk.TalkID + ".png");
        }
    }

    void Problem(const TalkConfig& talk, const std::string& what) { Problems.push_back(talk.TalkID + ": " + what); }

    void Look(const RoleChatPanel& chat)
    {
        const TalkConfig* talk = chat.GetCurrentTalk();
        if (talk == nullptr || SeenLines.contains(talk->TalkID))
        {
            return;
        }
        const std::string text = LocalizationManager::Instance()->GetText(talk->Content);
        if (talk->BoardForm != 1)
        {
            if (chat.ContentText->GetText() != text || text.empty())
            {
                Problem(*talk, "the text box shows '" + chat.ContentText->GetText() + "'");
            }
            // The speaker's portrait comes from the resource manager's list by name; the plate shows the name
            // as text in the chosen language.
            const bool left = talk->IsLeft;
            if (talk->RoleImage != "avatar_dynamic" &&
                SpriteName(left ? chat.LeftTalkerImage : chat.RightTalkerImage) != talk->RoleImage)
            {
                Problem(*talk, "the portrait is not " + talk->RoleImage);
            }
            const orbis::Text* plate = (left ? chat.LeftName_Text : chat.RightName_Text).Get();
            if (talk->RoleID.starts_with("actor_") &&
                (plate == nullptr || plate->GetText() != LocalizationManager::Instance()->GetText(talk->RoleID)))
            {
                Problem(*talk, "the name plate does not say " + talk->RoleID);
            }
        }
        Seen(*talk);
    }

    void Look(const PhoneChatPanel& phone)
    {
        if (const TalkConfig* talk = phone.GetCurrentTalk(); talk != nullptr && !SeenLines.contains(talk->TalkID))
        {
            Seen(*talk);
        }
    }

    void Look(const RoleSayPanel& say)
    {
        const TalkConfig* talk = say.GetCurrentTalk();
        if (talk == nullptr || SeenLines.contains(talk->TalkID))
        {
            return;
        }
        if (say.Content->GetText() != LocalizationManager::Instance()->GetText(talk->Content))
        {
            Problem(*talk, "the line shows '" + say.Content->GetText() + "'");
        }
        Seen(*talk);
    }

    orbis::testing::Harness& m_Game;
    std::string m_Shots;
    std::string m_LastLine;
};

// The lines of a talk chain from its first line, every branch included.
std::set<std::string> LinesOf(const DramaDataManager& story, const std::string& firstLine)
{
    std::set<std::string> lines;
    std::vector<std::string> open{firstLine};
    while (!open.empty())
    {
        const std::string talkID = open.back();
        open.pop_back();
        auto talk = story.GetTalkConfig(talkID);
        if (!talk || !lines.insert(talkID).second)
        {
            continue;
        }
        for (const std::string& next : DramaDataManager::SplitList(talk->NextTalkID))
        {
            open.push_back(next);
        }
    }
    return lines;
}

// Every role chat line that offers options.
std::set<std::string> QuestionsOfRoleChats(const DramaDataManager& story)
{
    std::set<std::string> questions;
    for (const auto& [id, chapterData] : story.GetChapters())
    {
        for (const auto& [quest, chain] : chapterData->QuestToActionDic)
        {
            for (const auto& action : chain)
            {
                if (action->ActionType != "Talk_RoleChat")
                {
                    continue;
                }
                for (const std::string& line : LinesOf(story, action->Params))
                {
                    if (!story.GetTalkConfig(line)->Options.empty())
                    {
                        questions.insert(line);
                    }
                }
            }
        }
    }
    return questions;
}

bool InStoryScreen()
{
    auto* fsm = SceneFSMManager::Instance();
    return fsm != nullptr && fsm->GetTransitionStage() && !fsm->IsChangingFSM() && fsm->GetCurrentFSMName() == "FSM_Dress";
}

// Messages that mean the story's own data is wrong (a missing line, text, picture or chapter).
bool IsContentProblem(const std::string& text)
{
    for (const char* sign : {"option is not match", "dupulicate", "Can not find record", "has invaild chapterId",
                             "actions is null", "not find chapterID", "Localization text", "Can not find bundle",
                             "is refused", "cannot be read", "can not find Icon"})
    {
        if (text.find(sign) != std::string::npos)
        {
            return true;
        }
    }
    return text.starts_with(" ------> ");
}

} // namespace

TEST(StoryPlaythrough, EveryChapterPlaysFromItsFirstSceneToItsLastAndIsPaidOnce)
{
    const char* shotsEnv = std::getenv("VORTA_STORY_SHOTS");
    const std::string shots = shotsEnv != nullptr ? shotsEnv : "";
    const char* languageEnv = std::getenv("VORTA_STORY_LANGUAGE");
    const std::string language = languageEnv != nullptr ? languageEnv : "";
    auto options = e2e::GameOptions();
    options.Render = !shots.empty();
    if (!shots.empty())
    {
        std::filesystem::create_directories(shots);
    }
    options.Boot = [language](orbis::Engine& engine) {
        if (!language.empty())
        {
            orbis::StoredSettings::SetString("language", language);
        }
        return e2e::GameOptions().Boot(engine);
    };
    orbis::testing::Harness game(options);
    ASSERT_TRUE(game.RunUntil(InStoryScreen, 10.0));
    StoryPlaythrough player(game, shots);
    auto* story = DramaDataManager::Instance();
    auto* playerData = PlayerDataManager::Instance();
    ASSERT_NE(story, nullptr);

    std::map<int, int> questsPlayed;
    int coinsGiven = 0;
    ASSERT_TRUE(player.PlayUntilIdle());
    for (int guard = 0; guard < 100; ++guard)
    {
        ChapterData* chapter = story->GetCurrentChapterData();
        ASSERT_NE(chapter, nullptr);
        if (chapter->ExecuteableQuests.empty())
        {
            break;
        }
        const int chapterID = chapter->Config->ChapterID;
        const auto quest = chapter->ExecuteableQuests.front();
        // The player has won enough levels for the price.
        const int coins = playerData->GetCurrency(CurrencyType::Coin);
        if (coins < quest->Cost)
        {
            playerData->UpdateCurrency(CurrencyType::Coin, quest->Cost - coins, "StoryPlaythroughTest");
            coinsGiven += quest->Cost - coins;
        }
        ASSERT_TRUE(story->StartQuest(*quest)) << quest->QuestID;
        ASSERT_TRUE(player.PlayUntilIdle()) << "in quest " << quest->QuestID;
        ++questsPlayed[chapterID];
    }

    // Every chapter was played to its end: 6 to 10 quests each, and the story rests in its last chapter.
    ASSERT_EQ(static_cast<int>(questsPlayed.size()), LAST_CHAPTER);
    for (const auto& [chapterID, count] : questsPlayed)
    {
        EXPECT_GE(count, 6) << "chapter " << chapterID;
        EXPECT_LE(count, 10) << "chapter " << chapterID;
    }
    const DramaSaveData& save = playerData->GetQuestSaveData();
    EXPECT_EQ(save.CurrentChapterID, LAST_CHAPTER);
    EXPECT_TRUE(save.IsActionOnEndTriggered);
    EXPECT_EQ(static_cast<int>(save.CurrentFinishedQuest.size()), questsPlayed[LAST_CHAPTER]);

    // What the player paid and was paid: every quest's price once, every chapter's reward once.
    int prices = 0;
    int rewards = 0;
    for (const auto& [id, chapterData] : story->GetChapters())
    {
        if (const int* coins = chapterData->Config->CompleteReward.Find("Currency_002"))
        {
            rewards += *coins;
        }
        for (const auto& [quest, chain] : chapterData->QuestToActionDic)
        {
            prices += quest->Cost;
        }
    }
    EXPECT_EQ(playerData->GetCurrency(CurrencyType::Coin), coinsGiven - prices + rewards);

    // Every scene's first line and every question was seen (the choices took a different option each time,
    // so only lines of branches not taken may be left unseen).
    EXPECT_GT(player.m_Choices, 0);
    for (const auto& [id, chapterData] : story->GetChapters())
    {
        for (const auto& [quest, chain] : chapterData->QuestToActionDic)
        {
            for (const auto& action : chain)
            {
                if (action->ActionType.starts_with("Talk_"))
                {
                    const auto lines = LinesOf(*story, action->Params);
                    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                            [&](const std::string& line) { return player.SeenLines.contains(line); }))
                        << action->ActionID << " was not played";
                }
            }
        }
    }
    for (const std::string& line : QuestionsOfRoleChats(*story))
    {
        EXPECT_TRUE(player.SeenLines.contains(line)) << "the question " << line << " was never asked";
    }
    for (const std::string& problem : player.Problems)
    {
        ADD_FAILURE() << problem;
    }
    for (const orbis::LogMessage& message : game.Log().Messages())
    {
        EXPECT_FALSE(IsContentProblem(message.Text)) << message.Text;
    }
    UIManager::IsUIClickable = false;
}
