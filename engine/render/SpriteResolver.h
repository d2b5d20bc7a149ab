// Turns the sprite names that scene and prefab files give into sprites; the bundle system plugs in here.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

namespace orbis
{

// Sprite look-up by name. A hook (the asset bundles) is asked first; when it has no answer the name is
// read as a file path relative to the shipped-data folder ("Art/tile_face.png"). Names that would
// leave that folder (absolute paths, "..") are refused with a log line. Loaded files are shared while
// anything uses them. Main thread only.
class SpriteResolver final
{
public:
    // Returns the sprite for a name, or nullptr when it does not know the name.
    using Hook = std::function<std::shared_ptr<Sprite>(std::string_view name)>;

    // Installs the hook (an empty function removes it).
    static void SetHook(Hook hook);
    // The sprite for a name; nullptr with a log line when neither the hook nor the files have it.
    static std::shared_ptr<Sprite> Resolve(std::string_view name);
    // The folder file names are relative to; the platform's shipped-data folder unless set here
    // (an empty text goes back to the platform's folder).
    static void SetBaseFolder(std::string folder);
    static std::string GetBaseFolder();
    // True for a name that stays inside the base folder.
    static bool IsSafeName(std::string_view name);
    // Forgets the shared file sprites (the next Resolve reads the file again).
    static void ClearCache();
};

} // namespace orbis
