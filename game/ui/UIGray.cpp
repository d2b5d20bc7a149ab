/*
 * Switches a graphic's grey state on and off; the material is one shared description, built by the
 * first GetGrayMat call and kept in a function-local static from then on.
 */
#include "game/ui/UIGray.h"

#include "engine/ui/Graphic.h"

namespace vorta
{

namespace
{
std::shared_ptr<const UIGray::Material>& GrayMat()
{
    static std::shared_ptr<const UIGray::Material> grayMat;
    return grayMat;
}
} // namespace

std::shared_ptr<const UIGray::Material> UIGray::GetGrayMat()
{
    auto& grayMat = GrayMat();
    if (!grayMat)
    {
        grayMat = std::make_shared<const Material>(Material{SHADER_NAME});
    }
    return grayMat;
}

void UIGray::SetUIGray(orbis::Graphic& img)
{
    if (GetGrayMat())
    {
        img.SetGrey(true);
    }
}

void UIGray::Recovery(orbis::Graphic& img) { img.SetGrey(false); }

} // namespace vorta
