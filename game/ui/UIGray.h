// Greys an image out (a disabled button) and gives it back its colours.
#pragma once

#include <memory>
#include <string>

namespace orbis
{
class Graphic;
}

namespace vorta
{

// The grey look is the UI toolkit's own grey material (pictures drawn as luminance); the shared material
// object names it and is made on first use.
class UIGray final
{
public:
    static constexpr const char* SHADER_NAME = "Custom/UI-Gray";

    // The grey material's description.
    struct Material
    {
        std::string ShaderName;
    };

    // Gives the image the grey material.
    static void SetUIGray(orbis::Graphic& img);
    // Gives the image back its default material.
    static void Recovery(orbis::Graphic& img);
    // The shared grey material, made on first use.
    static std::shared_ptr<const Material> GetGrayMat();
};

} // namespace vorta
