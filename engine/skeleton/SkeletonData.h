// The shared, read-only description of a skeleton: bones, slots, skins of region attachments, animations.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/skeleton/AnimationClip.h"

namespace orbis
{

class Sprite;

// A bone's set-up pose relative to its parent. World transforms are shear-free: a bone's world
// position is its local position through the parent's world transform, its world rotation the
// parent's plus its own (mirrored when the parent is mirrored), its world scale the parent's times its
// own, each part only where InheritRotation / InheritScale allow.
struct BoneData
{
    std::string Name;
    // Index of the parent bone in SkeletonData::Bones (always earlier), -1 for the root.
    int Parent = -1;
    float X = 0.0f;
    float Y = 0.0f;
    // Degrees, counter-clockwise.
    float Rotation = 0.0f;
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;
    bool InheritRotation = true;
    bool InheritScale = true;
    // Bone length in skeleton units (authoring aid; nothing draws it).
    float Length = 0.0f;
};

// A slot's set-up: the bone it rides on, its colour and the attachment it shows. Slots draw in the
// order of SkeletonData::Slots (first is at the back).
struct SlotSetup
{
    std::string Name;
    int Bone = 0;
    Color SetupColor = Color::White();
    // Empty: the slot shows nothing in the set-up pose.
    std::string Attachment;
};

// A picture on a slot: an atlas sprite placed in its bone's space by offset, rotation and scale, drawn
// Width x Height skeleton units around that point.
struct RegionAttachment
{
    std::string Name;
    // The sprite's full name ("atlas/gift_box/Lid"); Picture is nullptr when it could not be resolved
    // (logged when the data was loaded): the attachment then draws nothing.
    std::string SpriteName;
    std::shared_ptr<Sprite> Picture;
    float X = 0.0f;
    float Y = 0.0f;
    float Rotation = 0.0f;
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;
    float Width = 0.0f;
    float Height = 0.0f;
    // The four corners in bone space (lower-left, lower-right, upper-right, upper-left), computed once.
    Vec2 Corners[4];

    // Recomputes Corners from the placement fields.
    void UpdateCorners();
};

// A named set of attachments per slot. A skeleton looks attachments up in its skin, then in "default".
struct Skin
{
    std::string Name;
    // Slot index -> attachment name -> attachment.
    std::map<int, std::map<std::string, RegionAttachment, std::less<>>> Attachments;

    const RegionAttachment* Find(int slotIndex, std::string_view name) const;
};

// Loaded once per file and shared by every skeleton made from it (the format: engine/skeleton/FORMAT.md).
class SkeletonData final
{
public:
    // The name of the skin every skeleton falls back on.
    static constexpr const char* DEFAULT_SKIN = "default";
    // File name ending of skeleton files: "GiftBox.skel.json" in a bundle is loaded as ".../GiftBox".
    static constexpr const char* FILE_SUFFIX = ".skel.json";

    // The name it was loaded under ("atlas/gift_box/GiftBox").
    std::string Name;
    // The bundle path its sprite names are relative to ("atlas/gift_box").
    std::string Atlas;
    // Skeleton units per world unit for the world component (UI draws skeleton units as canvas units).
    float PixelsPerUnit = 100.0f;
    std::vector<BoneData> Bones;
    std::vector<SlotSetup> Slots;
    std::vector<Skin> Skins;
    std::vector<AnimationClip> Animations;

    // Parses the JSON text of a skeleton file. name is for logs and the default atlas (its folder).
    // nullptr, with a log line naming the file and the fault, when the text is not a valid skeleton.
    // Sprites are resolved through SpriteResolver; one that cannot be found is logged and draws nothing.
    static std::shared_ptr<SkeletonData> Parse(std::string_view text, std::string_view name);
    // Loads "<name>.skel.json": from a bundle ("atlas/gift_box/GiftBox" is GiftBox.skel.json of the
    // bundle atlas/gift_box) or else a file under SpriteResolver's base folder. Loaded data is shared
    // while anything uses it. nullptr with a log line when it is missing, unsafe or broken.
    static std::shared_ptr<SkeletonData> Load(std::string_view name);
    // Forgets the shared loaded data (the next Load reads the file again).
    static void ClearCache();

    // Look-ups by name; -1 / nullptr when absent.
    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    const Skin* FindSkin(std::string_view name) const;
    const AnimationClip* FindAnimation(std::string_view name) const;
    // The "default" skin, or nullptr when the file has none.
    const Skin* GetDefaultSkin() const;
};

} // namespace orbis
