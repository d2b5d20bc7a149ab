// One notification on the phone's lock screen: a contact's head, name and a message cut to its box.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/story/TalkConfig.h"

namespace orbis
{
class RectTransform;
class Text;
class UIImage;
} // namespace orbis

namespace vorta
{

// Created from the phone panel's template for each form-11 line. Prefab fields (paths): "ItemTrans",
// "TargetHead", "TargetName", "TargetState", "Content".
class PhoneCoverInfoItem final : public orbis::Component
{
public:
    // What ends a message that does not fit its box.
    static constexpr const char* ELLIPSIS = "...";
    static constexpr int ELLIPSIS_LENGTH = 3;

    orbis::Ref<orbis::RectTransform> ItemTrans;
    orbis::Ref<orbis::UIImage> TargetHead;
    orbis::Ref<orbis::Text> TargetName;
    orbis::Ref<orbis::Text> TargetState;
    orbis::Ref<orbis::Text> Content;

    // Fills the item from the line: head, contact name, message.
    orbis::Routine SetData_Co(TalkConfig talk);
    // The message as shown in a box that holds visibleCount of its characters: whole when it fits, else its
    // first (visibleCount - 3) characters and "...".
    static std::string CutToFit(const std::string& text, int characterCount, int visibleCount);

    void ReadFields(orbis::FieldReader& fields) override;
};

} // namespace vorta
