// What the fuzz targets share: a private data folder, a quiet log and, for targets that build scene
// objects, one engine on a virtual clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace orbis
{
class Engine;
}

namespace vorta::fuzz
{

// One per process, made on first use.
class FuzzEnvironment final
{
public:
    static FuzzEnvironment& Get();
    ~FuzzEnvironment();

    // Quiet: the log's console sink is off (libFuzzer runs millions of inputs; the replay test keeps it on).
    void SetQuiet(bool quiet);
    // The process's own data folder; the game's persistent data path points at it.
    const std::string& DataFolder() const { return m_Folder; }
    // Empties the data folder (files a previous input left: kept-aside saves, temporary files).
    void ClearDataFolder() const;
    // Writes the input to a file of that name in the data folder; its path.
    std::string WriteInput(const std::string& name, const uint8_t* data, size_t size) const;
    // The engine, made on first use with every game component registered and one empty scene active.
    orbis::Engine& Engine();
    // Destroys every root object an input made, in the active scene and among the objects kept across scene
    // loads (services such as the player data service move there when they wake), runs one frame and lets
    // every service type be made anew, so nothing of an input outlives it or slows the next one.
    void ClearScene();
    // Root objects in all loaded scenes, the kept ones included (what ClearScene must bring back to zero).
    size_t CountRootObjects();

private:
    FuzzEnvironment();
    // At process exit: the engine is not shut down (see the definition).
    void KeepEngineToTheEnd();

    std::string m_Folder;
    std::unique_ptr<orbis::Engine> m_Engine;
};

} // namespace vorta::fuzz
