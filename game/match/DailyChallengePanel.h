// The daily challenge's panel on the story screen: what the challenge is, the league table and the play
// button.
#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/ui/PanelBase.h"

namespace orbis
{
class Button;
class SceneObject;
class Text;
} // namespace orbis

namespace vorta
{

class LeaderboardPanel;
class ReactiveButton;

// Opened by the story screen's challenge button after the day is joined (UIManager::ShowDailyChallengePanel).
// The play button enters the challenge while today's is not won yet; once it is, the button is grey and
// says so. Prefab fields (paths): "Tile" (title), "Description", "PlayButtonText", "InfoText" (texts);
// "CloseButton", "InfoButton", "LeaderBoardButton", "PlayButton" (ReactiveButtons); "InfoPop" (the
// explanation bubble); "InfoPopButton" (a plain button over the bubble that closes it); "LeaderBoard"
// (the league table), plus PanelBase's.
class DailyChallengePanel final : public PanelBase
{
public:
    // Text keys of the panel.
    static constexpr const char* TITLE_KEY = "Activity_Title";
    static constexpr const char* DESC_KEY = "Activity_Desc";
    static constexpr const char* INFO_KEY = "Activity_Info";
    static constexpr const char* PLAY_KEY = "Activity_Play";
    static constexpr const char* SUCCEED_KEY = "Activity_Succeed";

    orbis::Ref<orbis::Text> Tile;
    orbis::Ref<orbis::Text> Description;
    orbis::Ref<ReactiveButton> CloseButton;
    orbis::Ref<ReactiveButton> InfoButton;
    orbis::Ref<ReactiveButton> LeaderBoardButton;
    orbis::Ref<ReactiveButton> PlayButton;
    orbis::Ref<orbis::Text> PlayButtonText;
    orbis::Ref<orbis::SceneObject> InfoPop;
    orbis::Ref<orbis::Text> InfoText;
    orbis::Ref<orbis::Button> InfoPopButton;
    orbis::Ref<LeaderboardPanel> LeaderBoard;

    // Hides the explanation, wires the buttons and fills the texts and the play button's state.
    void InitializeUI() override;
    // Closes the panel through the UI manager with the click gate.
    void OnClickClose();
    // Enters the challenge while today's may still be played.
    void OnClickPlayButton();
    // Shows / hides the explanation bubble.
    void OnClickInfoButton();
    void OnCloseInfoPop();
    // Shows the league table, sorted.
    void OnClickLeaderboardButton();

    void ReadFields(orbis::FieldReader& fields) override;

protected:
    // Explanation and league table closed.
    void ResetUI() override;
    // The texts and the play button for the day as it is now.
    void ReadyForShow() override;
    orbis::Routine PerformShow_Co() override;

private:
    void RefreshTexts();
};

} // namespace vorta
