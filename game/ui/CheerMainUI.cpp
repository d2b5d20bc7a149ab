/*
 * Runs the story screen's main layer: fills its references from scene fields, wires its buttons,
 * and shows, hides or slides the four edge groups. InitializeUI comes first, because it records
 * the rest positions that SetToShowOrHide_Seq later computes its targets from. ActiveUI then
 * refreshes the displays from the player data, shows the groups and decides whether the daily
 * reward panel opens by itself. References and managers are tested before use, so a scene without
 * some of the buttons still works with the rest.
 */
#include "game/ui/CheerMainUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteResolver.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/app/Constants.h"
#include "game/app/SceneFSMManager.h"
#include "game/config/LocalizationManager.h"
#include "game/match/ActivityManager.h"
#include "game/player/CurrencyCount.h"
#include "game/match/MatchText.h"
#include "game/player/PlayerDataManager.h"
#include "game/res/AudioManager.h"
#include "game/res/ResourceManager.h"
#include "game/ui/ImageNumber.h"
#include "game/ui/ReactiveButton.h"
#include "game/ui/UIManager.h"

namespace vorta
{

namespace
{
// Keys of the notes the screen pops.
constexpr const char* STORE_NOT_OPEN_KEY = "Store_Is_Not_Open";
constexpr const char* NOT_ENOUGH_LIFE_KEY = "Not_Enough_Life";
// The scene state a level is played in.
constexpr const char* TILE_MATCH_STATE = "FSM_TileMatch";

// Pops the text for the key in the chosen language. Without a localization manager the note is
// popped with an empty text, and without a UI manager nothing happens.
void PopLocalMessage(const char* key)
{
    LocalizationManager* localization = LocalizationManager::Instance();
    if (UIManager* ui = UIManager::Instance())
    {
        ui->PopMessage(localization != nullptr ? localization->GetText(key) : std::string());
    }
}

void ReadSprite(const orbis::FieldReader& fields, const char* name, std::shared_ptr<orbis::Sprite>& out)
{
    // A field the scene leaves out keeps whatever the output already holds, so no lookup is made
    // with an empty name.
    if (!fields.Has(name))
    {
        return;
    }
    std::string spriteName;
    fields.Read(name, spriteName);
    out = orbis::SpriteResolver::Resolve(spriteName);
}

// Wires a button of the screen with its own node as the press feedback and the click sound.
void Wire(const orbis::Ref<ReactiveButton>& button, std::function<void()> onClick)
{
    // An unset reference is skipped, which is what lets WireButtons list buttons that a scene may
    // not have.
    if (ReactiveButton* target = button.Get())
    {
        target->SetClick(std::move(onClick), orbis::Ref<orbis::Transform>(&target->GetTransform()), true);
    }
}

void SetActive(const orbis::Ref<ReactiveButton>& button, bool active)
{
    if (ReactiveButton* target = button.Get())
    {
        target->GetSceneObject().SetActive(active);
    }
}

// An anchored-position tween of a rectangle, set exactly to its end when it completes.
orbis::Tween SlideTo(orbis::RectTransform& rect, orbis::Vec2 to, float seconds)
{
    // The callbacks capture a Ref instead of the plain reference and test it on each use, because
    // the tween can outlive the rectangle it moves.
    const orbis::Ref<orbis::RectTransform> ref(&rect);
    return orbis::Tween::To<orbis::Vec2>(
               rect, [ref] { return ref ? ref->GetAnchoredPosition() : orbis::Vec2{}; },
               [ref](orbis::Vec2 value) {
                   if (ref)
                   {
                       ref->SetAnchoredPosition(value);
                   }
               },
               to, seconds)
        .OnComplete([ref, to] {
            if (ref)
            {
                ref->SetAnchoredPosition(to);
            }
        });
}
} // namespace

void CheerMainUI::ReadFields(orbis::FieldReader& fields)
{
    // The strings are the keys written in the scene data, so renaming one here must be matched
    // there.
    fields.ReadRef("TopSide", TopSide);
    fields.ReadRef("LeftSide", LeftSide);
    fields.ReadRef("RightSide", RightSide);
    fields.ReadRef("BottomSide", BottomSide);
    fields.ReadRef("SettingButton", SettingButton);
    fields.ReadRef("VolumeButton", VolumeButton);
    fields.ReadRef("MusicButton", MusicButton);
    fields.ReadRef("TaskButton", TaskButton);
    fields.ReadRef("LevelButton", LevelButton);
    fields.ReadRef("DailyRewardButton", DailyRewardButton);
    fields.ReadRef("ActivityButton", ActivityButton);
    fields.ReadRef("OrnamentsButton", OrnamentsButton);
    fields.ReadRef("CurrencyCount", CurrencyCount);
    fields.ReadRef("SettingFoldBoard", SettingFoldBoard);
    fields.ReadRef("VolumeButtonIcon", VolumeButtonIcon);
    fields.ReadRef("MusicButtonIcon", MusicButtonIcon);
    ReadSprite(fields, "VolumeOpenImage", VolumeOpenImage);
    ReadSprite(fields, "VolumeCloseImage", VolumeCloseImage);
    ReadSprite(fields, "MusicOpenImage", MusicOpenImage);
    ReadSprite(fields, "MusicCloseImage", MusicCloseImage);
    fields.ReadRef("TaskHint", TaskHint);
    fields.ReadRef("LevelNumber", LevelNumber);
    fields.ReadRef("ActivityDoneMark", ActivityDoneMark);
}

// Must run while the edge groups still stand at their rest places: the positions read here become
// the ones the slide returns to. Running it after a slide out would lose nothing in the distances,
// but a half-finished slide would be recorded as a shorter distance.
void CheerMainUI::InitializeUI()
{
    // The screen's own labels in the chosen language.
    MatchText::LocalizeTree(GetSceneObject());
    // 1. Where the edge groups rest.
    if (orbis::RectTransform* top = TopSide.Get())
    {
        // Only the size of the offset is kept; SetToShowOrHide_Seq puts the sign back. A top group
        // resting at y = -80 records 80, slides out to +80 and returns to -80. The x is recorded
        // too, since the slide writes both coordinates.
        m_Distance_TopSide = std::abs(top->GetAnchoredPosition().y);
        m_TopSidePosX = top->GetAnchoredPosition().x;
    }
    if (orbis::RectTransform* left = LeftSide.Get())
    {
        m_Distance_LeftSide = std::abs(left->GetAnchoredPosition().x);
        m_LeftSidePosY = left->GetAnchoredPosition().y;
    }
    if (orbis::RectTransform* right = RightSide.Get())
    {
        m_Distance_RightSide = std::abs(right->GetAnchoredPosition().x);
        m_RightSidePosY = right->GetAnchoredPosition().y;
    }
    if (orbis::RectTransform* bottom = BottomSide.Get())
    {
        m_Distance_BottomSide = std::abs(bottom->GetAnchoredPosition().y);
        m_BottomSidePosX = bottom->GetAnchoredPosition().x;
    }
    // 2. The buttons.
    WireButtons();
    // 3. The bar's displays follow the economy.
    if (vorta::CurrencyCount* bar = CurrencyCount.Get())
    {
        // Listening alone would leave the bar at its old values until the next change, so it is
        // also filled once from the player data.
        bar->ListenCurrencyChange();
        bar->SetFromPlayerData();
    }
    // 4. Settings folded, level number shown, screen hidden until the story flow shows it.
    Fold();
    ShowLevelNumber();
    DeactiveUI();
}

void CheerMainUI::WireButtons()
{
    // The handlers that need this screen hold a Ref and check it, so a click arriving after the
    // screen is gone does nothing. The others capture nothing and look up their managers at click
    // time.
    const orbis::Ref<CheerMainUI> self(this);
    Wire(SettingButton, [self] {
        if (self)
        {
            self->SetSettingBoardFold();
        }
    });
    // The life, gem and coin buttons belong to the currency bar, so they can be wired only when
    // the bar is present. The gem button opens no panel and just pops a note.
    if (vorta::CurrencyCount* bar = CurrencyCount.Get())
    {
        Wire(bar->LifeButton, [] {
            if (UIManager* ui = UIManager::Instance())
            {
                ui->SetAndShowLifePanel(true);
            }
        });
        Wire(bar->GemButton,
             [] { PopLocalMessage(STORE_NOT_OPEN_KEY); });
        Wire(bar->CoinButton, [] {
            if (UIManager* ui = UIManager::Instance())
            {
                ui->SetAndShowHowToPlayPanel(true);
            }
        });
    }
    Wire(TaskButton, [] {
        if (UIManager* ui = UIManager::Instance())
        {
            ui->SetAndShowDramaQuestPanel(true);
        }
    });
    // Starting a level needs at least one life. With 0 lives, or when there is no player data
    // manager to ask, the player gets the not-enough-life note and the scene is not switched.
    Wire(LevelButton, [] {
        PlayerDataManager* player = PlayerDataManager::Instance();
        if (player != nullptr && player->GetCurrency(CurrencyType::Life) >= 1)
        {
            if (UIManager* ui = UIManager::Instance())
            {
                ui->CheckLifeAndSwithToTileScene(true);
            }
            return;
        }
        PopLocalMessage(NOT_ENOUGH_LIFE_KEY);
    });
    Wire(DailyRewardButton, [] {
        if (UIManager* ui = UIManager::Instance())
        {
            ui->SetAndShowDailyRewardPanel(true);
        }
    });
    // Joining comes before the panel is shown, so the panel opens with the player already entered
    // for the activity's day. If either manager is missing the join is skipped, but the panel
    // still opens.
    Wire(ActivityButton, [] {
        PlayerDataManager* player = PlayerDataManager::Instance();
        ActivityManager* activity = ActivityManager::Instance();
        if (player != nullptr && activity != nullptr)
        {
            player->JoinActivity(activity->GetActivityDayTime());
        }
        if (UIManager* ui = UIManager::Instance())
        {
            ui->ShowDailyChallengePanel(true);
        }
    });
    // Passing true folds the settings list whatever its height and without the list sound; calling
    // it with no value here could unfold it instead.
    Wire(OrnamentsButton, [self] {
        if (self)
        {
            self->SetSettingBoardFold(true);
        }
        if (UIManager* ui = UIManager::Instance())
        {
            ui->SetAndShowChangeOrnamentPanel(true, false);
        }
    });
    Wire(VolumeButton, [self] {
        if (self)
        {
            self->OnClickVolumeButton();
        }
    });
    Wire(MusicButton, [self] {
        if (self)
        {
            self->OnClickMusicButton();
        }
    });
}

// CurrentIndex counts from 0 and the picture counts from 1, so index 11 shows 12. The result is
// capped at MAX_LEVEL.
void CheerMainUI::ShowLevelNumber()
{
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (ImageNumber* number = LevelNumber.Get(); number != nullptr && player != nullptr)
    {
        // Once every level is won, the button shows the last one: that is the level it plays again.
        number->SetNumber(std::min(player->GetLevelSave().CurrentIndex + 1, Constants::MAX_LEVEL));
    }
}

// Called each time the screen is to be shown, so it reads the level, the activity mark and the
// currencies again instead of relying on what InitializeUI displayed.
void CheerMainUI::ActiveUI()
{
    // 1. What the screen shows.
    ShowLevelNumber();
    RefreshActivityButton();
    if (vorta::CurrencyCount* bar = CurrencyCount.Get())
    {
        bar->SetFromPlayerData();
    }
    // 2. The edge groups.
    SetEdgeGroupsActive(true);
    // 3. A new day makes the daily reward collectable.
    if (PlayerDataManager* player = PlayerDataManager::Instance())
    {
        // This has to precede RefreshDailyReward, which reads the collectable status that a change
        // of day affects.
        player->CheckCurrentTimeIsSecondDay();
    }
    // 4 and 5. The daily reward.
    RefreshDailyReward();
}

// Sets only the button's visibility and never opens the panel; RefreshDailyReward does that. A
// missing resource manager counts as the reward being enabled.
void CheerMainUI::RefreshDailyRewardButton()
{
    ReactiveButton* daily = DailyRewardButton.Get();
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (daily == nullptr || player == nullptr)
    {
        return;
    }
    ResourceManager* resources = ResourceManager::Instance();
    const bool disabled = resources != nullptr && resources->IsDisableDailyReward;
    daily->GetSceneObject().SetActive(!disabled && player->GetDailyGettingStatus());
}

void CheerMainUI::RefreshActivityButton()
{
    ActivityManager* activity = ActivityManager::Instance();
    if (orbis::SceneObject* mark = ActivityDoneMark.Get())
    {
        // The mark is also hidden when there is no activity manager, so it never keeps a stale
        // state.
        mark->SetActive(activity != nullptr && activity->IsTodayChallengePassed());
    }
}

void CheerMainUI::RefreshDailyReward()
{
    // The button is brought up to date before the checks below, so it is right even when the panel
    // does not open.
    RefreshDailyRewardButton();
    ReactiveButton* daily = DailyRewardButton.Get();
    PlayerDataManager* player = PlayerDataManager::Instance();
    ResourceManager* resources = ResourceManager::Instance();
    // The screen offers the daily reward only once it has its button, and never in a build without it.
    if (daily == nullptr || player == nullptr || (resources != nullptr && resources->IsDisableDailyReward))
    {
        return;
    }
    // TryJumpDailyWindow is told whether the player has just come back from a level. Without a
    // scene state manager or a previous state this stays false.
    bool cameFromTileMatch = false;
    if (SceneFSMManager* fsm = SceneFSMManager::Instance())
    {
        SceneFSM_Base* previous = fsm->GetPreviousFSM();
        // The null test keeps a missing previous state from matching a lookup that also yields
        // null.
        cameFromTileMatch = previous != nullptr && previous == fsm->GetFSMByName(TILE_MATCH_STATE);
    }
    // The player data decides whether the panel may open by itself; the answer is taken once per
    // ActiveUI call.
    if (player->TryJumpDailyWindow(cameFromTileMatch))
    {
        if (UIManager* ui = UIManager::Instance())
        {
            ui->SetAndShowDailyRewardPanel(true);
        }
    }
}

void CheerMainUI::DeactiveUI() { SetEdgeGroupsActive(false); }

// Switches the objects of the four groups, not the object this component sits on. A group the
// scene does not have is skipped.
void CheerMainUI::SetEdgeGroupsActive(bool active)
{
    for (orbis::RectTransform* side : {TopSide.Get(), LeftSide.Get(), RightSide.Get(), BottomSide.Get()})
    {
        if (side != nullptr)
        {
            side->GetSceneObject().SetActive(active);
        }
    }
}

// Builds the slide and hands it to the caller. Positions are the only thing it changes: the groups
// stay active after sliding out, unlike with DeactiveUI.
orbis::Sequence CheerMainUI::SetToShowOrHide_Seq(bool isShow)
{
    orbis::Sequence sequence = orbis::Sequence::Create();
    sequence.SetTarget(*this);
    // true slides every group out past its own edge, false brings it back to rest.
    const float sign = isShow ? 1.0f : -1.0f;
    bool first = true;
    // The first group present is appended and the later ones join it, so they run side by side and
    // the whole takes 0.2 s, not 0.8 s. Tracking this with a flag, not by position in the list,
    // keeps it working when TopSide is missing. With no groups the sequence stays empty.
    const auto add = [&](orbis::RectTransform* rect, orbis::Vec2 to) {
        if (rect == nullptr)
        {
            return;
        }
        orbis::Tween slide = SlideTo(*rect, to, EDGE_SLIDE_SECONDS);
        if (first)
        {
            sequence.Append(slide);
            first = false;
        }
        else
        {
            sequence.Join(slide);
        }
    };
    // Out is up for the top, left for the left, right for the right and down for the bottom, hence
    // the opposite signs within each pair. With a distance of 100 and true, the left group goes to
    // x = -100 and the right one to x = +100; false swaps the signs.
    add(TopSide.Get(), {m_TopSidePosX, sign * m_Distance_TopSide});
    add(LeftSide.Get(), {-sign * m_Distance_LeftSide, m_LeftSidePosY});
    add(RightSide.Get(), {sign * m_Distance_RightSide, m_RightSidePosY});
    add(BottomSide.Get(), {m_BottomSidePosX, -sign * m_Distance_BottomSide});
    return sequence;
}

void CheerMainUI::SetSettingBoardFold(std::optional<bool> isForceFold)
{
    // A given value is carried out even if the list is already in that state. Folding or unfolding
    // twice is harmless because both set absolute heights.
    if (isForceFold.has_value())
    {
        if (*isForceFold)
        {
            Fold();
        }
        else
        {
            Unfold();
        }
        return;
    }
    orbis::RectTransform* board = SettingFoldBoard.Get();
    if (board == nullptr)
    {
        return;
    }
    AudioManager* audio = AudioManager::Instance();
    const float height = board->GetSizeDelta().y;
    // The exact float comparison works because Fold and Unfold assign these same constants. At
    // another height, such as one set in the scene data, the toggle does nothing; InitializeUI
    // folds the list first so that it starts from a known height.
    if (height == SettingFoldBoardHeight_Min)
    {
        if (audio != nullptr)
        {
            audio->PlaySound(AudioDefine::UIListOpen);
        }
        Unfold();
    }
    else if (height == SettingFoldBoardHeight_Max)
    {
        if (audio != nullptr)
        {
            audio->PlaySound(AudioDefine::UIListClose);
        }
        Fold();
    }
}

// Hides the two switches along with shrinking the board, so they are not left showing outside it.
// The board's width is kept.
void CheerMainUI::Fold()
{
    SetActive(VolumeButton, false);
    SetActive(MusicButton, false);
    if (orbis::RectTransform* board = SettingFoldBoard.Get())
    {
        board->SetSizeDelta({board->GetSizeDelta().x, SettingFoldBoardHeight_Min});
    }
}

// The icons are refreshed on each unfolding, so they match the audio settings even if those
// changed while the list was folded.
void CheerMainUI::Unfold()
{
    if (orbis::RectTransform* board = SettingFoldBoard.Get())
    {
        board->SetSizeDelta({board->GetSizeDelta().x, SettingFoldBoardHeight_Max});
    }
    SetActive(VolumeButton, true);
    RefreshVolumeIcon();
    SetActive(MusicButton, true);
    RefreshMusicIcon();
}

void CheerMainUI::RefreshVolumeIcon()
{
    // Without an audio manager the icon keeps its current picture, since there is no state to
    // show.
    AudioManager* audio = AudioManager::Instance();
    if (orbis::UIImage* icon = VolumeButtonIcon.Get(); icon != nullptr && audio != nullptr)
    {
        icon->SetSprite(audio->IsSoundOn() ? VolumeOpenImage : VolumeCloseImage);
    }
}

void CheerMainUI::RefreshMusicIcon()
{
    AudioManager* audio = AudioManager::Instance();
    if (orbis::UIImage* icon = MusicButtonIcon.Get(); icon != nullptr && audio != nullptr)
    {
        icon->SetSprite(audio->IsMusicOn() ? MusicOpenImage : MusicCloseImage);
    }
}

void CheerMainUI::OnClickVolumeButton()
{
    // The setting is flipped first and the icon then reads it back from the audio manager, so the
    // picture follows the real state and not an assumed one.
    if (AudioManager* audio = AudioManager::Instance())
    {
        audio->SetSound(!audio->IsSoundOn());
    }
    RefreshVolumeIcon();
}

void CheerMainUI::OnClickMusicButton()
{
    // Works as the volume switch does, on the music setting.
    if (AudioManager* audio = AudioManager::Instance())
    {
        audio->SetMusic(!audio->IsMusicOn());
    }
    RefreshMusicIcon();
}

} // namespace vorta
