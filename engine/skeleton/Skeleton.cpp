/*
 * Holds the changing pose of one skeleton and turns it into placements and visible attachments.
 * Bones and slots run parallel to the arrays in the shared data, so one index serves both, and
 * each points back at its set-up record. Changes to local bone values show in World only after
 * UpdateWorldTransform, which ComputeBounds relies on. Slots remember an attachment name as well
 * as the resolved pointer, so a skin switch can look the same names up again.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/log/Log.h"

namespace orbis
{

namespace
{
constexpr float DEGREES_TO_RADIANS = std::numbers::pi_v<float> / 180.0f;
} // namespace

// The Data pointers must be filled in before the set-up pose is applied, since that reads through
// them. No skin is set yet, so attachments come from the default skin. The last call makes World
// usable before any animation has run.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : m_Data(std::move(data))
{
    m_Bones.resize(m_Data->Bones.size());
    for (std::size_t i = 0; i < m_Bones.size(); ++i)
    {
        m_Bones[i].Data = &m_Data->Bones[i];
    }
    m_Slots.resize(m_Data->Slots.size());
    for (std::size_t i = 0; i < m_Slots.size(); ++i)
    {
        m_Slots[i].Data = &m_Data->Slots[i];
    }
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name)
{
    const int index = m_Data->FindBone(name);
    return index < 0 ? nullptr : &m_Bones[static_cast<std::size_t>(index)];
}

Slot* Skeleton::FindSlot(std::string_view name)
{
    const int index = m_Data->FindSlot(name);
    return index < 0 ? nullptr : &m_Slots[static_cast<std::size_t>(index)];
}

void Skeleton::SetToSetupPose()
{
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose()
{
    for (Bone& bone : m_Bones)
    {
        bone.X = bone.Data->X;
        bone.Y = bone.Data->Y;
        bone.Rotation = bone.Data->Rotation;
        bone.ScaleX = bone.Data->ScaleX;
        bone.ScaleY = bone.Data->ScaleY;
    }
}

// Going through SetAttachment resolves the set-up name against the current skin, so a reset keeps
// the chosen outfit.
void Skeleton::SetSlotsToSetupPose()
{
    for (std::size_t i = 0; i < m_Slots.size(); ++i)
    {
        m_Slots[i].Tint = m_Slots[i].Data->SetupColor;
        SetAttachment(static_cast<int>(i), m_Slots[i].Data->Attachment);
    }
}

// A single pass is enough only because a parent comes before its children in the array; a child
// placed earlier would read its parent's World from the previous call.
void Skeleton::UpdateWorldTransform()
{
    for (Bone& bone : m_Bones)
    {
        const BoneData& data = *bone.Data;
        float x = bone.X;
        float y = bone.Y;
        float rotation = bone.Rotation;
        float scaleX = bone.ScaleX;
        float scaleY = bone.ScaleY;
        if (data.Parent >= 0)
        {
            const Bone& parent = m_Bones[static_cast<std::size_t>(data.Parent)];
            // The position follows the parent's full transform even when rotation or scale is not
            // inherited. With a parent at the origin turned 90 degrees and scaled by 2, a child at
            // (10, 0) lands at (0, 20).
            const Vec3 at = parent.World.Apply({bone.X, bone.Y, 0.0f});
            x = at.x;
            y = at.y;
            if (data.InheritRotation)
            {
                // Under a mirrored parent the child's own turn runs the other way.
                const bool mirrored = parent.WorldScaleX * parent.WorldScaleY < 0.0f;
                // With a parent at 90 degrees and a child at 30, this gives 120, or 60 when
                // mirrored. Two negative scales multiply to a positive number, so they count as a
                // half turn and not as a mirror.
                rotation = parent.WorldRotation + (mirrored ? -bone.Rotation : bone.Rotation);
            }
            if (data.InheritScale)
            {
                scaleX *= parent.WorldScaleX;
                scaleY *= parent.WorldScaleY;
            }
        }
        // The matrix is rebuilt from the combined angle and scales instead of multiplying
        // matrices, so a bone's axes stay perpendicular and unevenly scaled parents add no shear.
        const float radians = rotation * DEGREES_TO_RADIANS;
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        bone.WorldRotation = rotation;
        bone.WorldScaleX = scaleX;
        bone.WorldScaleY = scaleY;
        bone.World.a = cosine * scaleX;
        bone.World.b = sine * scaleX;
        bone.World.c = -sine * scaleY;
        bone.World.d = cosine * scaleY;
        bone.World.tx = x;
        bone.World.ty = y;
        bone.World.tz = 0.0f;
    }
}

// Returns nullptr for an empty name or when neither skin has the attachment for this slot.
const RegionAttachment* Skeleton::FindAttachment(int slotIndex, std::string_view attachmentName) const
{
    if (attachmentName.empty())
    {
        return nullptr;
    }
    if (m_Skin != nullptr)
    {
        if (const RegionAttachment* found = m_Skin->Find(slotIndex, attachmentName))
        {
            return found;
        }
    }
    const Skin* fallback = m_Data->GetDefaultSkin();
    return fallback != nullptr ? fallback->Find(slotIndex, attachmentName) : nullptr;
}

bool Skeleton::SetSkin(std::string_view skinName)
{
    const Skin* skin = nullptr;
    if (!skinName.empty())
    {
        // The lookup comes before any member is changed, so a failed switch leaves skin, name and
        // slots as they were.
        skin = m_Data->FindSkin(skinName);
        if (skin == nullptr)
        {
            Log::Warning("Skeleton '" + m_Data->Name + "': no skin named '" + std::string(skinName) +
                         "'; the skin '" + (m_SkinName.empty() ? std::string(SkeletonData::DEFAULT_SKIN) : m_SkinName) +
                         "' stays");
            return false;
        }
    }
    m_Skin = skin;
    m_SkinName = skin != nullptr ? skin->Name : std::string();
    for (std::size_t i = 0; i < m_Slots.size(); ++i)
    {
        // A name the new skin lacks stays in AttachmentName with a null pointer, so a later skin
        // that has it shows it again.
        m_Slots[i].Attachment = FindAttachment(static_cast<int>(i), m_Slots[i].AttachmentName);
    }
    return true;
}

void Skeleton::SetAttachment(int slotIndex, std::string_view attachmentName)
{
    Slot& slot = m_Slots[static_cast<std::size_t>(slotIndex)];
    slot.AttachmentName.assign(attachmentName);
    slot.Attachment = FindAttachment(slotIndex, attachmentName);
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName)
{
    const int index = m_Data->FindSlot(slotName);
    if (index < 0)
    {
        Log::Warning("Skeleton '" + m_Data->Name + "': no slot named '" + std::string(slotName) +
                     "' for the attachment '" + std::string(attachmentName) + "'");
        return false;
    }
    SetAttachment(index, attachmentName);
    if (!attachmentName.empty() && m_Slots[static_cast<std::size_t>(index)].Attachment == nullptr)
    {
        Log::Warning("Skeleton '" + m_Data->Name + "': slot '" + std::string(slotName) + "' has no attachment '" +
                     std::string(attachmentName) + "' in its skin; the slot shows nothing");
        // Clears the name too, unlike the index overload, so a later skin switch does not bring
        // the rejected attachment back.
        SetAttachment(index, "");
        return false;
    }
    return true;
}

// Leaves min and max untouched when it returns false. Slot colour is not looked at, so a fully
// transparent attachment still counts.
bool Skeleton::ComputeBounds(Vec2& min, Vec2& max) const
{
    bool any = false;
    for (const Slot& slot : m_Slots)
    {
        if (slot.Attachment == nullptr)
        {
            continue;
        }
        const Transform::Affine& world = m_Bones[static_cast<std::size_t>(slot.Data->Bone)].World;
        for (const Vec2& corner : slot.Attachment->Corners)
        {
            const Vec3 p = world.Apply({corner.x, corner.y, 0.0f});
            if (!any)
            {
                // The first corner seeds both ends. Starting from zero would pull the origin in:
                // corners from x 5 to 8 would give a box from 0 to 8.
                min = max = {p.x, p.y};
                any = true;
                continue;
            }
            min = {std::min(min.x, p.x), std::min(min.y, p.y)};
            max = {std::max(max.x, p.x), std::max(max.y, p.y)};
        }
    }
    return any;
}

} // namespace orbis
