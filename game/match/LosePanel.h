// The panel of a lost level (revive by video or for gems, or leave) and the exit confirmation of a main
// level.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/ui/PanelBase.h"

namespace orbis
{
class SceneObject;
class Text;
} // namespace orbis

namespace vorta
{

class ImageNumber;
class ReactiveButton;

// Opened by UIManager::SetLosePanel with [isLose]. On the daily challenge only the video revive is offered,
// at most TileManager::MAX_ACTIVITY_RESUMECOUNT times. Prefab fields (paths): "Title_Exit", "Title_Fail",
// "ActivityRoot", "NormalRoot", "PlayOnText_Exit", "PlayOnText_Fail", "PlayOnText_Ads", "ActivityTitle",
// "ActivityTip", "PlayOnActivityText", "PlayOnCount", "Details", "BuyPlayOnCost", "CloseButton",
// "PlayOnButton", "ExitButton", "PlayOnActivityButton".
class LosePanel final : public PanelBase
{
public:
    // Video stages of the two revives.
    static constexpr const char* RESUME_STAGE = "Resume";
    static constexpr const char* ACTIVITY_RESUME_STAGE = "ActivityResume";

    orbis::Ref<orbis::SceneObject> Title_Exit;
    orbis::Ref<orbis::SceneObject> Title_Fail;
    orbis::Ref<orbis::SceneObject> ActivityRoot;
    orbis::Ref<orbis::SceneObject> NormalRoot;
    orbis::Ref<orbis::SceneObject> PlayOnText_Exit;
    orbis::Ref<orbis::SceneObject> PlayOnText_Fail;
    orbis::Ref<orbis::SceneObject> PlayOnText_Ads;
    orbis::Ref<orbis::Text> ActivityTitle;
    orbis::Ref<orbis::Text> ActivityTip;
    orbis::Ref<orbis::Text> PlayOnActivityText;
    orbis::Ref<orbis::Text> PlayOnCount;
    orbis::Ref<orbis::Text> Details;
    orbis::Ref<ImageNumber> BuyPlayOnCost;
    orbis::Ref<ReactiveButton> CloseButton;
    orbis::Ref<ReactiveButton> PlayOnButton;
    orbis::Ref<ReactiveButton> ExitButton;
    orbis::Ref<ReactiveButton> PlayOnActivityButton;
    // A lost level (true) or the exit confirmation (false).
    bool IsLose = false;

    void InitializeUI() override;
    // [isLose].
    bool SetOpenParameters(const PanelParams& params) override;
    // The challenge's revive by video.
    void OnClickPlayOnActivity();
    void OnAdsRewarded(const std::string& rewardStage);
    void OnRewardAdsLoaded();
    bool IsAdsReady() const { return m_IsAdsReady; }

    void ReadFields(orbis::FieldReader& fields) override;

protected:
    void ReadyForShow() override;
    orbis::Routine PerformShow_Co() override;
    orbis::Routine PerformHide_Co() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnClickClose();
    void OnClickPlayOn();
    void OnClickExit();
    // Shows the revive texts that fit: the video one when a video is ready, else the paid one.
    void RefreshPlayOnTexts();
    void RefreshActivityButton();
    void DetachLoaded();
    void DetachRewarded();
    void HideThenRevive();

    bool m_IsAdsReady = false;
};

} // namespace vorta
