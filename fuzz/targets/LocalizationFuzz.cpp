// The localisation table: the bytes as both language tables, loaded and looked up by the game's keys.
#include "engine/assets/Resources.h"
#include "engine/core/SceneObject.h"
#include "fuzz/FuzzEnvironment.h"
#include "fuzz/FuzzTargets.h"
#include "game/config/LocalizationManager.h"

namespace vorta::fuzz
{

int FuzzLocalization(const uint8_t* data, size_t size)
{
    FuzzEnvironment& environment = FuzzEnvironment::Get();
    // Called for its effect: the first call makes the engine, registers the components and creates
    // the scene that the holder needs.
    environment.Engine();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string stem = std::string(LocalizationManager::LOCALIZATION_FOLDER) + "/" +
                             LocalizationManager::TABLE_NAME + "_";
    // Both languages get the same text, so the input is read whichever of the two is current.
    orbis::Resources::SetOverride(stem + "EN", text);
    orbis::Resources::SetOverride(stem + "CN", text);
    orbis::SceneObject& holder = orbis::SceneObject::Create("FuzzLocalization");
    LocalizationManager& manager = holder.AddComponent<LocalizationManager>();
    manager.ReloadLocalizationSettings();
    manager.GetText("Play");
    manager.GetText("");
    orbis::Resources::RemoveOverride(stem + "EN");
    orbis::Resources::RemoveOverride(stem + "CN");
    // Destroys the holder and resets the singletons, so the next input gets a new manager; holder
    // and manager must not be used after this.
    environment.ClearScene();
    return 0;
}

} // namespace vorta::fuzz
