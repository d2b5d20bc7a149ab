/*
 * Plays one talk line at a time on a phone mock-up that shows either a lock screen or a messenger.
 * PerformTalk_Co is the hub: it takes the current line, sets the background, switches on the
 * line's BoardForm and then either moves on by itself or waits for a tap. Notifications and
 * bubbles are cloned from hidden templates and pile up in two lists until ResetUI empties them.
 * Coroutines may outlive the panel, so they hold a Ref to it and test that Ref after waiting. A
 * line counter tells a delayed tap hint whether its line is still the one on screen.
 */
#include "game/story/PhoneChatPanel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/FieldReader.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/res/ResourceManager.h"
#include "game/story/DramaDataManager.h"
#include "game/story/PhoneChatItem.h"
#include "game/story/PhoneCoverInfoItem.h"
#include "game/ui/UIManager.h"
#include "game/ui/ReactiveButton.h"

namespace vorta
{

namespace
{
void SetActive(const orbis::Ref<orbis::SceneObject>& object, bool active)
{
    if (auto* o = object.Get())
    {
        o->SetActive(active);
    }
}

template <class C>
void SetActiveOf(const orbis::Ref<C>& component, bool active)
{
    if (auto* c = component.Get())
    {
        c->GetSceneObject().SetActive(active);
    }
}

// Each object is hidden before it is destroyed, so it stops showing at once whenever Destroy takes
// effect. Refs that no longer resolve are skipped, and the list ends up empty in either case.
template <class C>
void DestroyAll(std::vector<orbis::Ref<C>>& items)
{
    for (auto& item : items)
    {
        if (auto* i = item.Get())
        {
            i->GetSceneObject().SetActive(false);
            orbis::Destroy(i->GetSceneObject());
        }
    }
    items.clear();
}
} // namespace

// The strings are the keys of the prefab's fields and must match its spelling, "Templete" and
// "CoverData" included. Renaming a member here does not rename its key.
void PhoneChatPanel::ReadFields(orbis::FieldReader& fields)
{
    PanelBase::ReadFields(fields);
    fields.ReadRef("Background", Background);
    fields.ReadRef("PhoneChatItemTemplete", PhoneChatItemTemplete);
    fields.ReadRef("PhoneCoverInfoItemTemplete", PhoneCoverInfoItemTemplete);
    fields.ReadRef("CoverRoot", CoverRoot);
    fields.ReadRef("CoverBoard", CoverBoard);
    fields.ReadRef("CoverTime", CoverTime);
    fields.ReadRef("CoverData", CoverData);
    fields.ReadRef("CoverItemRoot", CoverItemRoot);
    fields.ReadRef("CoverBottomButton", CoverBottomButton);
    fields.ReadRef("CoverBottomButtonText", CoverBottomButtonText);
    fields.ReadRef("ChatRoot", ChatRoot);
    fields.ReadRef("ChatBoard", ChatBoard);
    fields.ReadRef("ChatTargetHead", ChatTargetHead);
    fields.ReadRef("ChatTargetName", ChatTargetName);
    fields.ReadRef("ChatTargetState", ChatTargetState);
    fields.ReadRef("ChatViewport", ChatViewport);
    fields.ReadRef("ChatItemRoot", ChatItemRoot);
    fields.ReadRef("ChatBottomButton", ChatBottomButton);
    fields.ReadRef("ChatBottomButtonText", ChatBottomButtonText);
    fields.ReadRef("ClickReactive", ClickReactive);
    fields.ReadRef("CoverTapHint", CoverTapHint);
}

void PhoneChatPanel::InitializeUI()
{
    PanelBase::InitializeUI();
    // The templates live in the panel itself, so they must be hidden or they would show as an
    // extra bubble and notification.
    SetActiveOf(PhoneChatItemTemplete, false);
    SetActiveOf(PhoneCoverInfoItemTemplete, false);
    const orbis::Ref<PhoneChatPanel> self(this);
    // One handler serves the tap area and both bottom buttons. It captures a Ref rather than a
    // bare this, so a click that arrives after the panel is gone does nothing.
    auto next = [self] {
        if (auto* panel = self.Get())
        {
            panel->OnClickToNextTalk();
        }
    };
    if (auto* tap = ClickReactive.Get())
    {
        tap->SetClick(next, {}, false);
    }
    for (const auto& button : {CoverBottomButton, ChatBottomButton})
    {
        if (auto* b = button.Get())
        {
            b->SetClick(next, orbis::Ref<orbis::Transform>(&b->GetTransform()), true);
        }
    }
}

// Returns the panel to a state where neither screen is up: IsCoverShown and IsChatShown are both
// false until a line of form 10 to 13 calls ShowCover.
void PhoneChatPanel::ResetUI()
{
    TalkPanelBase::ResetUI();
    HideTapHint();
    SetActiveOf(CoverBottomButton, false);
    SetActiveOf(ChatBottomButton, false);
    SetActive(CoverRoot, false);
    SetActive(ChatRoot, false);
    DestroyAll(m_ChatItems);
    DestroyAll(m_InfoItems);
    // With no contact known, AddChatItem_Co names no sender, so a role left from the previous
    // opening must not survive here.
    m_ChatTargetRole.clear();
    if (auto* content = ChatItemRoot.Get())
    {
        // Undoes the scrolling done by ScrollToNewest. Only y is reset; x keeps the value from the
        // layout.
        content->SetAnchoredPosition({content->GetAnchoredPosition().x, 0.0f});
    }
}

// Hiding also raises the line counter, which cancels any hint still waiting. That is why it runs
// at the start of each line and on reset, even when no hint is visible.
void PhoneChatPanel::HideTapHint()
{
    ++m_LineCount;
    SetActive(CoverTapHint, false);
}

// Called once a line has settled and is waiting for input. The wait runs as a separate UI
// coroutine, so PerformTalk_Co can finish without it.
void PhoneChatPanel::StartTapHint()
{
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr || !CoverTapHint || !IsCoverShown())
    {
        return;
    }
    const orbis::Ref<PhoneChatPanel> self(this);
    // The counter is copied now and compared after the wait. If it is 5 here and the next line
    // raises it to 6, the sleeping hint wakes with 5, sees 6 and shows nothing.
    const int line = m_LineCount;
    ui->StartUICoroutine(
        [self, line]() -> orbis::Routine {
            // The inner lambda captures nothing and takes its data as parameters, because a
            // coroutine copies its by-value parameters into its own frame but not the captures of
            // its lambda. With captures, it would read a closure that may be gone after the wait.
            return [](orbis::Ref<PhoneChatPanel> panel, int shownLine) -> orbis::Routine {
                co_await orbis::Seconds(TAP_HINT_SECONDS);
                PhoneChatPanel* p = panel.Get();
                // Everything is checked again after the delay, since the panel, the line or the
                // screen may have changed. An inactive tap area also stops the hint, as on a
                // bottom button line, where tapping elsewhere does nothing.
                if (p != nullptr && p->m_LineCount == shownLine && p->IsCoverShown() && p->ClickReactive &&
                    p->ClickReactive->GetSceneObject().IsActiveInHierarchy())
                {
                    if (auto* text = p->CoverTapHint->GetComponent<orbis::Text>())
                    {
                        text->SetText(Localized(TAP_HINT_KEY));
                    }
                    SetActive(p->CoverTapHint, true);
                }
            }(self, line);
        },
        false);
}

// Both roots are set together, so the lock screen and the messenger never show at the same time
// after this call.
void PhoneChatPanel::ShowCover(bool cover)
{
    SetActive(CoverRoot, cover);
    SetActive(ChatRoot, !cover);
}

bool PhoneChatPanel::IsCoverShown() const { return CoverRoot && CoverRoot->IsActiveSelf(); }

bool PhoneChatPanel::IsChatShown() const { return ChatRoot && ChatRoot->IsActiveSelf(); }

orbis::Routine PhoneChatPanel::AddInfoItem_Co(const TalkConfig& talk)
{
    PhoneCoverInfoItem* templ = PhoneCoverInfoItemTemplete.Get();
    orbis::RectTransform* root = CoverItemRoot.Get();
    if (templ == nullptr || root == nullptr)
    {
        co_return;
    }
    orbis::SceneObject* copy = orbis::Prefab::Clone(templ->GetSceneObject(), root);
    auto* item = copy != nullptr ? copy->GetComponent<PhoneCoverInfoItem>() : nullptr;
    if (item == nullptr)
    {
        co_return;
    }
    // The name uses the list size before the push, so items count from zero: "Info0", "Info1".
    copy->SetName("Info" + std::to_string(m_InfoItems.size()));
    const orbis::Ref<PhoneCoverInfoItem> ref(item);
    m_InfoItems.push_back(ref);
    co_await item->SetData_Co(talk);
    // The root is looked up again because the item was filled across a wait. The rebuild makes the
    // list take in the size of the new item immediately.
    if (auto* r = CoverItemRoot.Get())
    {
        orbis::LayoutRebuilder::ForceRebuildLayoutImmediate(*r);
    }
}

// Clones a bubble, fills it and scrolls to it. The talk is taken by reference across a wait, so
// the caller must keep it alive; PerformTalk_Co does so with its local shared_ptr. For example,
// with contact "A", a left message from "B" carries B's localised name, while one from "A" or any
// right message gets an empty sender.
orbis::Routine PhoneChatPanel::AddChatItem_Co(const TalkConfig& talk)
{
    PhoneChatItem* templ = PhoneChatItemTemplete.Get();
    orbis::RectTransform* root = ChatItemRoot.Get();
    if (templ == nullptr || root == nullptr)
    {
        co_return;
    }
    orbis::SceneObject* copy = orbis::Prefab::Clone(templ->GetSceneObject(), root);
    auto* item = copy != nullptr ? copy->GetComponent<PhoneChatItem>() : nullptr;
    if (item == nullptr)
    {
        co_return;
    }
    copy->SetName("Chat" + std::to_string(m_ChatItems.size()));
    const orbis::Ref<PhoneChatItem> ref(item);
    m_ChatItems.push_back(ref);
    // A left message from someone other than the chat's contact is a group chat's: it names its sender.
    const bool fromAnother = talk.IsLeft && !m_ChatTargetRole.empty() && talk.RoleID != m_ChatTargetRole;
    // Named before the co_await: the compiler destroys a temporary argument of a co_await expression twice.
    std::string sender = fromAnother ? Localized(talk.RoleID) : std::string();
    co_await item->SetData_Co(talk, std::move(sender));
    // A reset during the wait may have destroyed the bubble, so it is resolved again before it is
    // measured.
    if (auto* i = ref.Get())
    {
        ScrollToNewest(*i);
    }
}

void PhoneChatPanel::ScrollToNewest(PhoneChatItem& item)
{
    orbis::RectTransform* content = ChatItemRoot.Get();
    orbis::RectTransform* viewport = ChatViewport.Get();
    if (content == nullptr || viewport == nullptr)
    {
        return;
    }
    if (auto* itemRect = item.ItemTrans.Get())
    {
        // The item is as tall as the taller of its two sides plus the extra height. A left bubble
        // of 120 with a sender name of 30 against a right bubble of 50 gives 150 + 80 = 230.
        const float left =
            item.LeftBubbleBoard ? item.LeftBubbleBoard->GetSizeDelta().y + item.SenderNameHeight() : 0.0f;
        const float right = item.RightBubbleBoard ? item.RightBubbleBoard->GetSizeDelta().y : 0.0f;
        itemRect->SetSizeDelta({itemRect->GetSizeDelta().x, std::max(left, right) + CHAT_ITEM_EXTRA_HEIGHT});
    }
    // The content height read next is only current after this rebuild, because the item's size has
    // just changed.
    orbis::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    // With a view of 800, the usable height is 760. Content of 900 gives an excess of 140 and
    // moves by that much; content of 700 gives -60, which is clamped to 0.
    const float excess = content->GetSize().y - (viewport->GetSize().y - CHAT_VIEW_BOTTOM_MARGIN);
    // The list rests at its top until it outgrows the view; then the newest message sits at the bottom.
    content->SetAnchoredPosition({content->GetAnchoredPosition().x, std::max(excess, 0.0f)});
}

orbis::Routine PhoneChatPanel::PerformTalk_Co()
{
    const orbis::Ref<PhoneChatPanel> self(this);
    SetCurrentTalk();
    HideTapHint();
    // This local shared_ptr keeps the line alive through the waits below, even if m_CurrentTalk
    // moves on to another line.
    const std::shared_ptr<const TalkConfig> talk = m_CurrentTalk;
    if (!talk)
    {
        co_await orbis::NextFrame();
        co_return;
    }
    if (auto* background = Background.Get())
    {
        if (talk->SceneBackground.empty())
        {
            // A line without a background makes the image transparent but leaves its sprite in
            // place.
            background->SetColor(orbis::Color::Clear());
        }
        else
        {
            background->SetColor(orbis::Color::White());
            if (auto* resources = ResourceManager::Instance())
            {
                const orbis::Ref<orbis::UIImage> target = Background;
                // Named: g++ 12 destroys a callback built inside a co_await expression twice, and this one holds a
                // reference to the picture.
                ResourceManager::SpritesCallback onLoaded = [target](std::vector<std::shared_ptr<orbis::Sprite>> sprites) {
                    if (auto* image = target.Get(); image != nullptr && !sprites.empty())
                    {
                        image->SetSprite(sprites.front());
                    }
                };
                // The line waits here for its picture before any of its content appears.
                co_await resources->LoadImage_Co(talk->SceneBackground, false, std::move(onLoaded));
            }
            if (!self)
            {
                co_return;
            }
        }
    }
    // An earlier bottom button line may have switched the tap area off, so each line turns it on
    // again before its form decides.
    SetActiveOf(ClickReactive, true);
    bool advances = false;
    switch (talk->BoardForm)
    {
    case FORM_BOTTOM_BUTTON:
    {
        SetActiveOf(ClickReactive, false);
        const std::string label = Localized(talk->Options);
        if (IsCoverShown())
        {
            SetActiveOf(CoverBottomButton, true);
            if (auto* text = CoverBottomButtonText.Get())
            {
                text->SetText(label);
            }
        }
        if (IsChatShown())
        {
            SetActiveOf(ChatBottomButton, true);
            if (auto* text = ChatBottomButtonText.Get())
            {
                text->SetText(label);
            }
        }
        break;
    }
    case FORM_NARRATION:
        co_await ShowNarration_Co(talk->Content);
        advances = true;
        break;
    case FORM_COVER_TIME:
    {
        ShowCover(true);
        // The text is localised first and split afterwards, so one translation holds both parts.
        // "08:30|Monday" puts "08:30" in the time and "Monday" in the date; without a second part
        // the date is cleared.
        const std::vector<std::string> parts = DramaDataManager::SplitList(Localized(talk->Content));
        if (auto* time = CoverTime.Get())
        {
            time->SetText(parts[0]);
        }
        if (auto* date = CoverData.Get())
        {
            date->SetText(parts.size() > 1 ? parts[1] : std::string());
        }
        break;
    }
    case FORM_COVER_INFO:
        ShowCover(true);
        co_await AddInfoItem_Co(*talk);
        break;
    case FORM_CHAT_TARGET:
        ShowCover(false);
        // Later bubbles compare their role with this one to decide whether to name the sender.
        m_ChatTargetRole = talk->RoleID;
        if (auto* name = ChatTargetName.Get())
        {
            name->SetText(Localized(talk->RoleID));
        }
        if (auto* state = ChatTargetState.Get())
        {
            state->SetText(Localized(talk->Content));
        }
        if (auto* resources = ResourceManager::Instance())
        {
            co_await resources->LaodTalkerImageOrHead(true, talk->RoleImage, ChatTargetHead);
        }
        co_await orbis::EndOfFrame();
        advances = true;
        break;
    case FORM_CHAT_BUBBLE:
        ShowCover(false);
        co_await AddChatItem_Co(*talk);
        break;
    default:
        break;
    }
    // The forms above may have waited, so the panel is checked once more before its members are
    // used.
    if (!self)
    {
        co_return;
    }
    // Narration and the contact header take no tap. They leave here, before the overlay is hidden
    // and before a hint is scheduled.
    if (advances)
    {
        co_await CheckAndSetNextTalk_Co(std::nullopt);
        co_return;
    }
    co_await HideNarration_Co();
    if (self)
    {
        // The hint's delay starts only after the narration overlay has been taken down, not when
        // the line began.
        StartTapHint();
    }
}

} // namespace vorta
