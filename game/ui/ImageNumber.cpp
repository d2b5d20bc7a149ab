/*
 * Draws a whole number as a row of digit pictures. SetNumber removes the old digits, has MakeDigit
 * copy the ImageElement template once per decimal digit under ImageRoot, and then rebuilds the
 * layout at once. The template itself is hidden after each drawing and serves only as the pattern.
 */
#include "game/ui/ImageNumber.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteResolver.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace vorta
{

void ImageNumber::ReadFields(orbis::FieldReader& fields)
{
    if (fields.Has("NumberSprites"))
    {
        std::vector<std::string> names;
        fields.Read("NumberSprites", names);
        // Reading the field again replaces the list. The order matters, as a picture's place in
        // the list is the digit it stands for.
        NumberSprites.clear();
        for (const std::string& name : names)
        {
            NumberSprites.push_back(orbis::SpriteResolver::Resolve(name));
        }
        if (NumberSprites.size() != DIGIT_COUNT)
        {
            orbis::Log::Error(fields.Context() + ": NumberSprites lists " + std::to_string(NumberSprites.size()) +
                              " pictures instead of ten; missing digits draw without a picture");
        }
    }
    fields.ReadRef("ImageElement", ImageElement);
    fields.ReadRef("ImageRoot", ImageRoot);
    fields.ReadRef("Layout", Layout);
    fields.ReadRef("LastSymbol", LastSymbol);
}

// The template and the root must both exist; SetNumber checks them before calling, and they are
// not tested again here.
orbis::SceneObject* ImageNumber::MakeDigit(int digit)
{
    orbis::UIImage* element = ImageElement.Get();
    orbis::RectTransform* root = ImageRoot.Get();
    orbis::SceneObject& object = orbis::SceneObject::Create(element->GetName(), root);
    auto& rect = object.AddComponent<orbis::RectTransform>();
    if (auto* templateRect = element->GetRectTransform())
    {
        // Anchors, pivot and size come from the template, while the position starts at zero.
        rect.SetPlacement(templateRect->GetAnchorMin(), templateRect->GetAnchorMax(), templateRect->GetPivot(), {},
                          templateRect->GetSizeDelta());
        rect.SetLocalScale(templateRect->GetLocalScale());
    }
    object.SetLayer(element->GetSceneObject().GetLayer());
    auto& image = object.AddComponent<orbis::UIImage>();
    image.SetColor(element->GetColor());
    image.RaycastTarget = element->RaycastTarget;
    image.PreserveAspect = element->PreserveAspect;
    image.SetGrey(element->IsGrey());
    const auto index = static_cast<std::size_t>(digit);
    // A digit beyond the end of the list gets no picture, so a short list never leads to a read
    // out of range.
    image.SetSprite(index < NumberSprites.size() ? NumberSprites[index] : nullptr);
    image.SetNativeSize();
    return &object;
}

void ImageNumber::SetNumber(long long number)
{
    const int clamped = static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
    // The same number again is not redrawn, which saves destroying and rebuilding the digits on
    // repeated refreshes.
    if (clamped == m_Number)
    {
        return;
    }
    // Stored before the template check, so a missing template is logged once for a repeated value,
    // not on each call.
    m_Number = clamped;
    orbis::UIImage* element = ImageElement.Get();
    orbis::RectTransform* root = ImageRoot.Get();
    if (element == nullptr || root == nullptr)
    {
        orbis::Log::Error("ImageNumber '" + GetName() + "': no digit template or root; the number is not drawn");
        return;
    }
    // Negative numbers are drawn as 0, so the text below holds no minus sign and c - '0' stays
    // within 0 to 9.
    const int value = std::max(0, clamped);

    element->GetSceneObject().SetActive(true);
    element->SetNativeSize();
    for (auto& digit : m_ImageNumbers)
    {
        if (auto* object = digit.Get())
        {
            // Out of the layout now; gone at the end of the frame.
            object->SetActive(false);
            orbis::Destroy(*object);
        }
    }
    m_ImageNumbers.clear();
    // Digits are created from the highest place down: 120 gives 1, 2, 0, in that sibling order.
    for (char c : std::to_string(value))
    {
        m_ImageNumbers.emplace_back(MakeDigit(c - '0'));
    }
    element->GetSceneObject().SetActive(false);
    if (auto* symbol = LastSymbol.Get())
    {
        // New digits are added after the existing children, so the symbol has to be moved behind
        // them on each redraw.
        symbol->GetTransform().SetAsLastSibling();
    }
    Refresh();
}

void ImageNumber::Refresh()
{
    if (auto* root = ImageRoot.Get())
    {
        // Rebuilds now instead of waiting for a later layout pass, so the new digits are in place
        // when SetNumber returns.
        orbis::LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
    }
}

} // namespace vorta
