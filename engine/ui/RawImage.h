// A UI picture of a whole texture (or a part of it): a camera's render texture, a downloaded picture.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Rect.h"
#include "engine/ui/Graphic.h"

namespace orbis
{

class Texture;

// Draws UvRect of the texture (normalised, origin lower-left: (0, 0, 1, 1) is the whole texture)
// stretched over the rectangle, tinted by the colour. Without a texture the rectangle is filled with
// the colour.
// File fields (besides Graphic's): "texture" (a sprite name; its texture is shown), "uvRect"
// ([x, y, width, height]), "renderTexture" (the "targetName" of a camera whose render target is shown while
// no texture is set).
class RawImage final : public Graphic
{
public:
    Rect UvRect{0.0f, 0.0f, 1.0f, 1.0f};

    RawImage() = default;
    ~RawImage() override;

    // True when an active and enabled RawImage on an enabled canvas shows the texture with some colour
    // (what a camera that updates its target only when shown waits for).
    static bool AnyShows(const Texture& texture);

    const std::shared_ptr<Texture>& GetTexture() const { return m_Texture; }
    void SetTexture(std::shared_ptr<Texture> texture) { m_Texture = std::move(texture); }
    // Shows the render target of the camera of that target name while no texture is set.
    void SetRenderTextureName(std::string name) { m_RenderTextureName = std::move(name); }
    const std::string& GetRenderTextureName() const { return m_RenderTextureName; }
    // Sizes the rectangle to the texture's pixels times the UvRect (anchors collapse onto the minimum).
    void SetNativeSize();

    // The texture drawn now: the set texture, else the named camera target (may be nullptr).
    std::shared_ptr<Texture> ShownTexture() const;

    void Draw(UiDrawContext& context) const override;
    void ReadFields(FieldReader& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Texture> m_Texture;
    std::string m_RenderTextureName;
};

} // namespace orbis
