// Prefab and scene files: the bytes as a prefab tree and as a scene file, built with every game component.
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Engine.h"
#include "fuzz/FuzzEnvironment.h"
#include "fuzz/FuzzTargets.h"

namespace vorta::fuzz
{

int FuzzPrefab(const uint8_t* data, size_t size)
{
    FuzzEnvironment& environment = FuzzEnvironment::Get();
    orbis::Engine& engine = environment.Engine();
    const std::string text(reinterpret_cast<const char*>(data), size);
    orbis::Prefab::InstantiateText(text, nullptr, "fuzz prefab");
    orbis::Prefab::Json tree = orbis::Prefab::Json::parse(text, nullptr, false);
    if (!tree.is_discarded() && engine.Scenes().GetActiveScene() != nullptr)
    {
        orbis::Prefab::InstantiateScene(tree, *engine.Scenes().GetActiveScene(), "fuzz scene");
    }
    environment.ClearScene();
    return 0;
}

} // namespace vorta::fuzz
