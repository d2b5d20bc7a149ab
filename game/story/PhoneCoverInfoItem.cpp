/*
 * Fills one lock-screen notification with a contact's head, name and message. SetData_Co shows the
 * item, waits for the head picture, then sets the localised texts. The message is first laid out
 * whole, and the resulting character counts tell CutToFit how much of it to keep.
 */
#include "game/story/PhoneCoverInfoItem.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/config/LocalizationManager.h"
#include "game/res/ResourceManager.h"

namespace vorta
{

namespace
{
std::string Localized(const std::string& key)
{
    auto* localization = LocalizationManager::Instance();
    return localization != nullptr ? localization->GetText(key) : key;
}
} // namespace

void PhoneCoverInfoItem::ReadFields(orbis::FieldReader& fields)
{
    fields.ReadRef("ItemTrans", ItemTrans);
    fields.ReadRef("TargetHead", TargetHead);
    fields.ReadRef("TargetName", TargetName);
    fields.ReadRef("TargetState", TargetState);
    fields.ReadRef("Content", Content);
}

// Counts are in characters, so the text is cut as code points and a multi-byte character is never
// split. With 20 characters and 12 visible, 9 are kept and "..." fills the other three places;
// with 2 visible nothing is kept and only "..." remains.
std::string PhoneCoverInfoItem::CutToFit(const std::string& text, int characterCount, int visibleCount)
{
    if (visibleCount >= characterCount)
    {
        return text;
    }
    const std::u32string codePoints = orbis::Utf8::Decode(text);
    const int keep = std::clamp(visibleCount - ELLIPSIS_LENGTH, 0, static_cast<int>(codePoints.size()));
    return orbis::Utf8::Encode(codePoints.substr(0, static_cast<std::size_t>(keep))) + ELLIPSIS;
}

orbis::Routine PhoneCoverInfoItem::SetData_Co(TalkConfig talk)
{
    const orbis::Ref<PhoneCoverInfoItem> self(this);
    GetSceneObject().SetActive(true);
    if (auto* resources = ResourceManager::Instance())
    {
        co_await resources->LaodTalkerImageOrHead(true, talk.RoleImage, TargetHead);
    }
    // The item can be destroyed while the picture loads, so no member is touched before this
    // check.
    if (!self)
    {
        co_return;
    }
    if (auto* name = TargetName.Get())
    {
        name->SetText(Localized(talk.RoleID));
    }
    if (auto* content = Content.Get())
    {
        const std::string message = Localized(talk.Content);
        content->SetText(message);
        const orbis::TextLayoutResult& layout = content->GetLayout();
        content->SetText(CutToFit(message, layout.CharacterCount, layout.VisibleCharacterCount));
    }
}

} // namespace vorta
