// The phone talk panel: a lock screen with time, date and notifications, and a messenger with chat bubbles.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/story/TalkPanelBase.h"

namespace orbis
{
class RectTransform;
class SceneObject;
class Text;
class UIImage;
} // namespace orbis

namespace vorta
{

class PhoneChatItem;
class PhoneCoverInfoItem;
class ReactiveButton;

// Opened by "Talk_PhoneChat". Forms: 0 a bottom button (labelled by Options) that advances, 1 narration,
// 10 the lock screen's time and date ("time|date"), 11 a notification, 12 the messenger's contact header
// (advances by itself), 13 a chat bubble; any other form only waits for a tap. The history lasts one
// opening. Prefab fields (paths): "Background", "PhoneChatItemTemplete", "PhoneCoverInfoItemTemplete",
// "CoverRoot", "CoverBoard", "CoverTime", "CoverData", "CoverItemRoot", "CoverBottomButton",
// "CoverBottomButtonText", "ChatRoot", "ChatBoard", "ChatTargetHead", "ChatTargetName", "ChatTargetState",
// "ChatViewport", "ChatItemRoot", "ChatBottomButton", "ChatBottomButtonText", "ClickReactive", plus
// PanelBase's.
class PhoneChatPanel final : public TalkPanelBase
{
public:
    static constexpr int FORM_BOTTOM_BUTTON = 0;
    static constexpr int FORM_NARRATION = 1;
    static constexpr int FORM_COVER_TIME = 10;
    static constexpr int FORM_COVER_INFO = 11;
    static constexpr int FORM_CHAT_TARGET = 12;
    static constexpr int FORM_CHAT_BUBBLE = 13;
    // Height a chat item adds below its bubble, and the room kept under the newest message.
    static constexpr float CHAT_ITEM_EXTRA_HEIGHT = 80.0f;
    static constexpr float CHAT_VIEW_BOTTOM_MARGIN = 40.0f;
    // Seconds the lock screen waits for a tap before it says to tap.
    static constexpr double TAP_HINT_SECONDS = 4.0;
    static constexpr const char* TAP_HINT_KEY = "Phone_TapHint";

    orbis::Ref<orbis::UIImage> Background;
    orbis::Ref<PhoneChatItem> PhoneChatItemTemplete;
    orbis::Ref<PhoneCoverInfoItem> PhoneCoverInfoItemTemplete;
    orbis::Ref<orbis::SceneObject> CoverRoot;
    orbis::Ref<orbis::RectTransform> CoverBoard;
    orbis::Ref<orbis::Text> CoverTime;
    orbis::Ref<orbis::Text> CoverData;
    orbis::Ref<orbis::RectTransform> CoverItemRoot;
    orbis::Ref<ReactiveButton> CoverBottomButton;
    orbis::Ref<orbis::Text> CoverBottomButtonText;
    orbis::Ref<orbis::SceneObject> ChatRoot;
    orbis::Ref<orbis::RectTransform> ChatBoard;
    orbis::Ref<orbis::UIImage> ChatTargetHead;
    orbis::Ref<orbis::Text> ChatTargetName;
    orbis::Ref<orbis::Text> ChatTargetState;
    orbis::Ref<orbis::RectTransform> ChatViewport;
    orbis::Ref<orbis::RectTransform> ChatItemRoot;
    orbis::Ref<ReactiveButton> ChatBottomButton;
    orbis::Ref<orbis::Text> ChatBottomButtonText;
    orbis::Ref<ReactiveButton> ClickReactive;
    // "Tap to continue" on the lock screen, shown when a line has waited a while for its tap.
    orbis::Ref<orbis::SceneObject> CoverTapHint;

    // Wires the tap area (silent) and the two bottom buttons (with the click sound).
    void InitializeUI() override;
    // The messages and notifications of this opening.
    const std::vector<orbis::Ref<PhoneChatItem>>& GetChatItems() const { return m_ChatItems; }
    const std::vector<orbis::Ref<PhoneCoverInfoItem>>& GetInfoItems() const { return m_InfoItems; }

    void ReadFields(orbis::FieldReader& fields) override;

protected:
    void ResetUI() override;
    orbis::Routine PerformTalk_Co() override;

private:
    void ShowCover(bool cover);
    // After TAP_HINT_SECONDS on the same line, the lock screen's tap hint comes up.
    void StartTapHint();
    void HideTapHint();
    bool IsCoverShown() const;
    bool IsChatShown() const;
    orbis::Routine AddChatItem_Co(const TalkConfig& talk);
    orbis::Routine AddInfoItem_Co(const TalkConfig& talk);
    // Keeps the newest message in view once the list is taller than the view.
    void ScrollToNewest(PhoneChatItem& item);

    std::vector<orbis::Ref<PhoneChatItem>> m_ChatItems;
    // The role of the chat's header (the contact, or the group); empty before one is shown.
    std::string m_ChatTargetRole;
    std::vector<orbis::Ref<PhoneCoverInfoItem>> m_InfoItems;
    // Counts the lines shown, so a hint waiting for a line that is gone stays away.
    int m_LineCount = 0;
};

} // namespace vorta
