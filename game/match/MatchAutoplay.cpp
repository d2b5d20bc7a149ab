/*
 * Plays the game by itself, one paced step at a time. Update hands control to Step, which looks at
 * the screen in a fixed order: a test ad, a running scene change, the win panel, the lose panel,
 * then the story or match screen. The handler it picks chooses an object and gives it to
 * TapObject, which finds its screen point for TapAt, where a tap is injected or, when only
 * suggesting, logged. The wins counted at the win panel are compared with the target on the story
 * screen, where the game is asked to quit.
 */
#include "game/match/MatchAutoplay.h"

#include <string>
#include <vector>

#include "engine/ads/AdsSdk.h"
#include "engine/ads/TestAdProvider.h"
#include "engine/ads/TestAdView.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/app/SceneFSMManager.h"
#include "game/config/ConfigManager.h"
#include "game/config/ConsumableConfig.h"
#include "game/match/LosePanel.h"
#include "game/match/Tile.h"
#include "game/match/TileManager.h"
#include "game/match/TileMap.h"
#include "game/match/WinPanel.h"
#include "game/player/PlayerDataManager.h"
#include "game/services/AdsManager.h"
#include "game/story/DramaDataManager.h"
#include "game/story/StoryBlockers.h"
#include "game/ui/CheerMainUI.h"
#include "game/ui/ReactiveButton.h"
#include "game/ui/UIManager.h"

namespace vorta
{

namespace
{
// Where the driver taps the full-panel area of the win panel: near the top of the screen, above the
// panel's own card.
constexpr float WIN_PANEL_EXIT_TAP_HEIGHT = 0.96f;

// Null both when nothing is found and when the component found sits under an inactive object, so
// callers can take a result as a panel that is on screen.
template <class T> T* FindActive()
{
    T* found = orbis::SceneManager::Instance().FindFirstComponent<T>(false);
    return found != nullptr && found->GetSceneObject().IsActiveInHierarchy() ? found : nullptr;
}

// The screen point at the middle of an object: its canvas rectangle, its box collider or its position.
std::optional<orbis::Vec2> ScreenPointOf(const orbis::SceneObject& object)
{
    if (auto* rect = dynamic_cast<const orbis::RectTransform*>(&object.GetTransform()))
    {
        orbis::Vec3 corners[4];
        rect->GetWorldCorners(corners);
        // Corners 0 and 2 are opposite ones, so their mean is the middle whatever the pivot is:
        // (100, 40) and (300, 80) give (200, 60).
        const orbis::Vec3 middle = (corners[0] + corners[2]) * 0.5f;
        const orbis::Canvas* canvas = nullptr;
        // Walks up from the object itself to its nearest canvas, which maps world points to the
        // screen. Without a canvas the world x and y are used as they are.
        for (const orbis::SceneObject* o = &object; o != nullptr && canvas == nullptr; o = o->GetParent())
        {
            canvas = o->GetComponent<orbis::Canvas>();
        }
        return canvas != nullptr ? canvas->WorldToScreenPoint(middle) : middle.XY();
    }
    orbis::Vec3 world = object.GetTransform().GetPosition();
    if (const auto* box = object.GetComponent<orbis::BoxCollider2D>())
    {
        // The box offset is in the object's own space, so it goes through the transform. Aiming at
        // the bare position could miss a box set off from it.
        world = object.GetTransform().TransformPoint(orbis::Vec3{box->GetOffset(), 0.0f});
    }
    const orbis::Camera* camera = orbis::Camera::GetMain();
    if (camera == nullptr)
    {
        return std::nullopt;
    }
    return camera->WorldToScreenPoint(world).XY();
}
} // namespace

MatchAutoplay& MatchAutoplay::Start(int levelsToWin, bool suggestOnly, int chapters)
{
    orbis::SceneObject& object = orbis::SceneObject::Create("MatchAutoplay");
    // A run goes back and forth between the story and match scenes, so the driver must outlive
    // each load to keep its counts.
    orbis::SceneManager::Instance().DontDestroyOnLoad(object);
    auto& driver = object.AddComponent<MatchAutoplay>();
    driver.m_LevelsToWin = levelsToWin;
    driver.m_SuggestOnly = suggestOnly;
    driver.m_Story = StoryAutoplay(chapters);
    driver.m_Chapters = chapters;
    // The flag is static and outlives a driver, so a new run has to clear the result of an earlier
    // one.
    s_StoppedOnABrokenStory = false;
    orbis::Log::Info("Autoplay: on" +
                     (levelsToWin > 0 ? ", until " + std::to_string(levelsToWin) + " levels are won" : std::string()) +
                     (chapters > 0 ? ", until the story reaches chapter " + std::to_string(chapters + 1) : std::string()));
    return driver;
}

// Both ways through set m_NextTapTime, which holds Update back until the pause is over.
void MatchAutoplay::TapAt(orbis::Vec2 screen)
{
    if (m_SuggestOnly)
    {
        const double now = orbis::Time::GameTime();
        m_NextTapTime = now + SUGGEST_INTERVAL;
        // The screen has not changed since the last suggestion: the click is still to come.
        const bool repeated = m_LastSuggestion && m_LastSuggestion->x == screen.x && m_LastSuggestion->y == screen.y;
        // A point suggested at 10 s and found again at 12 s is dropped; from 15 s on it is logged
        // once more. The pause was already set above, so a dropped repeat still waits 0.5 s before
        // the next look.
        if (repeated && now - m_LastSuggestionTime < SUGGEST_REPEAT_INTERVAL)
        {
            return;
        }
        m_LastSuggestion = screen;
        m_LastSuggestionTime = now;
        // Window pixels from the top left: a view narrower than the window sits in its middle.
        const orbis::Rect view = orbis::Screen::ViewInWindow();
        const float windowHeight = static_cast<float>(orbis::Screen::WindowHeight());
        // Screen y grows upwards and the logged y downwards, hence the subtraction: in a window
        // 800 high, a view starting at y 50 and a tap at y 600 give 150. The number rises only for
        // suggestions that are really logged.
        orbis::Log::Info("Autoplay: tap #" + std::to_string(++m_Suggestions) + " at (" +
                         std::to_string(static_cast<int>(screen.x + view.x)) + ", " +
                         std::to_string(static_cast<int>(windowHeight - (screen.y + view.y))) + ")");
        return;
    }
    orbis::Input::InjectTap(screen);
    m_NextTapTime = orbis::Time::GameTime() + TAP_INTERVAL;
}

// Accepts null, so callers can pass on a lookup that found nothing. True means the point was
// handed to TapAt, even if that dropped it as a repeated suggestion.
bool MatchAutoplay::TapObject(const orbis::SceneObject* object)
{
    if (object == nullptr || !object->IsActiveInHierarchy())
    {
        return false;
    }
    const auto point = ScreenPointOf(*object);
    if (!point)
    {
        return false;
    }
    TapAt(*point);
    return true;
}

void MatchAutoplay::Update()
{
    // Once a quit is asked for, no further step may run, or the driver could start another level
    // while the engine shuts down.
    if (m_QuitAsked || orbis::Time::GameTime() < m_NextTapTime)
    {
        return;
    }
    Step();
}

bool MatchAutoplay::Step()
{
    // A full-screen ad takes every tap: close it as soon as it lets itself be closed.
    if (auto* provider = dynamic_cast<orbis::TestAdProvider*>(orbis::AdsSdk::GetProvider()))
    {
        // With any other ad provider the cast gives null and the step goes straight on to the
        // screens below.
        if (const auto showing = provider->Showing())
        {
            if (showing->CanClose)
            {
                TapAt(orbis::TestAdView::CloseButtonRect().Center());
                return true;
            }
            return false;
        }
    }
    const SceneFSMManager* fsm = SceneFSMManager::Instance();
    if (fsm == nullptr || fsm->IsChangingFSM() || !fsm->GetTransitionStage())
    {
        return false;
    }
    // Looked for before the click gate is tested, so that the counted win is forgotten as soon as
    // no win panel is up, whatever the gate says.
    if (WinPanel* win = FindActive<WinPanel>())
    {
        return StepWinPanel(*win);
    }
    // The win panel counted while suggesting has closed: the next one is a new win.
    m_CountedResult = nullptr;
    if (LosePanel* lose = FindActive<LosePanel>())
    {
        return StepLosePanel(*lose);
    }
    // The story and match handlers rely on this test; the two result panel handlers make it
    // themselves.
    if (!UIManager::IsUIClickable)
    {
        return false;
    }
    const std::string state = fsm->GetCurrentFSMName();
    if (state == "FSM_Dress")
    {
        return StepStory();
    }
    if (state == "FSM_TileMatch" || state == "FSM_Activity")
    {
        // Both states are played alike, by whichever TileManager the scene holds. Until there is
        // one, the step does nothing.
        if (TileManager* manager = orbis::SceneManager::Instance().FindFirstComponent<TileManager>())
        {
            return StepMatch(*manager);
        }
    }
    return false;
}

bool MatchAutoplay::StepStory()
{
    // The target is tested here and not at the win panel, so the game quits from the story screen
    // after the last result has been left. Zero switches the target off.
    if (m_LevelsToWin > 0 && m_LevelsWon >= m_LevelsToWin)
    {
        orbis::Log::Info("Autoplay: " + std::to_string(m_LevelsWon) + " levels won (" +
                         std::to_string(m_LevelsLost) + " given up); quitting");
        m_QuitAsked = true;
        orbis::Engine::Get().RequestQuit();
        return true;
    }
    // A story that cannot go on would keep the autoplay playing levels for ever: the run stops and fails.
    if (m_Chapters > 0 && !m_StoryChecked)
    {
        // Raised before the search, so the tables are looked at once per run. A missing story
        // service counts as a reason to stop as well.
        m_StoryChecked = true;
        const DramaDataManager* drama = DramaDataManager::Instance();
        const std::vector<std::string> reasons =
            drama != nullptr ? StoryBlockers::Find(*drama) : std::vector<std::string>{"there is no story service"};
        if (!reasons.empty())
        {
            orbis::Log::Error("Autoplay: the story cannot go on (" + reasons.front() + "); stopping");
            s_StoppedOnABrokenStory = true;
            m_QuitAsked = true;
            orbis::Engine::Get().RequestQuit();
            return true;
        }
    }
    // The story first, as a player would: what it waits for, or a quest the coins pay for.
    if (m_Story.Step([this](const orbis::SceneObject* object) { return TapObject(object); }))
    {
        // The story picks its objects itself but taps them through TapObject, so the pause and the
        // suggest mode hold for it too.
        return true;
    }
    // While the story plays a scene the main screen's edges are hidden: nothing to tap until it is back.
    const CheerMainUI* screen = FindActive<CheerMainUI>();
    if (screen != nullptr && screen->TopSide && !screen->TopSide->GetSceneObject().IsActiveInHierarchy())
    {
        return false;
    }
    const UIManager* ui = UIManager::Instance();
    // Waits for an empty panel stack: a panel still open is first closed by the loop below, and a
    // later step quits.
    if (m_Story.IsDone() && ui != nullptr && ui->GetActivedUIStack().empty())
    {
        orbis::Log::Info("Autoplay: the story has reached where it was asked to stop (" + std::to_string(m_LevelsWon) +
                         " levels won); quitting");
        m_QuitAsked = true;
        orbis::Engine::Get().RequestQuit();
        return true;
    }
    if (ui != nullptr && !ui->GetActivedUIStack().empty())
    {
        // A panel opened by itself on the story screen (the daily reward): close it as a player would.
        for (BaseUI* panel : ui->GetActivedUIStack())
        {
            if (panel == nullptr)
            {
                continue;
            }
            for (auto* button : panel->GetSceneObject().GetComponentsInChildren<ReactiveButton>(false))
            {
                // The first button with "Close" in its name decides, and the step ends with its
                // result; if it cannot be tapped, no pause is set and the next Update tries again.
                // When no panel has such a button, the level button below gets its turn.
                if (button->GetName().find("Close") != std::string::npos)
                {
                    return TapObject(&button->GetSceneObject());
                }
            }
        }
    }
    const CheerMainUI* story = FindActive<CheerMainUI>();
    const ReactiveButton* level = story != nullptr ? story->LevelButton.Get() : nullptr;
    if (level != nullptr && TapObject(&level->GetSceneObject()))
    {
        return true;
    }
    orbis::Log::Warning("Autoplay: the story screen has no level button to tap; entering the level directly");
    if (UIManager* manager = UIManager::Instance())
    {
        manager->CheckLifeAndSwithToTileScene(true);
    }
    // Entering directly bypasses TapAt, so the pause is set by hand. Without it the next Update
    // could ask for the level again at once.
    m_NextTapTime = orbis::Time::GameTime() + TAP_INTERVAL;
    return true;
}

bool MatchAutoplay::StepMatch(TileManager& manager)
{
    TileMap* map = manager.TileMap.Get();
    if (map == nullptr || manager.IsGameEnd() || !manager.IsHolderCheckActive())
    {
        return false;
    }
    // The bot is asked afresh on each step with the board as it is now, so a tap that was lost
    // just leads to a new choice.
    Tile* tile = m_Bot.ChooseTap(*map);
    if (tile == nullptr)
    {
        return false;
    }
    return TapObject(&tile->GetSceneObject());
}

bool MatchAutoplay::StepWinPanel(WinPanel& panel)
{
    if (!UIManager::IsUIClickable)
    {
        return false;
    }
    // One panel can be seen by many steps, above all when suggesting, but must count as one win.
    // The pointer serves only for comparison and is never followed; it is cleared once the panel
    // is gone, since a later win may show the same panel object.
    if (m_CountedResult != &panel)
    {
        ++m_LevelsWon;
        m_CountedResult = &panel;
        orbis::Log::Info("Autoplay: level won (" + std::to_string(m_LevelsWon) + ")");
    }
    // Home instead of the next level once the coins pay for a quest (or the story has gone as far as asked).
    const bool stop = (m_LevelsToWin > 0 && m_LevelsWon >= m_LevelsToWin) || StoryAutoplay::HasAffordableQuest() ||
                      m_Story.IsDone();
    // A tap of our own closes the panel; a suggestion may not be followed at once, so the panel stays
    // counted until it is gone.
    const ReactiveButton* next = panel.NextButton.Get();
    // With a target of 3 and 3 levels won, stop skips the next button and the tap below leaves the
    // panel instead. The same tap is the way out when the button is missing or cannot be tapped.
    if (!stop && next != nullptr && TapObject(&next->GetSceneObject()))
    {
        if (!m_SuggestOnly)
        {
            m_CountedResult = nullptr;
        }
        return true;
    }
    const orbis::Vec2 screen = orbis::Screen::Size();
    TapAt({screen.x * 0.5f, screen.y * WIN_PANEL_EXIT_TAP_HEIGHT});
    if (!m_SuggestOnly)
    {
        m_CountedResult = nullptr;
    }
    return true;
}

// Tries a revive first and falls through to the exit button when none is possible. The exit
// confirmation, where IsLose is false, never revives and is not counted as a lost level.
bool MatchAutoplay::StepLosePanel(LosePanel& panel)
{
    if (!UIManager::IsUIClickable)
    {
        return false;
    }
    const TileManager* manager = orbis::SceneManager::Instance().FindFirstComponent<TileManager>();
    // Without a manager the revives count as used up: 1 < 1 is false, so the driver leaves. With a
    // manager, a count of 0 allows one revive and a count of 1 none.
    const int revives = manager != nullptr ? manager->ReviveCount : MAX_REVIVES_PER_LEVEL;
    bool revive = panel.IsLose && revives < MAX_REVIVES_PER_LEVEL;
    if (revive && manager != nullptr && manager->IsActivity())
    {
        const ReactiveButton* button = panel.PlayOnActivityButton.Get();
        if (button != nullptr && button->IsEnabled() && TapObject(&button->GetSceneObject()))
        {
            return true;
        }
        // The challenge has no revive for gems, so the paid branch below must be skipped and the
        // level given up.
        revive = false;
    }
    if (revive)
    {
        const AdsManager* ads = AdsManager::Instance();
        const ConfigManager* configs = ConfigManager::Instance();
        const auto price =
            configs != nullptr ? configs->GetCosumableConfig(InventoryItemType::Revive1) : nullptr;
        const PlayerDataManager* player = PlayerDataManager::Instance();
        // No price entry counts as affordable, but a price without player data does not. At a cost
        // of 30, 30 gems are enough and 29 are not.
        const bool affordable =
            price == nullptr || (player != nullptr && player->GetCurrency(CurrencyType::Gem) >= price->Cost);
        if ((ads != nullptr && ads->IsReawardAdsReady()) || affordable)
        {
            if (const ReactiveButton* playOn = panel.PlayOnButton.Get();
                TapObject(playOn ? &playOn->GetSceneObject() : nullptr))
            {
                orbis::Log::Info("Autoplay: revive");
                return true;
            }
        }
    }
    if (panel.IsLose)
    {
        ++m_LevelsLost;
        orbis::Log::Info("Autoplay: level given up");
    }
    const ReactiveButton* exit = panel.ExitButton.Get();
    return TapObject(exit != nullptr ? &exit->GetSceneObject() : nullptr);
}

} // namespace vorta
