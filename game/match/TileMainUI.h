// The match screen: the level number, the settings fold-out (volume, music, home), and the three booster
// buttons on the bars the board fits between.
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/app/GameTypes.h"
#include "game/ui/SceneMainUIBase.h"

namespace orbis
{
class RectTransform;
class Sprite;
class Text;
class UIImage;
} // namespace orbis

namespace vorta
{

class BoosterButton;
class ImageNumber;
class ReactiveButton;

// The main screen of the match scenes, under "UIRoot/Canvas". Its children "TopSide/UITopSideBottom" and
// "BottomSide/UIBottomSideTop" mark the lower edge of the top bar and the upper edge of the bottom bar
// (UIManager::GetUISideScreenPos); the board fits between them.
// Prefab fields (paths): "TopSide", "BottomSide", "LevelNumber", "SettingFoldButton", "SettingFoldBoard",
// "HomeButton", "VibrateButton", "VolumeButton", "MusicButton", "VibrateButtonIcon", "MusicButtonIcon",
// "VolumeButtonIcon", "HintButton", "UndoButton", "ShuffleButton"; sprite names "MusicOpenImage",
// "MusicCloseImage", "VolumeOpenImage", "VolumeCloseImage".
class TileMainUI final : public SceneMainUIBase
{
public:
    // Widths of the fold-out bar, open and closed.
    static constexpr float SettingFoldBoardWidth_Max = 512.0f;
    static constexpr float SettingFoldBoardWidth_Min = 90.0f;

    orbis::Ref<orbis::RectTransform> TopSide;
    orbis::Ref<orbis::RectTransform> BottomSide;
    orbis::Ref<ImageNumber> LevelNumber;
    orbis::Ref<ReactiveButton> SettingFoldButton;
    orbis::Ref<orbis::RectTransform> SettingFoldBoard;
    orbis::Ref<ReactiveButton> HomeButton;
    orbis::Ref<ReactiveButton> VibrateButton;
    orbis::Ref<ReactiveButton> VolumeButton;
    orbis::Ref<ReactiveButton> MusicButton;
    orbis::Ref<orbis::UIImage> VibrateButtonIcon;
    orbis::Ref<orbis::UIImage> MusicButtonIcon;
    orbis::Ref<orbis::UIImage> VolumeButtonIcon;
    std::shared_ptr<orbis::Sprite> MusicOpenImage;
    std::shared_ptr<orbis::Sprite> MusicCloseImage;
    std::shared_ptr<orbis::Sprite> VolumeOpenImage;
    std::shared_ptr<orbis::Sprite> VolumeCloseImage;
    orbis::Ref<BoosterButton> HintButton;
    orbis::Ref<BoosterButton> UndoButton;
    orbis::Ref<BoosterButton> ShuffleButton;

    // Wires the buttons once, shows level 1, follows the inventory, then hides the bars.
    void InitializeUI() override;
    // Refreshes the booster buttons and shows both bars.
    void ActiveUI() override;
    // Hides both bars.
    void DeactiveUI() override;
    // Shows "Level" and level index + 1.
    void UpdataLevelNumber(int index);
    // A challenge board has its own label, "Daily challenge 1/2" (board of boards), without the level number.
    void ShowChallengeBoard(int board, int boards);
    // Text key of the challenge board's label ({0} the board, {1} the boards), and the main levels' label.
    static constexpr const char* CHALLENGE_BOARD_KEY = "Activity_Board";
    static constexpr const char* LEVEL_LABEL_KEY = "Match_Level";
    // The challenge label's margin to the plate's edges and its smallest font size.
    static constexpr float CHALLENGE_LABEL_MARGIN = 36.0f;
    static constexpr float CHALLENGE_LABEL_MIN_FONT_SIZE = 30.0f;
    // The label's path under TopSide.
    static constexpr const char* LEVEL_LABEL_PATH = "LevelPlate/LevelLabel";
    // Refreshes the button of a booster from the inventory and its price.
    void UpdateBoosterCount(InventoryItemType inventoryItemType);
    // The booster was unlocked by video on the challenge.
    void UpdateBoosterFakeCount(InventoryItemType itemType);
    // A booster button was tapped.
    void OnUseBooster(InventoryItemType booster);
    // The fold-out bar: opens at its narrow width, closes at its wide one (only with the gate open).
    void OnClickSettingFold();
    // Switch sound / music and refresh the icon.
    void OnClickVolumeButton();
    void OnClickMusicButton();
    void SettingVolunmeShow();
    void SettingMusicShow();
    // Leaves a challenge at once; on a main level asks first (the lose panel as exit confirmation).
    void OnClickHome();

    // The button of a booster, or nullptr.
    BoosterButton* GetBoosterButton(InventoryItemType type) const;
    bool IsSettingOpen() const;

    void ReadFields(orbis::FieldReader& fields) override;

private:
    void SetBarsShown(bool isShow);
    // The label beside the level number, or none.
    orbis::Text* LevelLabel() const;

    bool m_Initialized = false;
};

} // namespace vorta
