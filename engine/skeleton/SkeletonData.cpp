/*
 * Turns the JSON text of a skeleton file into a SkeletonData and shares it between its users. Load
 * looks in the cache, then in a bundle, then for a loose file, and hands the text to Parse. Parse
 * reads bones, slots, skins and animations in that order, because the later sections turn names
 * into indices of bones and slots read before them. A broken rule in a section throws FormatError,
 * which Parse turns into a log line and nullptr, so no half-read skeleton gets out. The cache
 * holds weak pointers: the users own the data, and it is freed with the last of them.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/assets/BundleSpriteSource.h"
#include "engine/log/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteResolver.h"

namespace orbis
{

namespace
{
using Json = nlohmann::ordered_json;

constexpr float DEGREES_TO_RADIANS = std::numbers::pi_v<float> / 180.0f;
constexpr float DEFAULT_PIXELS_PER_UNIT = 100.0f;
constexpr std::size_t RGB_DIGITS = 6;
constexpr std::size_t RGBA_DIGITS = 8;
constexpr int HEX_BASE = 16;
constexpr float CHANNEL_MAX = 255.0f;
constexpr int BITS_PER_CHANNEL = 8;
constexpr std::size_t BEZIER_HANDLES = 4;
// Bundles name file assets without their last extension: "GiftBox.skel.json" is "giftbox.skel".
constexpr const char* BUNDLE_ASSET_SUFFIX = ".skel";

// A fault in the file; caught once at the top and logged with the file's name.
struct FormatError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

std::string Quote(std::string_view text) { return "'" + std::string(text) + "'"; }

// An absent key and an explicit null both give the fallback, while a value of the wrong type is an
// error and not a silent default. The type is tested before get because the JSON library would
// throw its own exception for a text, and Parse catches only FormatError. where opens the message,
// so the log tells which bone, slot or timeline is at fault.
float NumberOr(const Json& object, const char* key, float fallback, const std::string& where)
{
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
    {
        return fallback;
    }
    if (!it->is_number())
    {
        throw FormatError(where + ": '" + key + "' must be a number");
    }
    return it->get<float>();
}

bool BoolOr(const Json& object, const char* key, bool fallback, const std::string& where)
{
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
    {
        return fallback;
    }
    if (!it->is_boolean())
    {
        throw FormatError(where + ": '" + key + "' must be true or false");
    }
    return it->get<bool>();
}

std::string StringOr(const Json& object, const char* key, const std::string& fallback, const std::string& where)
{
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
    {
        return fallback;
    }
    if (!it->is_string())
    {
        throw FormatError(where + ": '" + key + "' must be a text");
    }
    return it->get<std::string>();
}

// Gives optional sections one form: an absent or null key reads as an empty object, so callers
// loop over the result without a special case. The result refers into parent, which must outlive
// it.
const Json& ObjectAt(const Json& parent, const char* key, const std::string& where)
{
    // Static because a reference to it is returned; an ordinary local would be gone before the
    // caller looped over it.
    static const Json EMPTY = Json::object();
    auto it = parent.find(key);
    if (it == parent.end() || it->is_null())
    {
        return EMPTY;
    }
    if (!it->is_object())
    {
        throw FormatError(where + ": '" + key + "' must be an object");
    }
    return *it;
}

// Reads six or eight hex digits, with or without the leading '#'. With eight, the lowest byte is
// alpha: "#FF800080" gives bits 0xFF800080, so alpha is 0x80 / 255, about 0.5, and the shift by 8
// leaves 0xFF8000 as the colour.
Color ParseColor(const Json& value, const std::string& where)
{
    if (!value.is_string())
    {
        throw FormatError(where + ": a colour must be a text \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    const std::string text = value.get<std::string>();
    const std::string_view digits = text.starts_with('#') ? std::string_view(text).substr(1) : std::string_view(text);
    std::uint32_t bits = 0;
    // from_chars stops at the first character that is no hex digit and still reports success, so
    // end must also be compared with the end of the text: "12345G" would otherwise pass as
    // 0x12345. Eight digits just fill the 32 bits.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), bits, HEX_BASE);
    if (error != std::errc() || end != digits.data() + digits.size() ||
        (digits.size() != RGB_DIGITS && digits.size() != RGBA_DIGITS))
    {
        throw FormatError(where + ": " + Quote(text) + " is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    if (digits.size() == RGB_DIGITS)
    {
        return Color::FromHex(bits);
    }
    const float alpha = static_cast<float>(bits & 0xFF) / CHANNEL_MAX;
    return Color::FromHex(bits >> BITS_PER_CHANNEL, alpha);
}

// Reads the easing stored with a key. A key without "curve" gets the default Curve, the same
// result as "linear". Unknown names and lists of the wrong length are errors, so a misspelt curve
// cannot pass as a linear one.
Curve ParseCurve(const Json& key, const std::string& where)
{
    Curve curve;
    auto it = key.find("curve");
    if (it == key.end() || it->is_null())
    {
        return curve;
    }
    if (it->is_string())
    {
        const std::string name = it->get<std::string>();
        if (name == "linear")
            return curve;
        if (name == "stepped")
        {
            curve.Kind = CurveKind::Stepped;
            return curve;
        }
        throw FormatError(where + ": curve " + Quote(name) + " is not \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]");
    }
    if (it->is_array() && it->size() == BEZIER_HANDLES &&
        std::all_of(it->begin(), it->end(), [](const Json& v) { return v.is_number(); }))
    {
        curve.Kind = CurveKind::Bezier;
        // Only the x handles are clamped. With both in 0..1 the x of the cubic never runs
        // backwards, so each x has one y; the y handles stay free, which lets a curve overshoot
        // its end values.
        curve.Cx1 = std::clamp((*it)[0].get<float>(), 0.0f, 1.0f);
        curve.Cy1 = (*it)[1].get<float>();
        curve.Cx2 = std::clamp((*it)[2].get<float>(), 0.0f, 1.0f);
        curve.Cy2 = (*it)[3].get<float>();
        return curve;
    }
    throw FormatError(where + ": a curve is \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]");
}

// Hands the same value back once it is known to be a list. The callers index it by number, and
// doing that on an object would raise the JSON library's exception, which Parse does not catch.
const Json& KeyList(const Json& value, const std::string& where)
{
    if (!value.is_array())
    {
        throw FormatError(where + " must be a list of keys");
    }
    return value;
}

// Checks one key and returns its time in seconds. Callers pass the time of the key before it, or 0
// for the first. Equal times are accepted, so 0, 0.5, 0.5 is a valid list. A missing time reads as
// 0, which is refused once an earlier key lies above 0.
float KeyTime(const Json& key, float previous, std::size_t index, const std::string& where)
{
    // Must come before the look-ups: find on a value that is no object reports "absent", so a bare
    // number in the list would pass as a key made of defaults.
    if (!key.is_object())
    {
        throw FormatError(where + ": key " + std::to_string(index) + " must be an object");
    }
    const float time = NumberOr(key, "time", 0.0f, where);
    if (time < 0.0f || (index > 0 && time < previous))
    {
        throw FormatError(where + ": key " + std::to_string(index) + " is at " + std::to_string(time) +
                          " s, before the key ahead of it (keys go in time order from 0)");
    }
    return time;
}

// Fills data.Bones so that each parent stands before its children. A parent is searched only among
// the bones already stored, and the bone itself is pushed last, so it can be neither its own
// parent nor part of a loop. Code that walks the list from front to back therefore meets a parent
// before the bones that hang on it.
void ParseBones(const Json& root, SkeletonData& data)
{
    auto it = root.find("bones");
    if (it == root.end() || !it->is_array() || it->empty())
    {
        throw FormatError("'bones' must be a list with at least the root bone");
    }
    for (std::size_t i = 0; i < it->size(); ++i)
    {
        const Json& entry = (*it)[i];
        const std::string where = "bone " + std::to_string(i);
        if (!entry.is_object())
        {
            throw FormatError(where + " must be an object");
        }
        BoneData bone;
        bone.Name = StringOr(entry, "name", "", where);
        if (bone.Name.empty())
        {
            throw FormatError(where + " has no name");
        }
        // Timelines, slots and children refer to bones by name, and FindBone returns the first
        // match, so a second bone of the same name could never be reached.
        if (data.FindBone(bone.Name) >= 0)
        {
            throw FormatError("bone " + Quote(bone.Name) + " is named twice");
        }
        const std::string named = "bone " + Quote(bone.Name);
        const std::string parent = StringOr(entry, "parent", "", named);
        if (i == 0 && !parent.empty())
        {
            throw FormatError("the first bone " + Quote(bone.Name) + " is the root and cannot have a parent");
        }
        if (i > 0)
        {
            if (parent.empty())
            {
                throw FormatError(named + " has no parent (only the first bone is the root)");
            }
            bone.Parent = data.FindBone(parent);
            if (bone.Parent < 0)
            {
                throw FormatError(named + ": parent " + Quote(parent) + " is not a bone listed before it");
            }
        }
        bone.X = NumberOr(entry, "x", 0.0f, named);
        bone.Y = NumberOr(entry, "y", 0.0f, named);
        bone.Rotation = NumberOr(entry, "rotation", 0.0f, named);
        bone.ScaleX = NumberOr(entry, "scaleX", 1.0f, named);
        bone.ScaleY = NumberOr(entry, "scaleY", 1.0f, named);
        bone.InheritRotation = BoolOr(entry, "inheritRotation", true, named);
        bone.InheritScale = BoolOr(entry, "inheritScale", true, named);
        bone.Length = NumberOr(entry, "length", 0.0f, named);
        data.Bones.push_back(std::move(bone));
    }
}

// Reads the optional slot list in file order, which is also the drawing order. Needs data.Bones to
// be filled, since each slot stores the index of its bone.
void ParseSlots(const Json& root, SkeletonData& data)
{
    auto it = root.find("slots");
    if (it == root.end() || it->is_null())
    {
        return;
    }
    if (!it->is_array())
    {
        throw FormatError("'slots' must be a list");
    }
    for (std::size_t i = 0; i < it->size(); ++i)
    {
        const Json& entry = (*it)[i];
        const std::string where = "slot " + std::to_string(i);
        if (!entry.is_object())
        {
            throw FormatError(where + " must be an object");
        }
        SlotSetup slot;
        slot.Name = StringOr(entry, "name", "", where);
        if (slot.Name.empty())
        {
            throw FormatError(where + " has no name");
        }
        if (data.FindSlot(slot.Name) >= 0)
        {
            throw FormatError("slot " + Quote(slot.Name) + " is named twice");
        }
        const std::string named = "slot " + Quote(slot.Name);
        const std::string bone = StringOr(entry, "bone", "", named);
        // A slot without a "bone" ends here too: the empty name is looked up, no bone has an empty
        // name, and the result is -1.
        slot.Bone = data.FindBone(bone);
        if (slot.Bone < 0)
        {
            throw FormatError(named + ": bone " + Quote(bone) + " does not exist");
        }
        if (auto color = entry.find("color"); color != entry.end() && !color->is_null())
        {
            slot.SetupColor = ParseColor(*color, named);
        }
        // The name is stored unchecked, because the skins that hold the attachments are read after
        // the slots.
        slot.Attachment = StringOr(entry, "attachment", "", named);
        data.Slots.push_back(std::move(slot));
    }
}

// Builds each skin as a map from slot index to attachments, and resolves the sprites on the way.
// Needs data.Slots for the indices and data.Atlas for the sprite names. A bad structure fails the
// whole file, but a sprite that cannot be found costs only its own picture.
void ParseSkins(const Json& root, SkeletonData& data)
{
    const Json& skins = ObjectAt(root, "skins", "the file");
    for (const auto& [skinName, slots] : skins.items())
    {
        const std::string where = "skin " + Quote(skinName);
        if (!slots.is_object())
        {
            throw FormatError(where + " must be an object of slots");
        }
        Skin skin;
        skin.Name = skinName;
        for (const auto& [slotName, attachments] : slots.items())
        {
            const int slotIndex = data.FindSlot(slotName);
            if (slotIndex < 0)
            {
                throw FormatError(where + ": slot " + Quote(slotName) + " does not exist");
            }
            if (!attachments.is_object())
            {
                throw FormatError(where + ", slot " + Quote(slotName) + " must be an object of attachments");
            }
            for (const auto& [attachmentName, entry] : attachments.items())
            {
                const std::string named = where + ", attachment " + Quote(attachmentName);
                if (!entry.is_object())
                {
                    throw FormatError(named + " must be an object");
                }
                RegionAttachment region;
                region.Name = attachmentName;
                // An attachment without "sprite" uses its own name. The atlas goes in front: with
                // atlas "atlas/gift_box", an attachment "Lid" asks for "atlas/gift_box/Lid". With
                // an empty atlas the name is used as written.
                const std::string sprite = StringOr(entry, "sprite", attachmentName, named);
                region.SpriteName = data.Atlas.empty() ? sprite : data.Atlas + "/" + sprite;
                region.Picture = SpriteResolver::Resolve(region.SpriteName);
                // Logged and not thrown, so the rest of the skeleton stays usable. The attachment
                // is still stored with its placement, and Picture stays null.
                if (!region.Picture)
                {
                    Log::Error("SkeletonData '" + data.Name + "': " + named + ": sprite " + Quote(region.SpriteName) +
                               " not found; the attachment draws nothing");
                }
                // The sprite's pixel size stands in for a missing "width" or "height", one pixel
                // to one skeleton unit. A file that gives only "width" keeps the sprite's own
                // height.
                const Vec2 natural = region.Picture ? region.Picture->GetPixelSize() : Vec2{};
                region.X = NumberOr(entry, "x", 0.0f, named);
                region.Y = NumberOr(entry, "y", 0.0f, named);
                region.Rotation = NumberOr(entry, "rotation", 0.0f, named);
                region.ScaleX = NumberOr(entry, "scaleX", 1.0f, named);
                region.ScaleY = NumberOr(entry, "scaleY", 1.0f, named);
                region.Width = NumberOr(entry, "width", natural.x, named);
                region.Height = NumberOr(entry, "height", natural.y, named);
                // Has to follow the placement fields above, as the corners are worked out from
                // them and are not updated when a field changes later.
                region.UpdateCorners();
                skin.Attachments[slotIndex].emplace(attachmentName, std::move(region));
            }
        }
        data.Skins.push_back(std::move(skin));
    }
}

// Adds one BoneTimeline to the clip for each kind listed under a bone, so a bone with "rotate" and
// "scale" gives two entries with the same BoneIndex. An unknown bone or kind is an error.
void ParseBoneTimelines(const Json& bones, const SkeletonData& data, AnimationClip& clip, const std::string& where)
{
    for (const auto& [boneName, timelines] : bones.items())
    {
        const int boneIndex = data.FindBone(boneName);
        if (boneIndex < 0)
        {
            throw FormatError(where + ": bone " + Quote(boneName) + " does not exist");
        }
        if (!timelines.is_object())
        {
            throw FormatError(where + ", bone " + Quote(boneName) + " must be an object of timelines");
        }
        for (const auto& [kindName, keys] : timelines.items())
        {
            BoneTimeline timeline;
            timeline.BoneIndex = boneIndex;
            if (kindName == "rotate")
                timeline.Kind = BoneTimelineKind::Rotate;
            else if (kindName == "translate")
                timeline.Kind = BoneTimelineKind::Translate;
            else if (kindName == "scale")
                timeline.Kind = BoneTimelineKind::Scale;
            else
                throw FormatError(where + ", bone " + Quote(boneName) + ": timeline " + Quote(kindName) +
                                  " is not rotate, translate or scale");
            const std::string named = where + ", bone " + Quote(boneName) + " " + kindName;
            // A component left out of a key takes the value that changes nothing: 1 for scale, 0
            // for the others. The key {"time": 0.5, "x": 2} is X 2, Y 1 in a scale timeline and X
            // 2, Y 0 in a translate one.
            const float neutral = timeline.Kind == BoneTimelineKind::Scale ? 1.0f : 0.0f;
            const Json& list = KeyList(keys, named);
            for (std::size_t i = 0; i < list.size(); ++i)
            {
                BoneKey key;
                key.Time = KeyTime(list[i], timeline.Keys.empty() ? 0.0f : timeline.Keys.back().Time, i, named);
                // A rotation has a single number, read from "value" and kept in X; Y keeps its
                // default and carries no meaning for this kind.
                if (timeline.Kind == BoneTimelineKind::Rotate)
                {
                    key.X = NumberOr(list[i], "value", neutral, named);
                }
                else
                {
                    key.X = NumberOr(list[i], "x", neutral, named);
                    key.Y = NumberOr(list[i], "y", neutral, named);
                }
                key.Ease = ParseCurve(list[i], named);
                timeline.Keys.push_back(key);
            }
            clip.BoneTimelines.push_back(std::move(timeline));
        }
    }
}

// Sorts a slot's timelines into two lists of the clip, since attachment keys hold a name and
// colour keys hold a colour with easing. Both kinds follow the same time rules through KeyTime.
void ParseSlotTimelines(const Json& slots, const SkeletonData& data, AnimationClip& clip, const std::string& where)
{
    for (const auto& [slotName, timelines] : slots.items())
    {
        const int slotIndex = data.FindSlot(slotName);
        if (slotIndex < 0)
        {
            throw FormatError(where + ": slot " + Quote(slotName) + " does not exist");
        }
        if (!timelines.is_object())
        {
            throw FormatError(where + ", slot " + Quote(slotName) + " must be an object of timelines");
        }
        for (const auto& [kindName, keys] : timelines.items())
        {
            const std::string named = where + ", slot " + Quote(slotName) + " " + kindName;
            const Json& list = KeyList(keys, named);
            if (kindName == "attachment")
            {
                AttachmentTimeline timeline;
                timeline.SlotIndex = slotIndex;
                for (std::size_t i = 0; i < list.size(); ++i)
                {
                    AttachmentKey key;
                    key.Time = KeyTime(list[i], timeline.Keys.empty() ? 0.0f : timeline.Keys.back().Time, i, named);
                    // A missing or null name is stored as the empty name and is no error. No curve
                    // is read for these keys, because a name cannot be blended into the next one.
                    key.Name = StringOr(list[i], "name", "", named);
                    timeline.Keys.push_back(std::move(key));
                }
                clip.AttachmentTimelines.push_back(std::move(timeline));
            }
            else if (kindName == "color")
            {
                ColorTimeline timeline;
                timeline.SlotIndex = slotIndex;
                for (std::size_t i = 0; i < list.size(); ++i)
                {
                    ColorKey key;
                    key.Time = KeyTime(list[i], timeline.Keys.empty() ? 0.0f : timeline.Keys.back().Time, i, named);
                    auto color = list[i].find("color");
                    // A colour key has no default value, unlike a bone key. Only an absent key is
                    // caught here; an explicit null goes on to ParseColor, which rejects it
                    // because it is not a text.
                    if (color == list[i].end())
                    {
                        throw FormatError(named + ": key " + std::to_string(i) + " has no colour");
                    }
                    key.Value = ParseColor(*color, named);
                    key.Ease = ParseCurve(list[i], named);
                    timeline.Keys.push_back(key);
                }
                clip.ColorTimelines.push_back(std::move(timeline));
            }
            else
            {
                throw FormatError(where + ", slot " + Quote(slotName) + ": timeline " + Quote(kindName) +
                                  " is not attachment or color");
            }
        }
    }
}

// Builds the clips in file order. Needs the finished bone and slot lists, since timelines keep
// indices and not names.
void ParseAnimations(const Json& root, SkeletonData& data)
{
    const Json& animations = ObjectAt(root, "animations", "the file");
    for (const auto& [name, entry] : animations.items())
    {
        const std::string where = "animation " + Quote(name);
        if (!entry.is_object())
        {
            throw FormatError(where + " must be an object");
        }
        AnimationClip clip;
        clip.Name = name;
        ParseBoneTimelines(ObjectAt(entry, "bones", where), data, clip, where);
        ParseSlotTimelines(ObjectAt(entry, "slots", where), data, clip, where);
        // Read after both kinds of timeline, because the fallback is the last key's time and would
        // not cover keys added later. With the last key at 1.5 s and no "duration", the clip lasts
        // 1.5 s; a given duration wins, even when it is shorter or longer than the keys.
        clip.Duration = NumberOr(entry, "duration", clip.LastKeyTime(), where);
        if (clip.Duration < 0.0f)
        {
            throw FormatError(where + ": the duration cannot be negative");
        }
        data.Animations.push_back(std::move(clip));
    }
}

// The folder part of a name ("atlas/gift_box/GiftBox" -> "atlas/gift_box").
std::string FolderOf(std::string_view name)
{
    // A name without a slash has no folder and gives an empty text, which leaves the sprite names
    // of that skeleton without a prefix.
    const auto slash = name.find_last_of('/');
    return slash == std::string_view::npos ? std::string() : std::string(name.substr(0, slash));
}

// Keyed by the name given to Load. std::less<> lets find take a string_view without building a
// string. An entry whose data has been freed stays in the map until the same name is loaded again
// or the cache is cleared.
std::map<std::string, std::weak_ptr<SkeletonData>, std::less<>>& Cache()
{
    static std::map<std::string, std::weak_ptr<SkeletonData>, std::less<>> cache;
    return cache;
}
} // namespace

// Scales the half extents, rotates them counter-clockwise and then moves them by X, Y, so the
// offset itself is neither scaled nor rotated. For Width 100, Height 50, scale 1, Rotation 90 and
// X 10, Y 0, the lower-left corner (-50, -25) lands at (35, -50).
void RegionAttachment::UpdateCorners()
{
    const float radians = Rotation * DEGREES_TO_RADIANS;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    const float halfWidth = 0.5f * Width * ScaleX;
    const float halfHeight = 0.5f * Height * ScaleY;
    // Named for the unrotated picture. The order around the edge stays the same after rotation; a
    // single negative scale reverses its winding.
    const Vec2 local[4] = {{-halfWidth, -halfHeight}, {halfWidth, -halfHeight}, {halfWidth, halfHeight}, {-halfWidth, halfHeight}};
    for (int i = 0; i < 4; ++i)
    {
        Corners[i] = {X + local[i].x * cosine - local[i].y * sine, Y + local[i].x * sine + local[i].y * cosine};
    }
}

// Searches this one skin only; falling back on the default skin is left to the caller. The pointer
// refers into the map, so it lives no longer than the skin.
const RegionAttachment* Skin::Find(int slotIndex, std::string_view name) const
{
    auto slot = Attachments.find(slotIndex);
    if (slot == Attachments.end())
    {
        return nullptr;
    }
    auto it = slot->second.find(name);
    return it == slot->second.end() ? nullptr : &it->second;
}

std::shared_ptr<SkeletonData> SkeletonData::Parse(std::string_view text, std::string_view name)
{
    // The last argument turns exceptions off: broken JSON comes back as a discarded value, which
    // the check below handles together with a root that is no object.
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object())
    {
        Log::Error("SkeletonData '" + std::string(name) + "': not a JSON object; the skeleton draws nothing");
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    data->Name = std::string(name);
    try
    {
        // The atlas must be known before ParseSkins, which puts it in front of each sprite name.
        // Without an "atlas" field, "atlas/gift_box/GiftBox" gives "atlas/gift_box".
        data->Atlas = StringOr(root, "atlas", FolderOf(name), "the file");
        // The atlas comes from the file's text, so it is checked in the same way as a name passed
        // to Load. Empty is allowed and means no prefix.
        if (!data->Atlas.empty() && !SpriteResolver::IsSafeName(data->Atlas))
        {
            throw FormatError("atlas " + Quote(data->Atlas) + " leaves the data folders");
        }
        data->PixelsPerUnit = NumberOr(root, "pixelsPerUnit", DEFAULT_PIXELS_PER_UNIT, "the file");
        if (data->PixelsPerUnit <= 0.0f)
        {
            throw FormatError("'pixelsPerUnit' must be above 0");
        }
        // The order matters: slots look up bones, skins look up slots, and animations look up
        // both.
        ParseBones(root, *data);
        ParseSlots(root, *data);
        ParseSkins(root, *data);
        ParseAnimations(root, *data);
    }
    catch (const FormatError& fault)
    {
        Log::Error("SkeletonData '" + std::string(name) + "': " + fault.what() + "; the skeleton draws nothing");
        return nullptr;
    }
    return data;
}

// Returns the living copy when there is one, else reads and parses the file. Failures are not
// remembered, so the next call for the same name tries again and logs again.
std::shared_ptr<SkeletonData> SkeletonData::Load(std::string_view name)
{
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end())
    {
        // lock can give nullptr when the last user has let go since; the file is then read again
        // and the entry replaced below.
        if (auto shared = it->second.lock())
        {
            return shared;
        }
    }
    // Checked after the cache without loss, since only names that passed this check are ever
    // stored there. It has to come before the name is made part of a path.
    if (name.empty() || !SpriteResolver::IsSafeName(name))
    {
        Log::Error("SkeletonData: the name '" + std::string(name) + "' is empty or leaves the data folders; refused");
        return nullptr;
    }
    std::string error;
    // The bundle goes first, so a loose file of the same name is used only when the bundle read
    // gives nothing. The reason left in error goes into the log line if the loose file is missing
    // too.
    std::optional<std::string> text = BundleSpriteSource::ReadFile(std::string(name) + BUNDLE_ASSET_SUFFIX, error);
    if (!text)
    {
        const std::string path = SpriteResolver::GetBaseFolder() + "/" + std::string(name) + FILE_SUFFIX;
        text = FileSystem::ReadFile(path);
        if (!text)
        {
            Log::Error("SkeletonData: '" + std::string(name) + "' not found (" +
                       (error.empty() ? "no bundle holds it" : error) + ", and no file " + path +
                       "); the skeleton draws nothing");
            return nullptr;
        }
    }
    std::shared_ptr<SkeletonData> data = Parse(*text, name);
    if (data)
    {
        cache[std::string(name)] = data;
    }
    return data;
}

// Drops only the weak pointers. Skeletons that hold data keep it, and a later Load makes a second,
// separate copy beside it.
void SkeletonData::ClearCache() { Cache().clear(); }

// A walk from the front that returns the first match. While ParseBones is running it sees only the
// bones stored so far, which the parent check there relies on.
int SkeletonData::FindBone(std::string_view name) const
{
    for (std::size_t i = 0; i < Bones.size(); ++i)
    {
        if (Bones[i].Name == name)
            return static_cast<int>(i);
    }
    return -1;
}

int SkeletonData::FindSlot(std::string_view name) const
{
    for (std::size_t i = 0; i < Slots.size(); ++i)
    {
        if (Slots[i].Name == name)
            return static_cast<int>(i);
    }
    return -1;
}

// The pointer refers into Skins and is valid only while this object lives and the vector is not
// changed. The same holds for FindAnimation and its list.
const Skin* SkeletonData::FindSkin(std::string_view name) const
{
    for (const Skin& skin : Skins)
    {
        if (skin.Name == name)
            return &skin;
    }
    return nullptr;
}

const AnimationClip* SkeletonData::FindAnimation(std::string_view name) const
{
    for (const AnimationClip& clip : Animations)
    {
        if (clip.Name == name)
            return &clip;
    }
    return nullptr;
}

const Skin* SkeletonData::GetDefaultSkin() const { return FindSkin(DEFAULT_SKIN); }

} // namespace orbis
