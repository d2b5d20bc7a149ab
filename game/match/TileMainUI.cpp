/*
 * Drives the match screen's top and bottom bars: the level label, the fold-out settings and the
 * three booster buttons. InitializeUI wires the buttons and leaves the bars hidden until ActiveUI
 * refreshes the booster counts and shows them. Booster taps and the home button go on to
 * TileManager, while item changes reported by UIManager come back as count updates. The width of
 * the settings board doubles as its open or closed state, so no separate flag exists.
 */
#include "game/match/TileMainUI.h"

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteResolver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/app/SceneFSMManager.h"
#include "game/app/SceneFSM_Activity.h"
#include "game/config/ConfigManager.h"
#include "game/config/ConsumableConfig.h"
#include "game/match/BoosterButton.h"
#include "game/match/MatchText.h"
#include "game/match/TileManager.h"
#include "game/player/PlayerDataManager.h"
#include "game/res/AudioManager.h"
#include "game/services/Analysis.h"
#include "game/ui/ImageNumber.h"
#include "game/ui/ReactiveButton.h"
#include "game/ui/UIGray.h"
#include "game/ui/UIManager.h"

namespace vorta
{

namespace
{
// The wiring, the item listeners and the refresh in ActiveUI all loop over this list. A type added
// here also needs a case in GetBoosterButton, or it is silently skipped.
constexpr InventoryItemType BOOSTERS[] = {InventoryItemType::Hint, InventoryItemType::Undo,
                                          InventoryItemType::Shuffle};

// Switches the component's whole scene object; a reference that is not set is passed over.
template <class T> void SetActive(const orbis::Ref<T>& component, bool active)
{
    if (T* c = component.Get())
    {
        c->GetSceneObject().SetActive(active);
    }
}

// A missing or empty name gives a null sprite without asking the resolver.
std::shared_ptr<orbis::Sprite> ReadSprite(orbis::FieldReader& fields, std::string_view name)
{
    std::string spriteName;
    fields.Read(name, spriteName);
    return spriteName.empty() ? nullptr : orbis::SpriteResolver::Resolve(spriteName);
}

// False as well when there is no state machine or no current state, since dynamic_cast on a null
// pointer gives null.
bool InActivityState()
{
    const SceneFSMManager* fsm = SceneFSMManager::Instance();
    return fsm != nullptr && dynamic_cast<const SceneFSM_Activity*>(fsm->GetCurrentFSM()) != nullptr;
}
} // namespace

void TileMainUI::ReadFields(orbis::FieldReader& fields)
{
    fields.ReadRef("TopSide", TopSide);
    fields.ReadRef("BottomSide", BottomSide);
    fields.ReadRef("LevelNumber", LevelNumber);
    fields.ReadRef("SettingFoldButton", SettingFoldButton);
    fields.ReadRef("SettingFoldBoard", SettingFoldBoard);
    fields.ReadRef("HomeButton", HomeButton);
    fields.ReadRef("VibrateButton", VibrateButton);
    fields.ReadRef("VolumeButton", VolumeButton);
    fields.ReadRef("MusicButton", MusicButton);
    fields.ReadRef("VibrateButtonIcon", VibrateButtonIcon);
    fields.ReadRef("MusicButtonIcon", MusicButtonIcon);
    fields.ReadRef("VolumeButtonIcon", VolumeButtonIcon);
    fields.ReadRef("HintButton", HintButton);
    fields.ReadRef("UndoButton", UndoButton);
    fields.ReadRef("ShuffleButton", ShuffleButton);
    // Without the Has check an absent entry would overwrite the present sprite with null. An entry
    // that is there but empty does clear it.
    if (fields.Has("MusicOpenImage"))
    {
        MusicOpenImage = ReadSprite(fields, "MusicOpenImage");
    }
    if (fields.Has("MusicCloseImage"))
    {
        MusicCloseImage = ReadSprite(fields, "MusicCloseImage");
    }
    if (fields.Has("VolumeOpenImage"))
    {
        VolumeOpenImage = ReadSprite(fields, "VolumeOpenImage");
    }
    if (fields.Has("VolumeCloseImage"))
    {
        VolumeCloseImage = ReadSprite(fields, "VolumeCloseImage");
    }
}

void TileMainUI::InitializeUI()
{
    MatchText::LocalizeTree(GetSceneObject());
    SetActive(HomeButton, false);
    SetActive(VibrateButton, false);
    SetActive(VolumeButton, false);
    SetActive(MusicButton, false);
    // The width has to be exactly the closed constant, because OnClickSettingFold compares for
    // equality to tell whether to open or close.
    if (orbis::RectTransform* board = SettingFoldBoard.Get())
    {
        board->SetSizeDelta({SettingFoldBoardWidth_Min, board->GetSizeDelta().y});
    }
    // The callbacks below hold this reference instead of the raw pointer and test it on every
    // call, so a tap or item change that comes after the screen is gone does nothing.
    orbis::Ref<TileMainUI> self(this);
    // Attaches one member function to one button, skipping buttons that are not set. With feedback
    // the button's own transform is handed over, otherwise an empty reference.
    auto wire =
        [&](const orbis::Ref<ReactiveButton>& button, void (TileMainUI::*action)(), bool feedback, bool sound)
    {
        if (ReactiveButton* b = button.Get())
        {
            b->SetClick(
                [self, action]
                {
                    if (TileMainUI* screen = self.Get())
                    {
                        (screen->*action)();
                    }
                },
                feedback ? orbis::Ref<orbis::Transform>(&b->GetTransform()) : orbis::Ref<orbis::Transform>(),
                sound);
        }
    };
    wire(SettingFoldButton, &TileMainUI::OnClickSettingFold, false, false);
    wire(HomeButton, &TileMainUI::OnClickHome, true, true);
    wire(VolumeButton, &TileMainUI::OnClickVolumeButton, false, true);
    wire(MusicButton, &TileMainUI::OnClickMusicButton, false, true);
    if (!m_Initialized)
    {
        // The booster buttons' taps reach the match controller through this screen, attached once.
        for (InventoryItemType type : BOOSTERS)
        {
            if (BoosterButton* button = GetBoosterButton(type))
            {
                button->OnClickBooster = [self](InventoryItemType booster)
                {
                    if (TileMainUI* screen = self.Get())
                    {
                        screen->OnUseBooster(booster);
                    }
                };
            }
        }
        m_Initialized = true;
    }
    // Index 0 shows as level 1 until the real level is set.
    UpdataLevelNumber(0);
    if (UIManager* ui = UIManager::Instance())
    {
        for (InventoryItemType type : BOOSTERS)
        {
            if (BoosterButton* button = GetBoosterButton(type))
            {
                // The handler passes on the type it receives, not the type of this loop, so the
                // update goes to the button of the item that changed.
                ui->RegisterItemChangeListener(orbis::Ref<orbis::Component>(button),
                                               [self](InventoryItemType changed)
                                               {
                                                   if (TileMainUI* screen = self.Get())
                                                   {
                                                       screen->UpdateBoosterCount(changed);
                                                   }
                                               });
            }
        }
    }
    DeactiveUI();
}

void TileMainUI::SetBarsShown(bool isShow)
{
    SetActive(TopSide, isShow);
    SetActive(BottomSide, isShow);
}

// Counts are refreshed before the bars appear, so they do not come up with old amounts.
void TileMainUI::ActiveUI()
{
    for (InventoryItemType type : BOOSTERS)
    {
        UpdateBoosterCount(type);
    }
    SetBarsShown(true);
}

void TileMainUI::DeactiveUI()
{
    SetBarsShown(false);
}

// Searches below TopSide on each call and gives null when the bar, the path or the text component
// is missing, so callers must check.
orbis::Text* TileMainUI::LevelLabel() const
{
    orbis::Transform* label = TopSide ? TopSide->Find(LEVEL_LABEL_PATH) : nullptr;
    return label != nullptr ? label->GetSceneObject().GetComponent<orbis::Text>() : nullptr;
}

// Takes a zero-based index: 4 is shown as 5. The number is switched on again because
// ShowChallengeBoard hides it.
void TileMainUI::UpdataLevelNumber(int index)
{
    if (ImageNumber* number = LevelNumber.Get())
    {
        number->GetSceneObject().SetActive(true);
        number->SetNumber(index + 1);
    }
    if (orbis::Text* label = LevelLabel())
    {
        label->SetText(MatchText::Get(LEVEL_LABEL_KEY));
    }
}

// Replaces the level number with a text naming the board and the total. Both values are shown as
// given, without the added one of UpdataLevelNumber, so 2 and 3 appear as 2 and 3.
void TileMainUI::ShowChallengeBoard(int board, int boards)
{
    if (ImageNumber* number = LevelNumber.Get())
    {
        number->GetSceneObject().SetActive(false);
    }
    if (orbis::Text* label = LevelLabel())
    {
        // The label takes the whole plate, its size shrinking to fit a long label.
        auto& rect = static_cast<orbis::RectTransform&>(label->GetTransform());
        // The anchors must be stretched before the size is set: between anchors 0 and 1 the width
        // in SetSizeDelta counts relative to the parent. A margin of 10 gives -20, so a plate 300
        // wide leaves 280 for the label.
        rect.SetAnchorMin({0.0f, 0.5f});
        rect.SetAnchorMax({1.0f, 0.5f});
        rect.SetPivot({0.5f, 0.5f});
        rect.SetAnchoredPosition({0.0f, rect.GetAnchoredPosition().y});
        rect.SetSizeDelta({-2.0f * CHALLENGE_LABEL_MARGIN, rect.GetSizeDelta().y});
        // The current font size is the upper limit, so a short label is not enlarged.
        label->SetBestFit(true, CHALLENGE_LABEL_MIN_FONT_SIZE, label->GetFontSize());
        label->SetText(MatchText::Format(MatchText::Get(CHALLENGE_BOARD_KEY), {std::to_string(board), std::to_string(boards)}));
    }
}

// Null stands both for a type without a button here and for a button that is not set; callers
// treat the two alike.
BoosterButton* TileMainUI::GetBoosterButton(InventoryItemType type) const
{
    switch (type)
    {
    case InventoryItemType::Hint:
        return HintButton.Get();
    case InventoryItemType::Undo:
        return UndoButton.Get();
    case InventoryItemType::Shuffle:
        return ShuffleButton.Get();
    default:
        return nullptr;
    }
}

// Builds the button's data from three sources: the player's inventory, the consumable config and
// the current game state. Missing inventory or config does not stop the update; default item data
// or a cost of 0 takes its place.
void TileMainUI::UpdateBoosterCount(InventoryItemType inventoryItemType)
{
    BoosterButton* button = GetBoosterButton(inventoryItemType);
    if (button == nullptr)
    {
        return;
    }
    PlayerDataManager* player = PlayerDataManager::Instance();
    const InventoryItemData* item = player != nullptr ? player->GetInventoryItem(inventoryItemType) : nullptr;
    InventoryItemData data;
    if (item != nullptr)
    {
        data = *item;
    }
    // Set after the copy, so the button gets the right type even when the player has no record of
    // the item.
    data.Type = static_cast<int>(inventoryItemType);
    const ConfigManager* configs = ConfigManager::Instance();
    const auto config = configs != nullptr ? configs->GetCosumableConfig(inventoryItemType) : nullptr;
    button->SetData(data, config != nullptr ? config->Cost : 0, InActivityState());
    button->GetSceneObject().SetActive(true);
}

// Leaves the inventory unread and lets the button change its displayed amount itself; a later
// UpdateBoosterCount sets the data from the inventory again.
void TileMainUI::UpdateBoosterFakeCount(InventoryItemType itemType)
{
    if (BoosterButton* button = GetBoosterButton(itemType))
    {
        button->UpdateFakeAmount();
    }
}

void TileMainUI::OnUseBooster(InventoryItemType booster)
{
    if (TileManager* manager = TileManager::Instance())
    {
        manager->OnUseBooster(booster);
    }
}

// Comparing floats for equality works because this class assigns the width straight from the
// constants, with no animation in between.
bool TileMainUI::IsSettingOpen() const
{
    const orbis::RectTransform* board = SettingFoldBoard.Get();
    return board != nullptr && board->GetSizeDelta().x == SettingFoldBoardWidth_Max;
}

// Toggles the settings board, taking its present width as the state. A width that matches neither
// constant changes nothing, and taps are ignored while the UI is locked.
void TileMainUI::OnClickSettingFold()
{
    orbis::RectTransform* board = SettingFoldBoard.Get();
    if (!UIManager::IsUIClickable || board == nullptr)
    {
        return;
    }
    AudioManager* audio = AudioManager::Instance();
    const float width = board->GetSizeDelta().x;
    if (width == SettingFoldBoardWidth_Min)
    {
        if (audio != nullptr)
        {
            audio->PlaySound(AudioDefine::UIListOpen);
        }
        board->SetSizeDelta({SettingFoldBoardWidth_Max, board->GetSizeDelta().y});
        SetActive(HomeButton, true);
        SetActive(VibrateButton, true);
        SetActive(VolumeButton, true);
        SetActive(MusicButton, true);
        if (ReactiveButton* vibrate = VibrateButton.Get())
        {
            // Phones vibrate; this build has nothing to switch.
            vibrate->Interactable = false;
        }
        if (orbis::UIImage* icon = VibrateButtonIcon.Get())
        {
            UIGray::SetUIGray(*icon);
        }
        // The icons are set on every opening, so they show the current audio settings even if
        // those were changed elsewhere while the board was closed.
        SettingVolunmeShow();
        SettingMusicShow();
    }
    else if (width == SettingFoldBoardWidth_Max)
    {
        if (audio != nullptr)
        {
            audio->PlaySound(AudioDefine::UIListClose);
        }
        SetActive(HomeButton, false);
        SetActive(VibrateButton, false);
        SetActive(VolumeButton, false);
        SetActive(MusicButton, false);
        board->SetSizeDelta({SettingFoldBoardWidth_Min, board->GetSizeDelta().y});
    }
}

// The sprite follows what AudioManager reports, not a copy kept here; without a manager the icon
// stays as it was.
void TileMainUI::SettingVolunmeShow()
{
    const AudioManager* audio = AudioManager::Instance();
    if (orbis::UIImage* icon = VolumeButtonIcon.Get(); icon != nullptr && audio != nullptr)
    {
        icon->SetSprite(audio->IsSoundOn() ? VolumeOpenImage : VolumeCloseImage);
    }
}

void TileMainUI::SettingMusicShow()
{
    const AudioManager* audio = AudioManager::Instance();
    if (orbis::UIImage* icon = MusicButtonIcon.Get(); icon != nullptr && audio != nullptr)
    {
        icon->SetSprite(audio->IsMusicOn() ? MusicOpenImage : MusicCloseImage);
    }
}

void TileMainUI::OnClickVolumeButton()
{
    if (AudioManager* audio = AudioManager::Instance())
    {
        audio->SetSound(!audio->IsSoundOn());
    }
    // Has to follow the switch above, since the icon is chosen by reading the setting back.
    SettingVolunmeShow();
}

void TileMainUI::OnClickMusicButton()
{
    if (AudioManager* audio = AudioManager::Instance())
    {
        audio->SetMusic(!audio->IsMusicOn());
    }
    // As with the sound button, the icon is refreshed after the setting has changed.
    SettingMusicShow();
}

// Leaves the match in one of two ways. An activity match is reported and left at once, without a
// question; any other match opens the lose panel, and this method does not itself call OnExit.
void TileMainUI::OnClickHome()
{
    TileManager* manager = TileManager::Instance();
    if (manager == nullptr)
    {
        return;
    }
    if (manager->IsActivity())
    {
        // The booster figures are collected and sent before OnExit, so the report is made while
        // the match is still in place. With ReportsAnalytics off only the report is dropped and
        // the exit still happens.
        const auto [count, boosters] = manager->SetInMatchUsedBoosterStr();
        if (Analysis* analysis = Analysis::Instance(); analysis != nullptr && manager->ReportsAnalytics)
        {
            analysis->TrackLevelQuit(manager->GetAnalysisLevelId(), std::to_string(manager->ReviveCount),
                                     count, boosters);
        }
        manager->OnExit();
        return;
    }
    // Once the last tile is taken the result is on its way; no exit confirmation may open over it.
    if (manager->IsLevelDecided())
    {
        return;
    }
    // Board input is switched off while the panel is up. The UI flag is set the other way, as
    // buttons that check it, like the settings button, would otherwise ignore taps.
    manager->EnableOperate(false);
    UIManager::IsUIClickable = true;
    if (UIManager* ui = UIManager::Instance())
    {
        ui->SetLosePanel(true, false);
    }
}

} // namespace vorta
