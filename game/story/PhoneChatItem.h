// One message of the phone's messenger: a head and a speech bubble on the left or the right.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/story/TalkConfig.h"

namespace orbis
{
class RectTransform;
class SceneObject;
class Text;
class UIImage;
} // namespace orbis

namespace vorta
{

// Created from the phone panel's template for each form-13 line. The bubble grows around its text: one line
// as wide as the text, or wrapped at BubbleText_PreferredWidth and growing downwards. In a group chat a
// left bubble has its sender's name above it. Prefab fields (paths): "ItemTrans", "LeftHeadRoot", "LeftHead",
// "LeftBubbleBoard", "LeftBubbleText", "LeftSenderName", and the same (without the name) with "Right".
class PhoneChatItem final : public orbis::Component
{
public:
    // The widest a bubble's text runs before it wraps; Chinese runs wider (about fourteen characters, not
    // nine), with room left for the other side's head.
    static constexpr float BubbleText_PreferredWidth = 438.0f;
    static constexpr float BubbleText_CjkWidth = 640.0f;
    // Room around the text inside its bubble, each side.
    static constexpr float BUBBLE_PADDING_X = 36.0f;
    static constexpr float BUBBLE_PADDING_Y = 24.0f;
    // The left bubble's top without and with a sender's name above it.
    static constexpr float BUBBLE_TOP = -16.0f;
    static constexpr float SENDER_NAME_HEIGHT = 44.0f;

    orbis::Ref<orbis::RectTransform> ItemTrans;
    orbis::Ref<orbis::SceneObject> LeftHeadRoot;
    orbis::Ref<orbis::UIImage> LeftHead;
    orbis::Ref<orbis::RectTransform> LeftBubbleBoard;
    orbis::Ref<orbis::Text> LeftBubbleText;
    orbis::Ref<orbis::Text> LeftSenderName;
    orbis::Ref<orbis::SceneObject> RightHeadRoot;
    orbis::Ref<orbis::UIImage> RightHead;
    orbis::Ref<orbis::RectTransform> RightBubbleBoard;
    orbis::Ref<orbis::Text> RightBubbleText;

    // Shows the line on its side: the sender's head, the localised text in a bubble sized to it, and on the
    // left the sender's name when one is given (a group chat).
    orbis::Routine SetData_Co(TalkConfig talk, std::string senderName = {});
    // The room the sender's name takes above the bubble (0 without one).
    float SenderNameHeight() const { return m_SenderShown ? SENDER_NAME_HEIGHT : 0.0f; }

    void ReadFields(orbis::FieldReader& fields) override;

private:
    static void FitBubble(orbis::Text& text, orbis::RectTransform& board);

    bool m_SenderShown = false;
};

} // namespace vorta
