// Builds scene objects from the JSON tree form shared by scene files and prefabs.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace orbis
{

class SceneObject;
class Scene;
class Transform;

// The file form of an object tree:
//   { "name": "Board", "active": true, "layer": 0, "tag": "",
//     "position": [x, y, z], "rotation": deg, "scale": [x, y, z],
//     "components": [ { "type": "TileMap", "enabled": true, "fields": { ... } } ],
//     "children": [ ... ] }
// A scene file is { "name": "TileMatchScene", "objects": [ tree, ... ] }; a prefab file is one tree.
// Unknown component types and malformed nodes are logged and skipped; the rest of the tree is built.
class Prefab final
{
public:
    using Json = nlohmann::ordered_json;

    // Instantiates one tree under parent (nullptr: a root of the active scene). Components are
    // awoken after the whole tree exists and every reference is bound. context names the source
    // file for log lines.
    static SceneObject* Instantiate(const Json& tree, Transform* parent, const std::string& context);
    // Instantiates every tree of a scene file's "objects" into scene.
    static void InstantiateScene(const Json& sceneFile, Scene& scene, const std::string& context);
    // Parses text and instantiates it as one tree; nullptr with a log line when it is not JSON.
    static SceneObject* InstantiateText(const std::string& text, Transform* parent, const std::string& context);
    // A deep copy of an existing object (the engine's Instantiate of a template object). Components
    // are copied through their registered type and the fields they were read with.
    static SceneObject* Clone(const SceneObject& original, Transform* parent);

private:
    struct BuildContext;
    static SceneObject* BuildNode(const Json& node, Transform* parent, Scene* scene, BuildContext& ctx);
    static SceneObject* CloneWithoutSource(const SceneObject& original, Transform* parent);
    static void Finish(BuildContext& ctx, const std::vector<SceneObject*>& roots);
};

} // namespace orbis
