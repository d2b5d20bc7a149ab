// Draws an animated skeleton as part of a UI canvas.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "engine/ui/Graphic.h"

namespace orbis
{

// The skeleton's root sits at the RectTransform's pivot plus Offset; one skeleton unit is Scale canvas
// units. It draws where the canvas draws its graphics (canvas order, masks, canvas group alpha), tinted
// by the graphic's colour. The state advances in Update with the frame's game time; completions are
// delivered in LateUpdate. Missing or broken data is logged and draws nothing.
// File fields: those of SkeletonPlayer ("skeleton", "skin", "animation", "loop", "timeScale"),
// "scale" (canvas units per skeleton unit), "offset" ([x, y] canvas units), plus Graphic's.
class SkeletonGraphic final : public Graphic
{
public:
    // Canvas units per skeleton unit.
    float Scale = 1.0f;
    // Where the root sits, from the rectangle's pivot, in canvas units.
    Vec2 Offset{0.0f, 0.0f};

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

    // Skeleton space to the RectTransform's local space.
    Transform::Affine SkeletonToLocal() const;

    void Draw(UiDrawContext& context) const override;
    // Skeletons catch pointers only where they draw a picture's box.
    bool IsRaycastLocationValid(Vec2 localPoint) const override;
    void ReadFields(FieldReader& fields) override;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    SkeletonPlayer m_Player;
    mutable std::vector<SkeletonQuad> m_Quads;
    mutable std::vector<Vertex2D> m_Vertices;
    mutable std::vector<int> m_Indices;
};

} // namespace orbis
