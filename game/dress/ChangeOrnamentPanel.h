// The panel that dresses the character: one slot's three options in a quest, or every slot chosen in earlier
// quests from the story screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "game/ui/PanelBase.h"

namespace orbis
{
class RectTransform;
class SceneObject;
class Sprite;
class UIImage;
} // namespace orbis

namespace vorta
{

class CheerMainUI;
class CurrencyCount;
class OrnamentItem;
class ReactiveButton;
class SlotData;

// Two views over the live character: the slot selection (a column of slot buttons, the clothing and make-up
// type buttons, the close button) and the option selection (up to three option cells, cancel and get).
// Task mode (the quest action "OrnamentChoose") shows only the option view for the action's slot and ends
// after one confirm, which the quest records and saves when it finishes. Free mode (the story screen's
// ornaments button) starts on the clothing slots; every confirm is saved at once. Each view part rests inside
// the screen at its designed distance from its anchor and hides the same distance outside it; the slides
// take 0.2 s and end exactly.
// Prefab fields (paths): "ClothingButton_On", "ClothingButton_Off", "MakeupButton_On", "MakeupButton_Off"
// (sprite names); "OrnamentItemTemplete", "SlotButtonTemplete" (inactive templates); "TypeSelectRoot",
// "TypeSelectRightSide", "TypeSelectBottomSide", "ClothingTypeSelectButton", "MakeupTypeSelectButton",
// "CloseButton", "ItemSelectRoot", "ItemScrollRect", "ItemContentRoot", "CancelButton", "GetButton",
// "GetButtonLock", "CurrencyCount".
class ChangeOrnamentPanel final : public PanelBase
{
public:
    // Seconds of every slide, and of the re-framing of the character.
    static constexpr float SLIDE_SECONDS = 0.2f;
    static constexpr float FRAMING_SECONDS = 0.5f;
    // The note when Back takes off a previewed option that is still locked.
    static constexpr const char* PREVIEW_LOCKED_KEY = "Ornament_Preview_Locked";
    // The most option cells a story choice shows.
    static constexpr int MAX_OPTION_CELLS = 3;
    // The most option cells the free wardrobe shows for a slot (a list that scrolls sideways).
    static constexpr int MAX_FREE_OPTION_CELLS = 6;

    // The orders the free wardrobe lists for a slot with these options: the lowest, at most
    // MAX_FREE_OPTION_CELLS of them, ascending.
    static std::vector<int> WardrobeOrders(std::vector<int> orders);

    std::shared_ptr<orbis::Sprite> ClothingButton_On;
    std::shared_ptr<orbis::Sprite> ClothingButton_Off;
    std::shared_ptr<orbis::Sprite> MakeupButton_On;
    std::shared_ptr<orbis::Sprite> MakeupButton_Off;
    orbis::Ref<OrnamentItem> OrnamentItemTemplete;
    orbis::Ref<ReactiveButton> SlotButtonTemplete;
    orbis::Ref<orbis::SceneObject> TypeSelectRoot;
    orbis::Ref<orbis::RectTransform> TypeSelectRightSide;
    orbis::Ref<orbis::RectTransform> TypeSelectBottomSide;
    orbis::Ref<ReactiveButton> ClothingTypeSelectButton;
    orbis::Ref<ReactiveButton> MakeupTypeSelectButton;
    orbis::Ref<ReactiveButton> CloseButton;
    orbis::Ref<orbis::SceneObject> ItemSelectRoot;
    orbis::Ref<orbis::RectTransform> ItemScrollRect;
    orbis::Ref<orbis::RectTransform> ItemContentRoot;
    orbis::Ref<ReactiveButton> CancelButton;
    orbis::Ref<ReactiveButton> GetButton;
    orbis::Ref<orbis::SceneObject> GetButtonLock;
    orbis::Ref<vorta::CurrencyCount> CurrencyCount;
    // Task mode; set by the opening call.
    bool IsFromTaskAction = false;

    // Records the designed layout, wires the close and type buttons, starts on clothing.
    void InitializeUI() override;
    // [isFromTaskAction]
    bool SetOpenParameters(const PanelParams& params) override;

    // Switches the slot view to the other type: re-frames the character and rebuilds the slot column
    // (isBySlotMark: the column slides out and back; else the whole slot view slides in).
    orbis::Routine SetOnChangeTypeSelectButton_Co(bool isBySlotMark);
    // Opens the option view for a slot: the given orders (task mode) or all of the slot's (free mode), the
    // three lowest at most.
    orbis::Routine SetOnClickSlotButton_Co(SlotData* slotData, std::vector<int> orders);
    // Makes the cell's option the worn one (task mode: recorded in the quest, the story goes on; free mode:
    // saved, back to the slot view).
    void OnConfirmOrnamentChange(OrnamentItem& item);

    // What the panel shows, for the story screen and tests.
    bool IsClothingType() const { return m_IsClothingType; }
    const std::vector<orbis::Ref<ReactiveButton>>& GetSlotButtons() const { return m_SlotButtons; }
    const std::vector<orbis::Ref<OrnamentItem>>& GetOrnamentItems() const { return m_OrnamentItems; }
    // The active option cells, left to right.
    std::vector<OrnamentItem*> GetShownItems() const;
    // The slot the option view shows, or nullptr.
    SlotData* GetShownSlot() const;

    void ReadFields(orbis::FieldReader& fields) override;

protected:
    void ResetUI() override;
    void ReadyForShow() override;
    orbis::Routine PerformShow_Co() override;
    orbis::Routine PerformHide_Co() override;

private:
    // Sizes the option row to hold this many cells (it scrolls when they are wider than the list) and
    // scrolls the given cell into view.
    void FitItemContent(std::size_t cells, std::size_t shownCell);
    // Where each sliding part rests when shown or hidden.
    orbis::Vec2 ClosePos(bool shown) const;
    orbis::Vec2 RightSidePos(bool shown) const;
    orbis::Vec2 BottomSidePos(bool shown) const;
    orbis::Vec2 ScrollRectPos(bool shown) const;
    // The slot view's three parts slide in or out together (the view is activated first, deactivated after
    // sliding out).
    orbis::Sequence SlideTypeSelect_Seq(bool show);
    orbis::Sequence SlideRightSide_Seq(bool show);
    // The option list and the gem counter slide in or out together.
    orbis::Sequence SlideItemSelect_Seq(bool show);
    orbis::Routine ShowTypeSelect_Co();
    orbis::Routine FreeConfirm_Co(orbis::Ref<OrnamentItem> item);
    // A quest's choice is applied: the panel hides, then the story goes on.
    orbis::Routine HideAndContinueStory_Co();
    orbis::Routine Cancel_Co(std::string slotID);
    orbis::Routine OnClickGetButton_Co();
    void OnItemSelected(int ornamentOrder);
    void RefreshTypeButtons();
    void RebuildSlotButtons();
    void Frame(bool isClothing);
    CheerMainUI* MainScreen() const;
    OrnamentItem* FirstSelectedItem() const;

    bool m_IsClothingType = true;
    std::vector<orbis::Ref<ReactiveButton>> m_SlotButtons;
    std::vector<orbis::Ref<OrnamentItem>> m_OrnamentItems;
    std::string m_ShownSlotID;

    float m_CloseButtonX = 0.0f;
    float m_RightSideY = 0.0f;
    float m_BottomSideX = 0.0f;
    float m_ScrollRectX = 0.0f;
    float m_Distance_CloseButton = 0.0f;
    float m_Distance_TypeSelectRightSide = 0.0f;
    float m_Distance_TypeSelectBottomSide = 0.0f;
    float m_Distance_ItemScrollRect = 0.0f;
    // The option row's designed width.
    float m_ItemContentWidth = 0.0f;
};

} // namespace vorta
