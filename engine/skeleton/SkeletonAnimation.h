// Draws an animated skeleton in the world through the cameras' sorted draw queue.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonPlayer.h"

namespace orbis
{

// The skeleton's root sits at the object's origin; SkeletonData::PixelsPerUnit skeleton units make
// one world unit, and the object's transform places, turns and scales it. It sorts as one renderer
// (sorting layer, sorting order, depth, sorting groups) and draws its slots in their draw order. The
// state advances in Update with the frame's game time; completions are delivered in LateUpdate, and a
// listener's change shows in the same frame. Missing or broken data is logged and draws nothing.
// File fields: those of SkeletonPlayer ("skeleton", "skin", "animation", "loop", "timeScale"),
// "color", plus the Renderer fields ("sortingLayer", "sortingOrder").
class SkeletonAnimation final : public Renderer
{
public:
    // The shared player: data, skeleton, state, material overrides.
    SkeletonPlayer& GetPlayer() { return m_Player; }
    const SkeletonPlayer& GetPlayer() const { return m_Player; }
    // nullptr without data.
    Skeleton* GetSkeleton() const { return m_Player.GetSkeleton(); }
    AnimationState* GetState() const { return m_Player.GetState(); }
    const std::shared_ptr<const SkeletonData>& GetData() const { return m_Player.GetData(); }
    MaterialOverrides& GetMaterialOverrides() { return m_Player.GetMaterialOverrides(); }
    // Loads other data by name (see SkeletonData::Load); false, logged, when it cannot.
    bool SetSkeletonData(std::string_view name);
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);

    // A tint over the whole skeleton; its alpha fades it (0 draws nothing).
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    float GetAlpha() const { return m_Color.a; }
    void SetAlpha(float alpha) { m_Color.a = alpha; }

    // Skeleton space to world space.
    Transform::Affine SkeletonToWorld() const;

    bool GetWorldBounds(Rect& bounds) const override;
    void Draw(RenderContext& context) override;
    void ReadFields(FieldReader& fields) override;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    SkeletonPlayer m_Player;
    Color m_Color = Color::White();
    std::vector<SkeletonQuad> m_Quads;
    std::vector<Vertex2D> m_Vertices;
    std::vector<int> m_Indices;
};

} // namespace orbis
