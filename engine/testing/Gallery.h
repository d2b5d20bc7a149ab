// The engine's living test card: registers what the gallery scene needs and loads it.
#pragma once

#include <string>

namespace orbis
{

class Engine;

// The gallery is a scene (Assets/Scenes/Gallery.scene.json, in the scene build list under GALLERY_SCENE)
// that uses every part of the engine at once: sorted and clipped sprites, a reel scrolling inside its
// face, 9-slice panels, wrapped text in three scripts, layout groups, a scroll list, buttons with press
// feedback, an input field, a particle burst, a tween sequence and a sound. Its buttons log
// "Gallery: button '<label>' clicked", so a test (or a person) can see that a click got through.
class Gallery final
{
public:
    // The scene's name in the build list.
    static constexpr const char* GALLERY_SCENE = "Gallery";
    // Sorting layers the scene draws its sprites and effects on, over the canvas on "Default".
    static constexpr const char* SPRITE_LAYER = "GallerySprites";
    static constexpr const char* FX_LAYER = "GalleryFx";

    // Registers the engine's component types and the gallery's own, and adds the sorting layers.
    // Safe to call more than once.
    static void Register();
    // The build index of the gallery scene, or -1 when the build list has no such scene.
    static int BuildIndex(Engine& engine);
    // Registers (as above) and loads the gallery scene at once; false (logged) when it cannot be loaded.
    static bool Load(Engine& engine);
    // The log line a click on the button with this label writes.
    static std::string ClickLogLine(const std::string& label);
};

} // namespace orbis
