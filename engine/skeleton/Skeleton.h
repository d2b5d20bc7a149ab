// One posable instance of skeleton data: bone pose, slot colours and attachments, skin, world transforms.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "engine/skeleton/SkeletonData.h"

namespace orbis
{

// A bone's current local pose (relative to its parent) and, after UpdateWorldTransform, its
// placement in skeleton space.
struct Bone
{
    const BoneData* Data = nullptr;
    float X = 0.0f;
    float Y = 0.0f;
    float Rotation = 0.0f;
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;
    // Skeleton space (y up): World maps bone space to skeleton space.
    Transform::Affine World;
    float WorldRotation = 0.0f;
    float WorldScaleX = 1.0f;
    float WorldScaleY = 1.0f;
};

// A slot's current colour and attachment.
struct Slot
{
    const SlotSetup* Data = nullptr;
    Color Tint = Color::White();
    // The attachment's name (empty: none) and the attachment the skin gives for it (nullptr when none).
    std::string AttachmentName;
    const RegionAttachment* Attachment = nullptr;
};

// A skeleton starts in its set-up pose with the "default" skin. Bones keep their pose until something
// poses them (an AnimationState, or code after the state has been applied); slots keep their colour
// and attachment until a timeline or a call changes them. Not copyable (slots point into the data).
class Skeleton final
{
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& GetData() const { return *m_Data; }
    const std::shared_ptr<const SkeletonData>& GetDataPtr() const { return m_Data; }

    std::vector<Bone>& GetBones() { return m_Bones; }
    const std::vector<Bone>& GetBones() const { return m_Bones; }
    // In draw order (back to front).
    std::vector<Slot>& GetSlots() { return m_Slots; }
    const std::vector<Slot>& GetSlots() const { return m_Slots; }
    // By name; nullptr when absent.
    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);

    // Bones and slots back to their set-up values (the set-up attachments of the current skin).
    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    // Computes every bone's world placement from the local poses, parents first. Call once per frame
    // after posing.
    void UpdateWorldTransform();

    // Switches skins; slots showing an attachment show the new skin's attachment of the same name
    // (or the default skin's). An unknown name is logged and keeps the current skin. Empty: the
    // default skin only.
    bool SetSkin(std::string_view skinName);
    // The current skin's name (empty: the default skin only).
    const std::string& GetSkinName() const { return m_SkinName; }
    // Sets a slot's attachment by name (empty clears it). False, logged, when the slot is unknown or
    // neither the skin nor the default skin has that attachment for it (the slot is then cleared).
    bool SetAttachment(std::string_view slotName, std::string_view attachmentName);
    // Sets a slot's attachment by index; used by the animation timelines (not logged).
    void SetAttachment(int slotIndex, std::string_view attachmentName);
    // The attachment the current skin (or the default skin) has for a slot under a name.
    const RegionAttachment* FindAttachment(int slotIndex, std::string_view attachmentName) const;

    // A tint over every slot (the whole skeleton's fade).
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }

    // The skeleton-space box of every visible attachment; false when nothing shows.
    bool ComputeBounds(Vec2& min, Vec2& max) const;

private:
    std::shared_ptr<const SkeletonData> m_Data;
    std::vector<Bone> m_Bones;
    std::vector<Slot> m_Slots;
    std::string m_SkinName;
    const Skin* m_Skin = nullptr;
    Color m_Color = Color::White();
};

} // namespace orbis
