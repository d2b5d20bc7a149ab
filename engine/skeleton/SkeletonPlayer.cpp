/*
 * Keeps one skeleton instance together with its animation state and turns the posed result into
 * textured quads. SetData makes or drops the skeleton and the state as a pair, so the other
 * methods can test one and use both. A frame goes through Step, which advances the state, poses
 * the bones and computes world transforms, then through DispatchEvents; BuildQuads reads the
 * finished transforms without changing the player. Start values from a file wait for
 * ApplyStartFields, apart from the data and the time scale, which take effect while they are read.
 */
#include "engine/skeleton/SkeletonPlayer.h"

#include "engine/core/FieldReader.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace orbis
{

SkeletonPlayer::SkeletonPlayer() = default;
SkeletonPlayer::~SkeletonPlayer() = default;

void SkeletonPlayer::SetData(std::shared_ptr<const SkeletonData> data)
{
    // The old state and skeleton go before m_Data is replaced, so the data they were built from is
    // still held here while they are destroyed.
    m_State.reset();
    m_Skeleton.reset();
    m_Data = std::move(data);
    if (!m_Data)
    {
        return;
    }
    m_Skeleton = std::make_unique<Skeleton>(m_Data);
    m_State = std::make_unique<AnimationState>(m_Data);
    // A new state takes the stored time scale, so swapping the data keeps the speed read from the
    // file.
    m_State->TimeScale = m_StartTimeScale;
}

bool SkeletonPlayer::Load(std::string_view name)
{
    std::shared_ptr<SkeletonData> data = SkeletonData::Load(name);
    SetData(data);
    return data != nullptr;
}

void SkeletonPlayer::Step(float seconds)
{
    if (!m_Skeleton)
    {
        return;
    }
    m_State->Update(seconds);
    Refresh();
}

void SkeletonPlayer::Refresh()
{
    if (!m_Skeleton)
    {
        return;
    }
    // The world transforms are computed from the pose that Apply sets; in the other order
    // BuildQuads would draw the bones one pose behind.
    m_State->Apply(*m_Skeleton);
    m_Skeleton->UpdateWorldTransform();
}

bool SkeletonPlayer::DispatchEvents()
{
    if (!m_State || !m_State->HasPendingEvents())
    {
        return false;
    }
    m_State->DispatchEvents();
    return true;
}

void SkeletonPlayer::Stop()
{
    if (!m_Skeleton)
    {
        return;
    }
    m_State->ClearTracks();
    // The set-up pose and its world transforms are put in place here, so BuildQuads shows the
    // resting skeleton without waiting for a Step.
    m_Skeleton->SetToSetupPose();
    m_Skeleton->UpdateWorldTransform();
}

void SkeletonPlayer::BuildQuads(const Transform::Affine& model, Color tint, std::vector<SkeletonQuad>& out) const
{
    out.clear();
    if (!m_Skeleton)
    {
        return;
    }
    const Color skeletonTint = m_Skeleton->GetColor() * tint;
    if (skeletonTint.a <= 0.0f)
    {
        return;
    }
    const std::vector<Bone>& bones = m_Skeleton->GetBones();
    for (const Slot& slot : m_Skeleton->GetSlots())
    {
        const RegionAttachment* attachment = slot.Attachment;
        if (attachment == nullptr || !attachment->Picture)
        {
            continue;
        }
        const Color color = slot.Tint * skeletonTint;
        if (color.a <= 0.0f)
        {
            continue;
        }
        const Sprite& sprite = *attachment->Picture;
        const Transform::Affine placement = model * bones[static_cast<std::size_t>(slot.Data->Bone)].World;
        SkeletonQuad& quad = out.emplace_back();
        quad.Page = m_Overrides.Empty() ? sprite.GetTexture() : m_Overrides.Resolve(sprite.GetTexture(), slot.Data->Name);
        const float u0 = sprite.U0();
        const float v0 = sprite.V0();
        const float u1 = sprite.U1();
        const float v1 = sprite.V1();
        // Same order as the corners, starting at the lower left. The lower two take v1, since v
        // grows downwards in the picture while y grows upwards.
        const Vec2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
        for (int i = 0; i < 4; ++i)
        {
            const Vec3 p = placement.Apply({attachment->Corners[i].x, attachment->Corners[i].y, 0.0f});
            quad.Corners[i] = Vertex2D{{p.x, p.y}, uvs[i], color};
        }
    }
}

void SkeletonPlayer::ReadFields(FieldReader& fields)
{
    // A missing key keeps the current data, while a key with an empty name drops the skeleton.
    if (fields.Has("skeleton"))
    {
        std::string name;
        fields.Read("skeleton", name);
        if (name.empty())
        {
            SetData(nullptr);
        }
        else if (!Load(name))
        {
            Log::Error(fields.Context() + ": skeleton '" + name + "' could not be loaded; it draws nothing");
        }
    }
    fields.Read("skin", m_StartSkin);
    fields.Read("animation", m_StartAnimation);
    fields.Read("loop", m_StartLoop);
    fields.Read("timeScale", m_StartTimeScale);
    // Load above built its state with the earlier time scale, before this field was read, so the
    // new value is handed over here.
    if (m_State)
    {
        m_State->TimeScale = m_StartTimeScale;
    }
}

void SkeletonPlayer::ApplyStartFields()
{
    if (!m_Skeleton)
    {
        return;
    }
    if (!m_StartSkin.empty())
    {
        m_Skeleton->SetSkin(m_StartSkin);
        m_Skeleton->SetSlotsToSetupPose();
    }
    if (!m_StartAnimation.empty())
    {
        m_State->SetAnimation(0, m_StartAnimation, m_StartLoop);
    }
    // Poses the skeleton right away, so the start skin and animation show before the first Step.
    Refresh();
}

} // namespace orbis
