// The story screen's main layer: the economy bar, the level button, the settings list and the four edge groups.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "game/ui/SceneMainUIBase.h"

namespace orbis
{
class RectTransform;
class SceneObject;
class Sprite;
class UIImage;
} // namespace orbis

namespace vorta
{

class CurrencyCount;
class ImageNumber;
class ReactiveButton;

// Built once by the story scene's start-up (InitializeUI) and left hidden; the story flow shows it through
// UIManager::SetSceneMainUI. The edge groups rest inside the screen and slide out past their own size
// (SetToShowOrHide_Seq (true) while the change-ornament panel covers the screen).
// Scene fields (paths): "TopSide", "LeftSide", "RightSide", "BottomSide" (rectangles); "SettingButton",
// "VolumeButton", "MusicButton", "TaskButton", "LevelButton", "DailyRewardButton", "ActivityButton",
// "OrnamentsButton" (ReactiveButtons; the ones the screen does not have yet may be left out);
// "CurrencyCount"; "SettingFoldBoard" (rectangle); "VolumeButtonIcon", "MusicButtonIcon" (images);
// "VolumeOpenImage", "VolumeCloseImage", "MusicOpenImage", "MusicCloseImage" (sprite names); "TaskHint"
// (image); "LevelNumber" (ImageNumber); "ActivityDoneMark" (the mark on the activity button once today's
// challenge is won).
class CheerMainUI final : public SceneMainUIBase
{
public:
    // The settings list's folded and unfolded heights.
    static constexpr float SettingFoldBoardHeight_Min = 57.0f;
    static constexpr float SettingFoldBoardHeight_Max = 308.0f;
    // Seconds of the edge slide.
    static constexpr float EDGE_SLIDE_SECONDS = 0.2f;

    // The four edge groups; each rests inside the screen at its recorded distance from its anchor.
    orbis::Ref<orbis::RectTransform> TopSide;
    orbis::Ref<orbis::RectTransform> LeftSide;
    orbis::Ref<orbis::RectTransform> RightSide;
    orbis::Ref<orbis::RectTransform> BottomSide;

    // The buttons of the screen; the task, daily, activity and ornament buttons work once the screen has
    // them.
    orbis::Ref<ReactiveButton> SettingButton;
    orbis::Ref<ReactiveButton> VolumeButton;
    orbis::Ref<ReactiveButton> MusicButton;
    orbis::Ref<ReactiveButton> TaskButton;
    orbis::Ref<ReactiveButton> LevelButton;
    orbis::Ref<ReactiveButton> DailyRewardButton;
    orbis::Ref<ReactiveButton> ActivityButton;
    orbis::Ref<ReactiveButton> OrnamentsButton;
    // The economy bar with the life, gem and coin buttons.
    orbis::Ref<vorta::CurrencyCount> CurrencyCount;

    // The settings list that folds between the two heights.
    orbis::Ref<orbis::RectTransform> SettingFoldBoard;
    // The switches' pictures and the four pictures they show.
    orbis::Ref<orbis::UIImage> VolumeButtonIcon;
    orbis::Ref<orbis::UIImage> MusicButtonIcon;
    std::shared_ptr<orbis::Sprite> VolumeOpenImage;
    std::shared_ptr<orbis::Sprite> VolumeCloseImage;
    std::shared_ptr<orbis::Sprite> MusicOpenImage;
    std::shared_ptr<orbis::Sprite> MusicCloseImage;
    // The marker on the task button, and the level number on the level button.
    orbis::Ref<orbis::UIImage> TaskHint;
    orbis::Ref<ImageNumber> LevelNumber;
    // Shown on the activity button while today's challenge is won.
    orbis::Ref<orbis::SceneObject> ActivityDoneMark;

    // Records the edge groups, wires the buttons, registers the bar's displays, folds the settings list,
    // shows the level number and leaves the screen hidden.
    void InitializeUI() override;
    // Refreshes the level number and the bar, shows the edge groups and runs the daily check.
    void ActiveUI() override;
    // Hides the edge groups.
    void DeactiveUI() override;
    // Slides the four edge groups out (true) or back to rest (false) together in 0.2 s, exact at the end.
    orbis::Sequence SetToShowOrHide_Seq(bool isShow);
    // Without a value toggles the settings list with its sound (only from 57 or 308); true folds and false
    // unfolds it silently.
    void SetSettingBoardFold(std::optional<bool> isForceFold = std::nullopt);
    // The two switches of the settings list.
    void OnClickVolumeButton();
    void OnClickMusicButton();

    // The daily-reward button: hidden when the build has no daily reward, else shown while it can be collected.
    void RefreshDailyRewardButton();
    // The activity button's mark: shown while today's challenge is won.
    void RefreshActivityButton();

    // The recorded rest distances of the edge groups from their anchors.
    float GetDistanceTopSide() const { return m_Distance_TopSide; }
    float GetDistanceLeftSide() const { return m_Distance_LeftSide; }
    float GetDistanceRightSide() const { return m_Distance_RightSide; }
    float GetDistanceBottomSide() const { return m_Distance_BottomSide; }

    void ReadFields(orbis::FieldReader& fields) override;

private:
    void WireButtons();
    void Fold();
    void Unfold();
    void RefreshVolumeIcon();
    void RefreshMusicIcon();
    void SetEdgeGroupsActive(bool active);
    // The daily-reward button and the daily panel's own opening, once the daily check has run.
    void RefreshDailyReward();
    void ShowLevelNumber();

    float m_Distance_TopSide = 0.0f;
    float m_Distance_LeftSide = 0.0f;
    float m_Distance_RightSide = 0.0f;
    float m_Distance_BottomSide = 0.0f;
    float m_TopSidePosX = 0.0f;
    float m_LeftSidePosY = 0.0f;
    float m_RightSidePosY = 0.0f;
    float m_BottomSidePosX = 0.0f;
};

} // namespace vorta
