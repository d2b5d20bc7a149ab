/*
 * Makes the engine ready for the gallery scene and loads it. Load registers component types and
 * sorting layers, finds the scene by name in the build list and loads it by index. A scene that is
 * not listed and a scene that fails to load are logged with different messages, and both give
 * false.
 */
#include "engine/testing/Gallery.h"

#include <vector>

#include "engine/audio/AudioComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/fx/FxComponents.h"
#include "engine/input/InputComponents.h"
#include "engine/log/Log.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SortingLayers.h"
#include "engine/skeleton/SkeletonComponents.h"
#include "engine/testing/GalleryButton.h"
#include "engine/testing/GalleryReel.h"
#include "engine/ui/RegisterUiComponents.h"

namespace orbis
{

void Gallery::Register()
{
    RegisterRenderComponents();
    RegisterInputComponents();
    RegisterUiComponents();
    RegisterFxComponents();
    RegisterAudioComponents();
    RegisterSkeletonComponents();

    auto& registry = ComponentRegistry::Instance();
    registry.Register<GalleryReel>("GalleryReel");
    registry.Register<GalleryButton>("GalleryButton");

    // Added over the existing layers; known names keep their place.
    SortingLayers::Add(SPRITE_LAYER);
    // Added after the sprite layer, so on a first registration the effects sort above the
    // gallery's sprites.
    SortingLayers::Add(FX_LAYER);
}

int Gallery::BuildIndex(Engine& engine)
{
    const std::vector<std::string>& list = engine.Scenes().GetBuildList();
    // The first match wins if the name is listed twice.
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        if (list[i] == GALLERY_SCENE)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Gallery::Load(Engine& engine)
{
    // Comes before the load, because the component types must be known by name when the scene's
    // objects are built.
    Register();
    const int index = BuildIndex(engine);
    if (index < 0)
    {
        Log::Error(std::string("Gallery: the scene build list has no scene named '") + GALLERY_SCENE + "'");
        return false;
    }
    if (!engine.Scenes().LoadScene(index))
    {
        Log::Error("Gallery: the gallery scene (build index " + std::to_string(index) +
                   ") could not be loaded");
        return false;
    }
    Log::Info("Gallery: the test card is up");
    return true;
}

std::string Gallery::ClickLogLine(const std::string& label)
{
    // For the label Spin this gives: Gallery: button 'Spin' clicked. GalleryButton logs through
    // this method, so a test can build the line it expects with the same call.
    return "Gallery: button '" + label + "' clicked";
}

} // namespace orbis
