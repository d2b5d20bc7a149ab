/*
 * Shows one chat line on the left or the right side and sizes the speech bubble to its text.
 * SetData_Co first switches the two sides and the sender's name, then waits for the head image,
 * and only then sets the text and calls FitBubble. The m_SenderShown flag links the name to the
 * layout: it is set before the left bubble is placed, because SenderNameHeight reads it.
 */
#include "game/story/PhoneChatItem.h"

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/config/LocalizationManager.h"
#include "game/res/AudioManager.h"
#include "game/res/ResourceManager.h"

namespace vorta
{

void PhoneChatItem::ReadFields(orbis::FieldReader& fields)
{
    fields.ReadRef("ItemTrans", ItemTrans);
    fields.ReadRef("LeftHeadRoot", LeftHeadRoot);
    fields.ReadRef("LeftHead", LeftHead);
    fields.ReadRef("LeftBubbleBoard", LeftBubbleBoard);
    fields.ReadRef("LeftBubbleText", LeftBubbleText);
    fields.ReadRef("LeftSenderName", LeftSenderName);
    fields.ReadRef("RightHeadRoot", RightHeadRoot);
    fields.ReadRef("RightHead", RightHead);
    fields.ReadRef("RightBubbleBoard", RightBubbleBoard);
    fields.ReadRef("RightBubbleText", RightBubbleText);
}

void PhoneChatItem::FitBubble(orbis::Text& text, orbis::RectTransform& board)
{
    auto& rect = static_cast<orbis::RectTransform&>(text.GetTransform());
    // The text's one-line width decides: it wraps at the bubble's widest, else the bubble hugs one line.
    const float oneLine = text.GetPreferredWidth();
    const float widest =
        LocalizationManager::SelectedLanguage == "Chinese" ? BubbleText_CjkWidth : BubbleText_PreferredWidth;
    const float width = oneLine > widest ? widest : oneLine;
    rect.SetSizeDelta({width, rect.GetSizeDelta().y});
    // The height is measured after the width is set, because the number of wrapped lines depends
    // on that width.
    const float height = text.GetPreferredHeight();
    rect.SetSizeDelta({width, height});
    board.SetSizeDelta({width + 2.0f * BUBBLE_PADDING_X, height + 2.0f * BUBBLE_PADDING_Y});
}

orbis::Routine PhoneChatItem::SetData_Co(TalkConfig talk, std::string senderName)
{
    const orbis::Ref<PhoneChatItem> self(this);
    GetSceneObject().SetActive(true);
    const bool left = talk.IsLeft;
    // A name needs a left-side line, a non-empty sender and a label to show it in.
    m_SenderShown = left && !senderName.empty() && LeftSenderName;
    if (auto* name = LeftSenderName.Get())
    {
        name->SetText(m_SenderShown ? senderName : std::string());
        name->GetSceneObject().SetActive(m_SenderShown);
    }
    if (auto* board = LeftBubbleBoard.Get())
    {
        // The position is computed from the constant, not from the current one, so repeated calls
        // do not add up: -16 without a name, -60 with one.
        board->SetAnchoredPosition({board->GetAnchoredPosition().x, BUBBLE_TOP - SenderNameHeight()});
    }
    // Both sides are set for every line, so an item can change sides when it is filled again.
    if (auto* root = LeftHeadRoot.Get())
    {
        root->SetActive(left);
    }
    if (auto* root = RightHeadRoot.Get())
    {
        root->SetActive(!left);
    }
    if (auto* board = LeftBubbleBoard.Get())
    {
        board->GetSceneObject().SetActive(left);
    }
    if (auto* board = RightBubbleBoard.Get())
    {
        board->GetSceneObject().SetActive(!left);
    }
    if (auto* resources = ResourceManager::Instance())
    {
        co_await resources->LaodTalkerImageOrHead(true, talk.RoleImage, left ? LeftHead : RightHead);
    }
    // The item may have been destroyed while the image was loading, so its members are not read
    // before this test.
    if (!self)
    {
        co_return;
    }
    orbis::Text* text = (left ? LeftBubbleText : RightBubbleText).Get();
    orbis::RectTransform* board = (left ? LeftBubbleBoard : RightBubbleBoard).Get();
    if (text != nullptr)
    {
        auto* localization = LocalizationManager::Instance();
        // Without a localization manager the raw content is shown in place of the translation.
        text->SetText(localization != nullptr ? localization->GetText(talk.Content) : talk.Content);
        if (auto* audio = AudioManager::Instance())
        {
            audio->PlaySound(AudioDefine::PhoneStoryShow, false);
        }
        if (board != nullptr)
        {
            FitBubble(*text, *board);
        }
    }
    co_await orbis::EndOfFrame();
    if (auto* b = LeftBubbleBoard.Get())
    {
        orbis::LayoutRebuilder::ForceRebuildLayoutImmediate(*b);
    }
    co_await orbis::EndOfFrame();
    if (auto* b = RightBubbleBoard.Get())
    {
        orbis::LayoutRebuilder::ForceRebuildLayoutImmediate(*b);
    }
}

} // namespace vorta
