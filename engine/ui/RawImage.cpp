/*
 * Draws a texture, or the render target of a named camera, as one quad over the element's
 * rectangle. OnEnable and OnDisable keep a shared list of enabled images, which AnyShows searches
 * to learn whether a texture is on display. Drawing and that search both go through ShownTexture,
 * so they agree on which texture counts.
 */
#include "engine/ui/RawImage.h"

#include <algorithm>
#include <vector>

#include "engine/core/FieldReader.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteResolver.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace orbis
{

namespace
{
// The enabled RawImages (a handful at most).
std::vector<RawImage*>& Enabled()
{
    static std::vector<RawImage*> images;
    return images;
}
} // namespace

// Removes the raw pointer from the list even if OnDisable did not run before destruction; erasing
// an absent entry does nothing.
RawImage::~RawImage() { std::erase(Enabled(), this); }

void RawImage::OnEnable()
{
    auto& list = Enabled();
    if (std::find(list.begin(), list.end(), this) == list.end())
    {
        list.push_back(this);
    }
}

void RawImage::OnDisable() { std::erase(Enabled(), this); }

bool RawImage::AnyShows(const Texture& texture)
{
    for (const RawImage* image : Enabled())
    {
        if (image->IsActiveAndEnabled() && image->m_Color.a > 0.0f && image->GetCanvas() != nullptr &&
            image->ShownTexture().get() == &texture)
        {
            return true;
        }
    }
    return false;
}

std::shared_ptr<Texture> RawImage::ShownTexture() const
{
    // A set texture takes precedence over the camera name. The camera is looked up at every call,
    // so a replaced target is picked up without telling the image.
    if (m_Texture != nullptr || m_RenderTextureName.empty())
    {
        return m_Texture;
    }
    return Camera::FindTargetTexture(m_RenderTextureName);
}

void RawImage::SetNativeSize()
{
    RectTransform* rect = GetRectTransform();
    if (rect == nullptr || !m_Texture)
    {
        return;
    }
    // Measures the set texture alone, not a camera target. A 256 x 128 texture with a UvRect of
    // width 0.5 and height 1 gives 128 x 128.
    const Vec2 size{static_cast<float>(m_Texture->Width()) * UvRect.width,
                    static_cast<float>(m_Texture->Height()) * UvRect.height};
    // The minimum anchor is passed twice so the parent's size adds nothing and the size delta is
    // the full size.
    rect->SetPlacement(rect->GetAnchorMin(), rect->GetAnchorMin(), rect->GetPivot(), rect->GetAnchoredPosition(), size);
}

void RawImage::Draw(UiDrawContext& context) const
{
    RectTransform* rectTransform = GetRectTransform();
    if (rectTransform == nullptr || m_Color.a <= 0.0f)
    {
        return;
    }
    const Rect r = rectTransform->GetRect();
    if (r.width <= 0.0f || r.height <= 0.0f)
    {
        return;
    }
    // UvRect has its origin at the lower left; texture v grows downwards.
    const float u0 = UvRect.x;
    const float u1 = UvRect.XMax();
    // The flip swaps the edges: UvRect y 0 with height 0.25 gives v0 = 0.75 and v1 = 1, the bottom
    // quarter of the texture.
    const float v0 = 1.0f - UvRect.YMax();
    const float v1 = 1.0f - UvRect.y;
    context.DrawQuad(ShownTexture(), {r.x, r.y}, {r.XMax(), r.YMax()}, u0, v0, u1, v1, m_Color);
}

void RawImage::ReadFields(FieldReader& fields)
{
    Graphic::ReadFields(fields);
    if (fields.Has("texture"))
    {
        std::string name;
        fields.Read("texture", name);
        std::shared_ptr<Sprite> sprite = name.empty() ? nullptr : SpriteResolver::Resolve(name);
        // An empty or unresolved name clears the texture, whereas leaving the field out keeps the
        // current one.
        m_Texture = sprite ? sprite->GetTexture() : nullptr;
    }
    fields.Read("renderTexture", m_RenderTextureName);
    if (const FieldReader::Json* raw = fields.Raw("uvRect"))
    {
        if (raw->is_array() && raw->size() == 4 && (*raw)[0].is_number() && (*raw)[1].is_number() &&
            (*raw)[2].is_number() && (*raw)[3].is_number())
        {
            UvRect = {(*raw)[0].get<float>(), (*raw)[1].get<float>(), (*raw)[2].get<float>(), (*raw)[3].get<float>()};
        }
        else
        {
            fields.WarnType("uvRect", "[x, y, width, height]");
        }
    }
}

} // namespace orbis
