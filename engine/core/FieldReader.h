// Reads the fields of one component from a scene or prefab file, including references by path.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace orbis
{

class SceneObject;

// Field access for Component::ReadFields. Missing fields leave the member as it is; a field of the
// wrong type is reported in the log and also left alone. References name scene objects by a path
// from the root of the file being instantiated ("Canvas/TopSide"); they are bound once the whole
// file is built, so they may point forwards.
class FieldReader final
{
public:
    using Json = nlohmann::ordered_json;
    // Resolves a path to an object of the file being instantiated (nullptr when none).
    using Resolver = std::function<SceneObject*(std::string_view path)>;

    FieldReader(const Json& fields, std::string context, Resolver resolver,
                std::vector<std::function<void()>>* deferred);

    bool Has(std::string_view name) const;
    const Json* Raw(std::string_view name) const;
    const Json& All() const { return m_Fields; }

    void Read(std::string_view name, bool& out) const;
    void Read(std::string_view name, int& out) const;
    void Read(std::string_view name, float& out) const;
    void Read(std::string_view name, double& out) const;
    void Read(std::string_view name, std::string& out) const;
    void Read(std::string_view name, Vec2& out) const;
    void Read(std::string_view name, Vec3& out) const;
    void Read(std::string_view name, Color& out) const;
    void Read(std::string_view name, std::vector<std::string>& out) const;
    void Read(std::string_view name, std::vector<float>& out) const;
    void Read(std::string_view name, std::vector<int>& out) const;
    // A number as an int, when it is one an int holds (a fraction is cut toward zero); false for anything
    // else (not a number, out of range), and out is left alone.
    static bool ToInt(const Json& value, int& out);

    // Binds a reference to the object at the path, or to the component T on it.
    void ReadRef(std::string_view name, Ref<SceneObject>& out) const;
    template <class T>
    void ReadRef(std::string_view name, Ref<T>& out) const
    {
        std::string path;
        if (!ReadPath(name, path))
        {
            return;
        }
        Defer([r = m_Resolver, c = m_Context, path, &out, n = std::string(name)] { BindComponent<T>(r, c, n, path, out); });
    }
    // Binds a list of references (an array of paths).
    template <class T>
    void ReadRefs(std::string_view name, std::vector<Ref<T>>& out) const
    {
        const Json* raw = Raw(name);
        if (raw == nullptr || !raw->is_array())
        {
            return;
        }
        std::vector<std::string> paths;
        for (const auto& item : *raw)
        {
            paths.push_back(item.is_string() ? item.get<std::string>() : std::string());
        }
        Defer([r = m_Resolver, c = m_Context, paths, &out, n = std::string(name)] {
            out.clear();
            for (const auto& path : paths)
            {
                Ref<T> ref;
                BindComponent<T>(r, c, n, path, ref);
                out.push_back(ref);
            }
        });
    }

    // Where the fields come from, for log lines ("TileMatchScene: TileMap/TileMap").
    const std::string& Context() const { return m_Context; }
    // Runs fn after the whole file is built (used for custom references).
    void Defer(std::function<void()> fn) const;
    SceneObject* Resolve(std::string_view path) const { return m_Resolver ? m_Resolver(path) : nullptr; }
    void WarnType(std::string_view name, std::string_view expected) const;

private:
    bool ReadPath(std::string_view name, std::string& path) const;
    static void WarnMissing(const std::string& context, std::string_view name, std::string_view path);
    template <class T>
    static void BindComponent(const Resolver& resolver, const std::string& context, const std::string& name,
                              const std::string& path, Ref<T>& out);

    Json m_Fields;
    std::string m_Context;
    Resolver m_Resolver;
    std::vector<std::function<void()>>* m_Deferred;
};

} // namespace orbis

#include "engine/core/SceneObject.h"

namespace orbis
{
template <class T>
void FieldReader::BindComponent(const Resolver& resolver, const std::string& context, const std::string& name,
                                const std::string& path, Ref<T>& out)
{
    if (path.empty())
    {
        out.Reset();
        return;
    }
    SceneObject* target = resolver ? resolver(path) : nullptr;
    if (target == nullptr)
    {
        WarnMissing(context, name, path);
        return;
    }
    if constexpr (std::is_same_v<T, SceneObject>)
    {
        out.Reset(target);
    }
    else
    {
        T* component = target->GetComponent<T>();
        if (component == nullptr)
        {
            WarnMissing(context, name, path);
            return;
        }
        out.Reset(component);
    }
}
} // namespace orbis
