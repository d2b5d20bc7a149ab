// What the world and UI skeleton components share: the data, the instance, its animation state and overrides.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/MaterialOverrides.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace orbis
{

class FieldReader;
class Texture;

// One quad of a skeleton's draw list: a slot's attachment in the pass's space, in draw order.
struct SkeletonQuad
{
    std::shared_ptr<Texture> Page;
    // Lower-left, lower-right, upper-right, upper-left, with texture coordinates and the slot's tint.
    Vertex2D Corners[4];
};

// Without data a player has no skeleton and draws nothing. Step runs once per frame: the state moves on,
// poses the skeleton and the world transforms are computed; DispatchEvents then delivers completions.
class SkeletonPlayer final
{
public:
    SkeletonPlayer();
    ~SkeletonPlayer();

    // Uses data (nullptr drops the skeleton): a new skeleton in its set-up pose and an empty state.
    void SetData(std::shared_ptr<const SkeletonData> data);
    // Loads data by name (SkeletonData::Load); false, logged, when it cannot (the player is then empty).
    bool Load(std::string_view name);
    bool HasSkeleton() const { return m_Skeleton != nullptr; }
    const std::shared_ptr<const SkeletonData>& GetData() const { return m_Data; }
    // nullptr without data.
    Skeleton* GetSkeleton() const { return m_Skeleton.get(); }
    AnimationState* GetState() const { return m_State.get(); }
    MaterialOverrides& GetMaterialOverrides() { return m_Overrides; }
    const MaterialOverrides& GetMaterialOverrides() const { return m_Overrides; }

    // Advances the state by seconds, poses the skeleton and computes its world transforms.
    void Step(float seconds);
    // Poses the skeleton from the state without moving time (after a listener changed the state).
    void Refresh();
    // Delivers the state's pending completions; true when there were any.
    bool DispatchEvents();
    // Set-up pose and no tracks.
    void Stop();

    // The draw list in order: model maps skeleton space to the pass's space; tint multiplies every
    // slot's colour (the skeleton's own colour is included). Slots without a picture, or fully
    // transparent, are skipped. out is cleared first.
    void BuildQuads(const Transform::Affine& model, Color tint, std::vector<SkeletonQuad>& out) const;

    // Hands each run of neighbouring quads on the same picture to draw(page, vertices, count, indices,
    // indexCount), so a run goes out as one call; vertices and indices are the caller's scratch buffers.
    template <class Draw>
    static void DrawPageRuns(const std::vector<SkeletonQuad>& quads, std::vector<Vertex2D>& vertices,
                             std::vector<int>& indices, Draw&& draw)
    {
        static constexpr int QUAD_INDICES[6] = {0, 1, 2, 0, 2, 3};
        std::size_t start = 0;
        while (start < quads.size())
        {
            std::size_t end = start + 1;
            while (end < quads.size() && quads[end].Page == quads[start].Page)
            {
                ++end;
            }
            vertices.clear();
            indices.clear();
            for (std::size_t q = start; q < end; ++q)
            {
                const int base = static_cast<int>(vertices.size());
                vertices.insert(vertices.end(), std::begin(quads[q].Corners), std::end(quads[q].Corners));
                for (int index : QUAD_INDICES)
                {
                    indices.push_back(base + index);
                }
            }
            draw(quads[start].Page, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                 static_cast<int>(indices.size()));
            start = end;
        }
    }

    // The fields both components read: "skeleton" (data name), "skin", "animation" (played on track 0
    // at start), "loop" (default true), "timeScale".
    void ReadFields(FieldReader& fields);
    // Applies "skin" and "animation" once the data is there (the components call it when they wake).
    void ApplyStartFields();

private:
    std::shared_ptr<const SkeletonData> m_Data;
    std::unique_ptr<Skeleton> m_Skeleton;
    std::unique_ptr<AnimationState> m_State;
    MaterialOverrides m_Overrides;
    std::string m_StartSkin;
    std::string m_StartAnimation;
    bool m_StartLoop = true;
    float m_StartTimeScale = 1.0f;
};

} // namespace orbis
