/*
 * Runs the dress-up panel, which has two views: a slot view with two type tabs and a column of
 * slot buttons, and an option view with a scrolling row of choices for one slot. IsFromTaskAction
 * splits nearly every path: a story action opens straight into the options of one slot, while free
 * mode starts in the slot view and moves back and forth. Each transition is a coroutine that
 * slides one view out, changes state while it is away and slides the next one in. m_IsClothingType
 * holds the current type and is flipped by the type-change coroutine, so callers set it to the
 * opposite first. OrnamentManager moves the view and applies or cancels an ornament, and the panel
 * waits for its callbacks before going on. Slot buttons and option cells are pooled, so the spare
 * ones are hidden rather than destroyed.
 */
#include "game/dress/ChangeOrnamentPanel.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/FieldReader.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteResolver.h"
#include "engine/tween/Tween.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "game/config/LocalizationManager.h"
#include "game/dress/OrnamentItem.h"
#include "game/dress/OrnamentManager.h"
#include "game/dress/SlotData.h"
#include "game/match/MatchText.h"
#include "game/player/CurrencyCount.h"
#include "game/player/PlayerDataManager.h"
#include "game/story/DramaDataManager.h"
#include "game/ui/CheerMainUI.h"
#include "game/ui/ReactiveButton.h"
#include "game/ui/UIManager.h"

namespace vorta
{

namespace
{
// Resolves a sprite from the name stored in a field. A missing field leaves the output as it was,
// so a default set beforehand survives.
void ReadSprite(const orbis::FieldReader& fields, const char* name, std::shared_ptr<orbis::Sprite>& out)
{
    if (!fields.Has(name))
    {
        return;
    }
    std::string spriteName;
    fields.Read(name, spriteName);
    out = orbis::SpriteResolver::Resolve(spriteName);
}

// Switches a scene object on or off; an empty reference is ignored, so a prefab without that part
// still works.
void SetShown(const orbis::Ref<orbis::SceneObject>& object, bool shown)
{
    if (orbis::SceneObject* target = object.Get())
    {
        target->SetActive(shown);
    }
}

// The same for a reference to a component: what is switched is the scene object that carries it,
// not the component alone.
template <class T>
void SetShown(const orbis::Ref<T>& component, bool shown)
{
    if (T* target = component.Get())
    {
        target->GetSceneObject().SetActive(shown);
    }
}

void SetPos(const orbis::Ref<orbis::RectTransform>& rect, orbis::Vec2 to)
{
    if (orbis::RectTransform* target = rect.Get())
    {
        target->SetAnchoredPosition(to);
    }
}

// An anchored-position tween of a rectangle, set exactly to its end when it completes.
orbis::Tween SlideTo(orbis::RectTransform& rect, orbis::Vec2 to, float seconds)
{
    // The tween's callbacks run later, when the rectangle may be gone, so they hold a reference
    // they can test instead of the raw argument.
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

// Adds a slide to a sequence: the first is appended, the others run with it.
void AddSlide(orbis::Sequence& sequence, bool& first, orbis::RectTransform* rect, orbis::Vec2 to)
{
    // A missing part adds nothing and leaves the flag untouched, so the next part that exists
    // becomes the appended one.
    if (rect == nullptr)
    {
        return;
    }
    orbis::Tween slide = SlideTo(*rect, to, ChangeOrnamentPanel::SLIDE_SECONDS);
    if (first)
    {
        sequence.Append(slide);
        first = false;
    }
    else
    {
        sequence.Join(slide);
    }
}

// The action the story is performing: a chapter's own action while one runs, else the quest's.
std::shared_ptr<const DramaActionConfig> CurrentDramaAction()
{
    // Null when there is no story manager, no current chapter, or no action in either place;
    // PerformShow_Co treats these alike.
    const DramaDataManager* story = DramaDataManager::Instance();
    const ChapterData* chapter = story != nullptr ? story->CurrentChapter : nullptr;
    if (chapter == nullptr)
    {
        return nullptr;
    }
    return chapter->ChapterAction ? chapter->ChapterAction : chapter->ExecutingQuest.CurrentAction;
}

// Asks the story to look for its next step. Does nothing when there is no story manager.
void ContinueStory()
{
    if (DramaDataManager* story = DramaDataManager::Instance())
    {
        story->CheckAndSetDrama();
    }
}
} // namespace

// The base class reads its own fields first. The four tab pictures are stored as sprite names and
// resolved here, while the remaining fields are references to objects and components.
void ChangeOrnamentPanel::ReadFields(orbis::FieldReader& fields)
{
    PanelBase::ReadFields(fields);
    ReadSprite(fields, "ClothingButton_On", ClothingButton_On);
    ReadSprite(fields, "ClothingButton_Off", ClothingButton_Off);
    ReadSprite(fields, "MakeupButton_On", MakeupButton_On);
    ReadSprite(fields, "MakeupButton_Off", MakeupButton_Off);
    fields.ReadRef("OrnamentItemTemplete", OrnamentItemTemplete);
    fields.ReadRef("SlotButtonTemplete", SlotButtonTemplete);
    fields.ReadRef("TypeSelectRoot", TypeSelectRoot);
    fields.ReadRef("TypeSelectRightSide", TypeSelectRightSide);
    fields.ReadRef("TypeSelectBottomSide", TypeSelectBottomSide);
    fields.ReadRef("ClothingTypeSelectButton", ClothingTypeSelectButton);
    fields.ReadRef("MakeupTypeSelectButton", MakeupTypeSelectButton);
    fields.ReadRef("CloseButton", CloseButton);
    fields.ReadRef("ItemSelectRoot", ItemSelectRoot);
    fields.ReadRef("ItemScrollRect", ItemScrollRect);
    fields.ReadRef("ItemContentRoot", ItemContentRoot);
    fields.ReadRef("CancelButton", CancelButton);
    fields.ReadRef("GetButton", GetButton);
    fields.ReadRef("GetButtonLock", GetButtonLock);
    fields.ReadRef("CurrencyCount", CurrencyCount);
}

// Chooses the mode for the coming show. No parameters means free mode, and a bool as the first
// parameter sets the mode directly. Any other first parameter is refused with false and the mode
// stays as it was.
bool ChangeOrnamentPanel::SetOpenParameters(const PanelParams& params)
{
    if (params.empty())
    {
        IsFromTaskAction = false;
        return true;
    }
    // The pointer form of any_cast gives null on another type instead of throwing.
    if (const bool* fromTask = std::any_cast<bool>(&params[0]))
    {
        IsFromTaskAction = *fromTask;
        return true;
    }
    return false;
}

// --- Layout ---

orbis::Vec2 ChangeOrnamentPanel::ClosePos(bool shown) const
{
    // The close button hangs from the top edge, so its shown place has a negative y and its hidden
    // place is the mirror image above the edge. Designed at y = -80, the distance is 80: shown at
    // -80, hidden at +80.
    return {m_CloseButtonX, shown ? -m_Distance_CloseButton : m_Distance_CloseButton};
}

orbis::Vec2 ChangeOrnamentPanel::RightSidePos(bool shown) const
{
    // The same mirroring across the right edge, on x: a column designed at x = -120 is hidden at
    // +120 and keeps its y.
    return {shown ? -m_Distance_TypeSelectRightSide : m_Distance_TypeSelectRightSide, m_RightSideY};
}

orbis::Vec2 ChangeOrnamentPanel::BottomSidePos(bool shown) const
{
    // Bottom-anchored, so the signs are the other way round: designed at y = 90, it is shown at 90
    // and hidden at -90.
    return {m_BottomSideX, shown ? m_Distance_TypeSelectBottomSide : -m_Distance_TypeSelectBottomSide};
}

orbis::Vec2 ChangeOrnamentPanel::ScrollRectPos(bool shown) const
{
    // Bottom-anchored like the type bar: a positive y is in view and the negative one is below the
    // edge.
    return {m_ScrollRectX, shown ? m_Distance_ItemScrollRect : -m_Distance_ItemScrollRect};
}

// Measures the layout, wires the buttons that stay the same for the panel's life and then hands
// over to the base class. The measuring has to come first, because the reset run by the base moves
// these parts to places worked out from the measured distances.
void ChangeOrnamentPanel::InitializeUI()
{
    // 1. The designed layout: where each part rests (top-, right- and bottom-anchored parts).
    if (ReactiveButton* close = CloseButton.Get())
    {
        if (auto* rect = dynamic_cast<orbis::RectTransform*>(&close->GetTransform()))
        {
            m_CloseButtonX = rect->GetAnchoredPosition().x;
            // Just the size of the offset is kept; ClosePos and its siblings put the sign back for
            // shown or hidden.
            m_Distance_CloseButton = std::abs(rect->GetAnchoredPosition().y);
        }
    }
    if (orbis::RectTransform* right = TypeSelectRightSide.Get())
    {
        m_RightSideY = right->GetAnchoredPosition().y;
        m_Distance_TypeSelectRightSide = std::abs(right->GetAnchoredPosition().x);
    }
    if (orbis::RectTransform* bottom = TypeSelectBottomSide.Get())
    {
        m_BottomSideX = bottom->GetAnchoredPosition().x;
        m_Distance_TypeSelectBottomSide = std::abs(bottom->GetAnchoredPosition().y);
    }
    if (orbis::RectTransform* list = ItemScrollRect.Get())
    {
        m_ScrollRectX = list->GetAnchoredPosition().x;
        m_Distance_ItemScrollRect = std::abs(list->GetAnchoredPosition().y);
    }
    MatchText::LocalizeTree(GetSceneObject());
    // The templates are there to be cloned and must not appear among their copies.
    SetShown(OrnamentItemTemplete, false);
    SetShown(SlotButtonTemplete, false);

    // 2. The buttons of the slot view.
    const orbis::Ref<ChangeOrnamentPanel> self(this);
    if (ReactiveButton* close = CloseButton.Get())
    {
        close->SetClick(
            [self] {
                if (UIManager* ui = UIManager::Instance(); ui != nullptr && self)
                {
                    ui->StartUICoroutine([self] { return self ? self->HideUI_Co() : orbis::Routine(); }, true);
                }
            },
            orbis::Ref<orbis::Transform>(&close->GetTransform()));
    }
    // Both tabs start the same coroutine, which flips the type. The tab's own type is used just to
    // decide whether the click counts.
    const auto wireType = [self](const orbis::Ref<ReactiveButton>& button, bool toClothing) {
        if (ReactiveButton* target = button.Get())
        {
            target->SetClick(
                [self, toClothing] {
                    UIManager* ui = UIManager::Instance();
                    // A click on the tab that is already on has to be dropped here: the coroutine
                    // flips the type without asking which tab was pressed, so it would switch to
                    // the other one.
                    if (ui == nullptr || !self || self->m_IsClothingType == toClothing)
                    {
                        return;
                    }
                    ui->StartUICoroutine(
                        [self] { return self ? self->SetOnChangeTypeSelectButton_Co(true) : orbis::Routine(); }, true);
                },
                orbis::Ref<orbis::Transform>(&target->GetTransform()));
        }
    };
    wireType(ClothingTypeSelectButton, true);
    wireType(MakeupTypeSelectButton, false);
    // The type is written with its namespace because inside the class the plain name means the
    // field CurrencyCount.
    if (vorta::CurrencyCount* bar = CurrencyCount.Get())
    {
        bar->ListenCurrencyChange();
    }
    m_IsClothingType = true;
    // PanelBase::InitializeUI runs ResetUI.
    PanelBase::InitializeUI();
}

void ChangeOrnamentPanel::ResetUI()
{
    // Puts both views away at once, without tweens: the roots are off and each part stands at its
    // hidden place, which is where the next slide in has to start.
    SetShown(TypeSelectRoot, false);
    SetShown(ItemSelectRoot, false);
    if (vorta::CurrencyCount* bar = CurrencyCount.Get())
    {
        bar->SetToShowOrHidePos(false);
    }
    if (ReactiveButton* close = CloseButton.Get())
    {
        if (auto* rect = dynamic_cast<orbis::RectTransform*>(&close->GetTransform()))
        {
            rect->SetAnchoredPosition(ClosePos(false));
        }
    }
    SetPos(TypeSelectRightSide, RightSidePos(false));
    SetPos(TypeSelectBottomSide, BottomSidePos(false));
    SetPos(ItemScrollRect, ScrollRectPos(false));
}

void ChangeOrnamentPanel::ReadyForShow()
{
    // Each show starts from the hidden layout, however the last one ended, and with the currency
    // numbers taken afresh from the player's data.
    ResetUI();
    if (vorta::CurrencyCount* bar = CurrencyCount.Get())
    {
        bar->SetFromPlayerData();
    }
}

// The scene's main UI when it is a CheerMainUI, else null. Callers skip the main screen's part on
// null and carry on with the panel's own.
CheerMainUI* ChangeOrnamentPanel::MainScreen() const
{
    const UIManager* ui = UIManager::Instance();
    return ui != nullptr ? dynamic_cast<CheerMainUI*>(ui->GetSceneMainUI()) : nullptr;
}

// Moves the view to the watch view of the given type, over FRAMING_SECONDS. It does not wait for
// the move, so slides started after it run alongside.
void ChangeOrnamentPanel::Frame(bool isClothing)
{
    if (OrnamentManager* ornaments = OrnamentManager::Instance())
    {
        ornaments->MoveForView(ornaments->GetWatchViewID(isClothing), FRAMING_SECONDS);
    }
}

// --- Slides ---

orbis::Sequence ChangeOrnamentPanel::SlideTypeSelect_Seq(bool show)
{
    // The root has to be active before the parts slide in, or nothing would be seen moving.
    if (show)
    {
        SetShown(TypeSelectRoot, true);
    }
    orbis::Sequence sequence = orbis::Sequence::Create();
    sequence.SetTarget(*this);
    // Shared by the three calls below, so that whichever part exists first opens the sequence and
    // the others run beside it.
    bool first = true;
    orbis::RectTransform* close =
        CloseButton ? dynamic_cast<orbis::RectTransform*>(&CloseButton->GetTransform()) : nullptr;
    AddSlide(sequence, first, close, ClosePos(show));
    AddSlide(sequence, first, TypeSelectRightSide.Get(), RightSidePos(show));
    AddSlide(sequence, first, TypeSelectBottomSide.Get(), BottomSidePos(show));
    if (!show)
    {
        // Hiding switches the root off when the slide completes; doing it at once would make the
        // parts vanish instead of leaving. The callback holds the root alone, so it does not
        // depend on the panel still being there.
        const orbis::Ref<orbis::SceneObject> root = TypeSelectRoot;
        sequence.OnComplete([root] {
            if (orbis::SceneObject* r = root.Get())
            {
                r->SetActive(false);
            }
        });
    }
    return sequence;
}

// Moves just the column of slot buttons. The close button and the type tabs stay in place, which
// suits a change of type inside the slot view.
orbis::Sequence ChangeOrnamentPanel::SlideRightSide_Seq(bool show)
{
    orbis::Sequence sequence = orbis::Sequence::Create();
    sequence.SetTarget(*this);
    bool first = true;
    AddSlide(sequence, first, TypeSelectRightSide.Get(), RightSidePos(show));
    return sequence;
}

// Slides the option row and the currency bar together. As in the slot view, the root goes on
// before a slide in and off after a slide out.
orbis::Sequence ChangeOrnamentPanel::SlideItemSelect_Seq(bool show)
{
    if (show)
    {
        SetShown(ItemSelectRoot, true);
    }
    orbis::Sequence sequence = orbis::Sequence::Create();
    sequence.SetTarget(*this);
    bool first = true;
    AddSlide(sequence, first, ItemScrollRect.Get(), ScrollRectPos(show));
    if (vorta::CurrencyCount* bar = CurrencyCount.Get())
    {
        orbis::Sequence barSlide = bar->SetToShowOrHide_Seq(show);
        // True here when the row is missing: the bar's sequence is then the first and is appended,
        // not joined.
        if (first)
        {
            sequence.Append(barSlide);
            first = false;
        }
        else
        {
            sequence.Join(barSlide);
        }
    }
    if (!show)
    {
        const orbis::Ref<orbis::SceneObject> root = ItemSelectRoot;
        sequence.OnComplete([root] {
            if (orbis::SceneObject* r = root.Get())
            {
                r->SetActive(false);
            }
        });
    }
    return sequence;
}

// --- Showing and hiding ---

orbis::Routine ChangeOrnamentPanel::PerformShow_Co()
{
    // Free mode waits for the main screen's edges and then brings in the slot view. Story mode
    // deactivates the main screen and goes straight to the options of the slot named by the
    // current action.
    const orbis::Ref<ChangeOrnamentPanel> self(this);
    if (IsFromTaskAction)
    {
        if (CheerMainUI* main = MainScreen())
        {
            main->DeactiveUI();
        }
        OrnamentManager* ornaments = OrnamentManager::Instance();
        const std::shared_ptr<const DramaActionConfig> action = CurrentDramaAction();
        SlotData* slot = nullptr;
        std::vector<int> orders;
        // The parse fills in the slot and the option orders from the action's parameters; without
        // a manager, an action or a usable parse there is no slot to open.
        if (ornaments == nullptr || action == nullptr || !ornaments->ParseForOrnamentChoose(action->Params, slot, orders))
        {
            // Nothing to offer: the panel stays without views (the story checked the action before opening).
            orbis::Log::Error("ChangeOrnamentPanel: the current drama action offers no ornament choice");
            co_return;
        }
        co_await SetOnClickSlotButton_Co(slot, std::move(orders));
        co_return;
    }
    if (CheerMainUI* main = MainScreen())
    {
        orbis::Sequence edges = main->SetToShowOrHide_Seq(true);
        orbis::Until edgesOut = edges.Completion();
        co_await edgesOut;
        // The panel may have gone during the wait, so the reference is tested before a member is
        // touched. The same test follows the other waits in this class wherever members are used
        // afterwards.
        if (!self)
        {
            co_return;
        }
    }
    // Set to the opposite on purpose: the coroutine below flips it, so the panel opens on
    // clothing.
    m_IsClothingType = false;
    co_await SetOnChangeTypeSelectButton_Co(false);
}

orbis::Routine ChangeOrnamentPanel::PerformHide_Co()
{
    // Both modes return the view to the clothing framing, whichever type was on, and hand the
    // screen back to the main UI.
    const orbis::Ref<ChangeOrnamentPanel> self(this);
    if (IsFromTaskAction)
    {
        // Story mode leaves without slides. The roots are set directly and the main screen,
        // deactivated in PerformShow_Co, is activated again.
        SetShown(TypeSelectRoot, true);
        SetShown(ItemSelectRoot, false);
        Frame(true);
        if (CheerMainUI* main = MainScreen())
        {
            main->ActiveUI();
        }
        co_await orbis::NextFrame();
        co_return;
    }
    // Free mode undoes the opening in reverse: the slot view slides out first, and the main
    // screen's edges follow once it has gone.
    Frame(true);
    orbis::Sequence out = SlideTypeSelect_Seq(false);
    orbis::Until slidOut = out.Completion();
    co_await slidOut;
    if (!self)
    {
        co_return;
    }
    if (CheerMainUI* main = MainScreen())
    {
        orbis::Sequence edges = main->SetToShowOrHide_Seq(false);
        orbis::Until edgesBack = edges.Completion();
        co_await edgesBack;
    }
}

// --- Type selection ---

void ChangeOrnamentPanel::RefreshTypeButtons()
{
    // Swaps the picture on the tab's own image; a tab without a button or an image is skipped.
    const auto setSprite = [](const orbis::Ref<ReactiveButton>& button, const std::shared_ptr<orbis::Sprite>& sprite) {
        if (ReactiveButton* target = button.Get())
        {
            if (auto* image = target->GetComponent<orbis::UIImage>())
            {
                image->SetSprite(sprite);
            }
        }
    };
    setSprite(ClothingTypeSelectButton, m_IsClothingType ? ClothingButton_On : ClothingButton_Off);
    setSprite(MakeupTypeSelectButton, m_IsClothingType ? MakeupButton_Off : MakeupButton_On);
    // A type none of whose slots a quest has chosen yet has nothing to offer: its tab waits until one has.
    const OrnamentManager* ornaments = OrnamentManager::Instance();
    for (const bool clothing : {true, false})
    {
        const bool hasSlots = ornaments != nullptr && !ornaments->GetEquippedSlotsInTask(clothing).empty();
        // The current type's tab stays even without slots, so the tab that is on does not
        // disappear. With clothing on and no makeup slot chosen, clothing shows and makeup is
        // hidden.
        SetShown(clothing ? ClothingTypeSelectButton : MakeupTypeSelectButton, hasSlots || m_IsClothingType == clothing);
    }
}

void ChangeOrnamentPanel::RebuildSlotButtons()
{
    // Matches the pooled buttons to the slots of the current type. With 3 buttons and 5 slots, two
    // are cloned; a later type with 2 slots reuses the first two and hides the other three.
    OrnamentManager* ornaments = OrnamentManager::Instance();
    const std::vector<SlotData*> slots =
        ornaments != nullptr ? ornaments->GetEquippedSlotsInTask(m_IsClothingType) : std::vector<SlotData*>{};
    const orbis::Ref<ChangeOrnamentPanel> self(this);
    std::size_t index = 0;
    for (SlotData* slot : slots)
    {
        // The index has reached the end of the pool, so one more button is cloned into the column.
        if (index == m_SlotButtons.size())
        {
            ReactiveButton* templ = SlotButtonTemplete.Get();
            orbis::RectTransform* column = TypeSelectRightSide.Get();
            orbis::SceneObject* copy =
                templ != nullptr && column != nullptr ? orbis::Prefab::Clone(templ->GetSceneObject(), column) : nullptr;
            ReactiveButton* button = copy != nullptr ? copy->GetComponent<ReactiveButton>() : nullptr;
            if (button == nullptr)
            {
                orbis::Log::Error("ChangeOrnamentPanel: no slot button template to make the button of " + slot->SlotID());
                // Stops the loop: without a template or a column the remaining slots would fail in
                // the same way. Buttons made so far stay usable.
                break;
            }
            m_SlotButtons.emplace_back(button);
        }
        ReactiveButton* button = m_SlotButtons[index].Get();
        ++index;
        // The index has already moved on, so a pooled button that no longer exists costs its slot
        // a button but does not shift the ones after it.
        if (button == nullptr)
        {
            continue;
        }
        orbis::SceneObject& object = button->GetSceneObject();
        object.SetName(slot->SlotID());
        // The slot's picture sits on the button's "Icon" image (the plate itself when it has none).
        orbis::SceneObject* iconObject = object.Find("Icon");
        orbis::UIImage* icon = iconObject != nullptr ? iconObject->GetComponent<orbis::UIImage>()
                                                     : object.GetComponent<orbis::UIImage>();
        if (icon != nullptr && ornaments != nullptr)
        {
            icon->SetSprite(ornaments->GetIconSprite(slot->Config.SlotMarkIcon));
        }
        // The handler keeps the ID and looks the slot up when clicked, so it does not hold a slot
        // pointer for as long as the button lives.
        const std::string slotID = slot->SlotID();
        button->SetClick(
            [self, slotID] {
                UIManager* ui = UIManager::Instance();
                if (ui == nullptr || !self)
                {
                    return;
                }
                ui->StartUICoroutine(
                    [self, slotID] {
                        OrnamentManager* manager = OrnamentManager::Instance();
                        SlotData* target = manager != nullptr ? manager->GetSlotData(slotID) : nullptr;
                        // The empty list is fine here: in free mode the option view builds the
                        // orders from the slot itself.
                        return self && target != nullptr ? self->SetOnClickSlotButton_Co(target, {}) : orbis::Routine();
                    },
                    true);
            },
            orbis::Ref<orbis::Transform>(&button->GetTransform()));
        // Needed for reused buttons too, since an earlier type with fewer slots may have hidden
        // this one.
        object.SetActive(true);
    }
    for (; index < m_SlotButtons.size(); ++index)
    {
        SetShown(m_SlotButtons[index], false);
    }
    // A type without chosen slots shows no empty column.
    SetShown(TypeSelectRightSide, !slots.empty());
}

// Flips the type, then shows the slots of the new one. With isBySlotMark the slot view is already
// up, so the column alone goes out and comes back; otherwise the whole view slides in. Callers
// wanting a particular type must set m_IsClothingType to the other one first.
orbis::Routine ChangeOrnamentPanel::SetOnChangeTypeSelectButton_Co(bool isBySlotMark)
{
    const orbis::Ref<ChangeOrnamentPanel> self(this);
    // 1. The other type, and its framing.
    m_IsClothingType = !m_IsClothingType;
    Frame(m_IsClothingType);
    // The column leaves before it is rebuilt, so the buttons are not seen changing.
    if (isBySlotMark)
    {
        orbis::Sequence out = SlideRightSide_Seq(false);
        orbis::Until slidOut = out.Completion();
        co_await slidOut;
        if (!self)
        {
            co_return;
        }
    }
    // 2 and 3. The type buttons and the column of the type's slots.
    RefreshTypeButtons();
    RebuildSlotButtons();
    // 4. Back in.
    if (isBySlotMark)
    {
        orbis::Sequence in = SlideRightSide_Seq(true);
        orbis::Until slidIn = in.Completion();
        co_await slidIn;
        co_return;
    }
    co_await ShowTypeSelect_Co();
}

// Brings the slot view back as it stands, without flipping the type or rebuilding the buttons.
// After a confirmed option that is enough, because the type has not changed.
orbis::Routine ChangeOrnamentPanel::ShowTypeSelect_Co()
{
    orbis::Sequence in = SlideTypeSelect_Seq(true);
    orbis::Until slidIn = in.Completion();
    co_await slidIn;
}

// --- Option selection ---

std::vector<int> ChangeOrnamentPanel::WardrobeOrders(std::vector<int> orders)
{
    // Sorting comes first because std::unique drops just neighbouring duplicates: 3, 1, 3, 2
    // becomes 1, 2, 3, 3 and then 1, 2, 3. The cut below therefore keeps the lowest orders.
    std::sort(orders.begin(), orders.end());
    orders.erase(std::unique(orders.begin(), orders.end()), orders.end());
    if (orders.size() > static_cast<std::size_t>(MAX_FREE_OPTION_CELLS))
    {
        orders.resize(MAX_FREE_OPTION_CELLS);
    }
    return orders;
}

// Sizes the row for the given number of cells and scrolls it to shownCell, a zero-based position
// in the row. The cell size comes from the first pooled cell, so this has to run after the cells
// are made; without one the row is left alone.
void ChangeOrnamentPanel::FitItemContent(std::size_t cells, std::size_t shownCell)
{
    orbis::RectTransform* content = ItemContentRoot.Get();
    OrnamentItem* first = m_OrnamentItems.empty() ? nullptr : m_OrnamentItems.front().Get();
    orbis::RectTransform* cell = first != nullptr ? first->GetSceneObject().GetComponent<orbis::RectTransform>() : nullptr;
    if (content == nullptr || cell == nullptr)
    {
        return;
    }
    // The designed width is read once, before the first resize. Read later, it would be the width
    // set below, and a row widened for one slot could not shrink for the next.
    if (m_ItemContentWidth <= 0.0f)
    {
        m_ItemContentWidth = content->GetSizeDelta().x;
    }
    const auto* layout = content->GetSceneObject().GetComponent<orbis::HorizontalLayoutGroup>();
    const float spacing = layout != nullptr ? layout->Spacing : 0.0f;
    const float padding = layout != nullptr ? layout->Padding.Horizontal() : 0.0f;
    const float count = static_cast<float>(cells);
    // Wider than the designed row when the cells need it, so that the list scrolls; a spacing at each end.
    const float needed = count * cell->GetSizeDelta().x + (count + 1.0f) * spacing + padding;
    content->SetSizeDelta({std::max(m_ItemContentWidth, needed), content->GetSizeDelta().y});
    orbis::RectTransform* list = ItemScrollRect.Get();
    orbis::ScrollRect* scroll = list != nullptr ? list->GetSceneObject().GetComponent<orbis::ScrollRect>() : nullptr;
    orbis::RectTransform* viewport = scroll != nullptr ? scroll->Viewport.Get() : nullptr;
    if (scroll == nullptr || viewport == nullptr)
    {
        return;
    }
    // Scrolled so that the given cell sits in the middle of the window, as far as the row's ends allow.
    const float width = std::max(m_ItemContentWidth, needed);
    // How far the row can scroll. It is zero or negative when the row fits inside the window.
    const float travel = width - viewport->GetSizeDelta().x;
    const float cellWidth = cell->GetSizeDelta().x;
    // The middle of the cell from the row's left end. With cells 100 wide, spacing 10 and no
    // padding, cell 5 is centred at 10 + 5 * 110 + 50 = 610. Ten cells need 1110, so a window of
    // 500 leaves a travel of 610; the offset is 610 - 250 = 360 and the normalized position about
    // 0.59.
    const float centre = padding / 2.0f + spacing + static_cast<float>(shownCell) * (cellWidth + spacing) + cellWidth / 2.0f;
    // The upper bound is kept at zero or more because std::clamp needs its bounds in order, and
    // travel may be negative.
    const float offset = std::clamp(centre - viewport->GetSizeDelta().x / 2.0f, 0.0f, std::max(0.0f, travel));
    // Movement left over from an earlier scroll would carry the row away from the position set
    // next.
    scroll->StopMovement();
    scroll->SetHorizontalNormalizedPosition(travel > 0.0f ? offset / travel : 0.0f);
}

// Cells in use, in row order. Spare cells left from a slot with more options are inactive and must
// not take part in a selection.
std::vector<OrnamentItem*> ChangeOrnamentPanel::GetShownItems() const
{
    std::vector<OrnamentItem*> shown;
    for (const auto& ref : m_OrnamentItems)
    {
        if (OrnamentItem* item = ref.Get(); item != nullptr && item->GetSceneObject().IsActiveSelf())
        {
            shown.push_back(item);
        }
    }
    return shown;
}

// Looks the slot up by the ID remembered when its options were opened; null before a slot has been
// opened or without a manager.
SlotData* ChangeOrnamentPanel::GetShownSlot() const
{
    const OrnamentManager* ornaments = OrnamentManager::Instance();
    return ornaments != nullptr && !m_ShownSlotID.empty() ? ornaments->GetSlotData(m_ShownSlotID) : nullptr;
}

// The selected cell among those in use, or null when nothing is picked. Cells are filled in
// ascending order, so with several selected the lowest order would win.
OrnamentItem* ChangeOrnamentPanel::FirstSelectedItem() const
{
    for (OrnamentItem* item : GetShownItems())
    {
        if (item->IsSelected())
        {
            return item;
        }
    }
    return nullptr;
}

// Opens the option view for a slot. The orders matter in story mode alone; free mode replaces them
// with the slot's own. The slot view is out before cells are filled, and the cells are filled
// before the row is measured and slid in.
orbis::Routine ChangeOrnamentPanel::SetOnClickSlotButton_Co(SlotData* slotData, std::vector<int> orders)
{
    const orbis::Ref<ChangeOrnamentPanel> self(this);
    if (slotData == nullptr)
    {
        co_return;
    }
    // The ID is kept across the slide, and the slot is fetched again by it afterwards, so the
    // pointer passed in is not used once time has passed.
    const std::string slotID = slotData->SlotID();
    m_ShownSlotID = slotID;
    // 1. The slot view goes.
    {
        orbis::Sequence out = SlideTypeSelect_Seq(false);
        orbis::Until slidOut = out.Completion();
        co_await slidOut;
    }
    OrnamentManager* ornaments = OrnamentManager::Instance();
    SlotData* slot = ornaments != nullptr ? ornaments->GetSlotData(slotID) : nullptr;
    if (!self || slot == nullptr)
    {
        co_return;
    }
    // 2. The framing of the slot's kind.
    if (slot->SlotMark == SlotMark::Makeup)
    {
        Frame(false);
    }
    else if (slot->SlotMark == SlotMark::Clothing)
    {
        Frame(true);
    }
    // 3. The option view.
    SetShown(TypeSelectRoot, false);
    SetShown(ItemSelectRoot, true);
    if (vorta::CurrencyCount* bar = CurrencyCount.Get())
    {
        bar->SetFromPlayerData();
    }
    // 4. The options, lowest first: a story choice's three, or the slot's wardrobe.
    if (!IsFromTaskAction)
    {
        // Whatever was passed in is dropped, and each order the slot has ornaments for is offered,
        // up to the wardrobe limit.
        orders.clear();
        for (const auto& [order, pieces] : slot->Ornaments)
        {
            orders.push_back(order);
        }
        orders = WardrobeOrders(std::move(orders));
    }
    std::sort(orders.begin(), orders.end());
    // Each mode has its own limit. Orders beyond it get no cell and, being sorted last, are the
    // highest ones.
    const std::size_t cells = std::min<std::size_t>(orders.size(), IsFromTaskAction ? MAX_OPTION_CELLS : MAX_FREE_OPTION_CELLS);
    for (std::size_t i = 0; i < cells; ++i)
    {
        // Cells are reused from slot to slot, and a new one is cloned when the pool is too short.
        // The position in the pool is the position in the row.
        if (i == m_OrnamentItems.size())
        {
            OrnamentItem* templ = OrnamentItemTemplete.Get();
            orbis::RectTransform* content = ItemContentRoot.Get();
            orbis::SceneObject* copy =
                templ != nullptr && content != nullptr ? orbis::Prefab::Clone(templ->GetSceneObject(), content) : nullptr;
            OrnamentItem* item = copy != nullptr ? copy->GetComponent<OrnamentItem>() : nullptr;
            if (item == nullptr)
            {
                orbis::Log::Error("ChangeOrnamentPanel: no option cell template to show the options of " + slotID);
                break;
            }
            copy->SetName("OrnamentItem" + std::to_string(i));
            m_OrnamentItems.emplace_back(item);
        }
        if (OrnamentItem* item = m_OrnamentItems[i].Get())
        {
            const int order = orders[i];
            // The cell reports its own order when picked. It is captured by value because the list
            // of orders is gone by the time of the click.
            item->SetData(*slot, order, [self, order] {
                if (self)
                {
                    self->OnItemSelected(order);
                }
            });
        }
    }
    // Cells beyond this slot's count still carry an earlier slot's data, so they are hidden.
    for (std::size_t i = cells; i < m_OrnamentItems.size(); ++i)
    {
        SetShown(m_OrnamentItems[i], false);
    }
    // The worn option's cell in view (the row scrolls when the slot has more options than fit).
    const auto worn = std::find(orders.begin(), orders.begin() + static_cast<std::ptrdiff_t>(cells), slot->CurrentSelect);
    // When the worn option is not among the cells shown, the row starts at its first cell.
    FitItemContent(cells, worn == orders.begin() + static_cast<std::ptrdiff_t>(cells) ? 0 : static_cast<std::size_t>(worn - orders.begin()));
    // 5. Cancel: free mode only; it puts the worn option back and returns to the slot's type.
    if (ReactiveButton* cancel = CancelButton.Get())
    {
        cancel->GetSceneObject().SetActive(!IsFromTaskAction);
        if (!IsFromTaskAction)
        {
            // The type follows the slot, so that Cancel_Co can bring back the slot view the slot
            // belongs to.
            m_IsClothingType = slot->SlotMark == SlotMark::Clothing;
            cancel->SetClick(
                [self, slotID] {
                    if (UIManager* ui = UIManager::Instance(); ui != nullptr && self)
                    {
                        ui->StartUICoroutine([self, slotID] { return self ? self->Cancel_Co(slotID) : orbis::Routine(); },
                                             true);
                    }
                },
                orbis::Ref<orbis::Transform>(&cancel->GetTransform()));
        }
    }
    // 6. Get: hidden until an option is picked.
    if (ReactiveButton* get = GetButton.Get())
    {
        // A pooled view may still show the button from the last pick; OnItemSelected turns it on
        // again.
        get->GetSceneObject().SetActive(false);
        get->SetClick(
            [self] {
                if (UIManager* ui = UIManager::Instance(); ui != nullptr && self)
                {
                    ui->StartUICoroutine([self] { return self ? self->OnClickGetButton_Co() : orbis::Routine(); }, true);
                }
            },
            orbis::Ref<orbis::Transform>(&get->GetTransform()));
    }
    // 7. In.
    if (IsFromTaskAction)
    {
        // Story mode puts the bar and the row in place directly and ends without a slide.
        if (vorta::CurrencyCount* bar = CurrencyCount.Get())
        {
            bar->SetToShowOrHidePos(true);
        }
        SetPos(ItemScrollRect, ScrollRectPos(true));
        co_return;
    }
    orbis::Sequence in = SlideItemSelect_Seq(true);
    orbis::Until slidIn = in.Completion();
    co_await slidIn;
}

// Tells each cell in use which order is picked, so that one selection replaces another, and notes
// whether the picked one is locked. The lock mark then appears on the Get button, which itself
// shows for locked options too.
void ChangeOrnamentPanel::OnItemSelected(int ornamentOrder)
{
    bool locked = false;
    for (OrnamentItem* item : GetShownItems())
    {
        item->CheckAndSetSelect(ornamentOrder);
        if (item->OrnamentOrder == ornamentOrder)
        {
            locked = item->IsLock();
        }
    }
    SetShown(GetButton, true);
    SetShown(GetButtonLock, locked);
}

orbis::Routine ChangeOrnamentPanel::OnClickGetButton_Co()
{
    // An option that is not locked is confirmed at once. A locked one opens the unlock panel, and
    // the confirmation waits in the callback handed to it.
    OrnamentItem* item = FirstSelectedItem();
    if (item == nullptr)
    {
        co_return;
    }
    if (!item->IsLock())
    {
        OnConfirmOrnamentChange(*item);
        co_return;
    }
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr)
    {
        co_return;
    }
    const orbis::Ref<ChangeOrnamentPanel> self(this);
    const orbis::Ref<OrnamentItem> cell(item);
    ui->SetAndShowUnlockOrnamentPanel(false, cell, [self, cell] {
        // The callback may come much later, so both the panel and the cell are tested before use.
        if (self && cell)
        {
            self->OnConfirmOrnamentChange(*cell.Get());
        }
    });
    co_await orbis::NextFrame();
}

// Applies a picked option. Story mode confirms at once, records the choice in the running quest
// and closes the panel. Free mode hands over to FreeConfirm_Co, which slides the options away
// first and then returns to the slot view.
void ChangeOrnamentPanel::OnConfirmOrnamentChange(OrnamentItem& item)
{
    OrnamentManager* ornaments = OrnamentManager::Instance();
    SlotData* slot = item.GetSlotData();
    if (ornaments == nullptr || slot == nullptr)
    {
        return;
    }
    const int order = item.OrnamentOrder;
    const orbis::Ref<ChangeOrnamentPanel> self(this);
    if (IsFromTaskAction)
    {
        SetShown(ItemSelectRoot, false);
        // The callback runs after this method has returned, so it carries the ID and the order
        // rather than the slot or the cell.
        const std::string slotID = slot->SlotID();
        ornaments->SetOrnament_Confirm(*slot, order, [self, slotID, order] {
            DramaDataManager* story = DramaDataManager::Instance();
            if (story != nullptr && story->CurrentChapter != nullptr)
            {
                // The choice is recorded before the story is asked to continue, so the next step
                // can already find it.
                story->CurrentChapter->ExecutingQuest.SetEquippedSlot(slotID, order);
            }
            if (OrnamentManager* manager = OrnamentManager::Instance())
            {
                manager->MoveForView(manager->GetWatchViewID(true), FRAMING_SECONDS);
            }
            if (UIManager* ui = UIManager::Instance(); ui != nullptr && self)
            {
                // The story's next step starts once the panel has gone: the hide's opening of the click
                // gate then comes before that step, never in the middle of it.
                ui->StartUICoroutine([self] { return self ? self->HideAndContinueStory_Co() : orbis::Routine(); },
                                     false);
                return;
            }
            // Reached without a UI manager or when the panel has gone: there is nothing left to
            // hide, and the story must still move on.
            ContinueStory();
        });
        return;
    }
    if (UIManager* ui = UIManager::Instance())
    {
        const orbis::Ref<OrnamentItem> cell(&item);
        ui->StartUICoroutine([self, cell] { return self ? self->FreeConfirm_Co(cell) : orbis::Routine(); }, false);
    }
}

orbis::Routine ChangeOrnamentPanel::HideAndContinueStory_Co()
{
    // Waits for the whole hide, which in story mode activates the main screen again, and then
    // starts the story's next step.
    const orbis::Ref<ChangeOrnamentPanel> self(this);
    co_await HideUI_Co();
    if (self)
    {
        ContinueStory();
    }
}

// Leaves the option view in free mode. An unlocked preview that differs from the worn option is
// confirmed instead of dropped; otherwise the worn option is put back and the slot view returns.
// The ID is taken by value, so the coroutine owns it across its waits.
orbis::Routine ChangeOrnamentPanel::Cancel_Co(std::string slotID)
{
    const orbis::Ref<ChangeOrnamentPanel> self(this);
    OrnamentManager* ornaments = OrnamentManager::Instance();
    SlotData* slot = ornaments != nullptr ? ornaments->GetSlotData(slotID) : nullptr;
    if (slot == nullptr)
    {
        co_return;
    }
    // Back with a preview she does not wear yet: an option of hers is worn, as "Wear it" would; a locked one
    // goes, with a word on why.
    if (OrnamentItem* preview = FirstSelectedItem(); preview != nullptr && preview->OrnamentOrder != slot->CurrentSelect)
    {
        if (!preview->IsLock())
        {
            // FreeConfirm_Co slides the options out and brings the slot view back, so nothing
            // below may run as well.
            OnConfirmOrnamentChange(*preview);
            co_return;
        }
        const LocalizationManager* texts = LocalizationManager::Instance();
        if (UIManager* ui = UIManager::Instance(); ui != nullptr && texts != nullptr)
        {
            ui->PopMessage(texts->GetText(PREVIEW_LOCKED_KEY));
        }
    }
    // The worn option again, without effect.
    auto restored = std::make_shared<bool>(false);
    ornaments->SetOrnament_Cancel(*slot, [restored] { *restored = true; });
    {
        const orbis::Ref<OrnamentManager> manager(ornaments);
        // Waiting for the flag alone could last for ever if the callback did not come. The wait
        // also ends when the manager is gone or no longer changing an ornament.
        orbis::Until done([restored, manager] { return *restored || !manager || !manager->IsOrnamentChanging(); });
        co_await done;
    }
    if (!self)
    {
        co_return;
    }
    orbis::Sequence out = SlideItemSelect_Seq(false);
    orbis::Until slidOut = out.Completion();
    co_await slidOut;
    if (!self)
    {
        co_return;
    }
    // The slot view of the slot's own type (the switch turns the type back).
    m_IsClothingType = !m_IsClothingType;
    co_await SetOnChangeTypeSelectButton_Co(false);
}

// Slides the options out, applies the picked one, stores the equipped slots in the player's data
// and brings the slot view back. The cell is held by reference, as it has to be read after the
// slide.
orbis::Routine ChangeOrnamentPanel::FreeConfirm_Co(orbis::Ref<OrnamentItem> item)
{
    const orbis::Ref<ChangeOrnamentPanel> self(this);
    orbis::Sequence out = SlideItemSelect_Seq(false);
    orbis::Until slidOut = out.Completion();
    co_await slidOut;
    // Fetched after the wait, not before: the manager, the cell or its slot may have gone during
    // the slide, and then nothing is applied.
    OrnamentManager* ornaments = OrnamentManager::Instance();
    OrnamentItem* cell = item.Get();
    SlotData* slot = cell != nullptr ? cell->GetSlotData() : nullptr;
    if (!self || ornaments == nullptr || slot == nullptr)
    {
        co_return;
    }
    auto confirmed = std::make_shared<bool>(false);
    ornaments->SetOrnament_Confirm(*slot, cell->OrnamentOrder, [confirmed] {
        *confirmed = true;
        // Runs once the change is confirmed. It works on a copy of the saved slots: the manager
        // gets the copy first, then it goes to the player's data.
        OrnamentManager* manager = OrnamentManager::Instance();
        PlayerDataManager* player = PlayerDataManager::Instance();
        if (manager != nullptr && player != nullptr)
        {
            orbis::OrderedMap<int> equipped = player->GetOrnamentSavaData().EquippedSlots;
            manager->SetEquippedSlotsTo(equipped);
            player->SetOrnamentSaveData_EquippedSlot(equipped);
        }
    });
    {
        const orbis::Ref<OrnamentManager> manager(ornaments);
        // Ends on the callback, or when the manager is gone or idle, as in Cancel_Co, so the panel
        // is not left without a view.
        orbis::Until done([confirmed, manager] { return *confirmed || !manager || !manager->IsOrnamentChanging(); });
        co_await done;
    }
    if (!self)
    {
        co_return;
    }
    co_await ShowTypeSelect_Co();
}

} // namespace vorta
