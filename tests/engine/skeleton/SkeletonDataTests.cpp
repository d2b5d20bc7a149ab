// Skeleton files: what a valid file gives, how broken files are refused, and the bones' world transforms.
#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "tests/engine/skeleton/SkeletonTestSupport.h"

namespace orbis::skeleton_test
{

namespace
{
// Wide enough for expected positions that were rounded to three decimals by hand, such as -14.330.
constexpr float EPSILON = 1e-3f;

TEST(SkeletonData, AValidFileGivesBonesSlotsSkinsAndAnimations)
{
    // Must exist before the parse, which looks up the attachments' pictures and takes left-out
    // sizes from them.
    TestSprites sprites;
    auto data = ParseChain();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Atlas, "test");
    EXPECT_EQ(data->PixelsPerUnit, 100.0f) << "the default";
    ASSERT_EQ(data->Bones.size(), 3u);
    // Parents are stored as indices into Bones, not as names. FindSlot likewise returns an index,
    // and that index is what a skin's Find takes together with the attachment name.
    EXPECT_EQ(data->Bones[2].Parent, 1);
    EXPECT_EQ(data->FindSlot("hand"), 2);
    EXPECT_EQ(data->Slots[2].SetupColor, Color::FromHex(0xFF0000, 128.0f / 255.0f));
    const RegionAttachment* palm = data->GetDefaultSkin()->Find(2, "palm");
    ASSERT_NE(palm, nullptr);
    EXPECT_EQ(palm->SpriteName, "test/palm");
    EXPECT_NE(palm->Picture, nullptr);
    EXPECT_EQ(palm->Width, TestSprites::WIDTH) << "a left-out size is the sprite's";
    EXPECT_EQ(palm->Height, TestSprites::HEIGHT);
    // An attachment can use a sprite whose name differs from its own. In both cases the atlas name
    // goes in front, as in "test/palm" and "test/fist_art".
    EXPECT_EQ(data->GetDefaultSkin()->Find(2, "fist")->SpriteName, "test/fist_art");
    EXPECT_NE(data->FindSkin("gloved"), nullptr);
    ASSERT_NE(data->FindAnimation("Move"), nullptr);
    EXPECT_FLOAT_EQ(data->FindAnimation("Move")->Duration, 1.5f) << "without a duration, the last key's time";
    EXPECT_FLOAT_EQ(data->FindAnimation("Grow")->Duration, 2.0f);
    EXPECT_FLOAT_EQ(data->FindAnimation("Blink")->Duration, 0.25f) << "a duration given by the file";
    EXPECT_EQ(data->FindAnimation("Nope"), nullptr);
}

TEST(SkeletonData, AnAttachmentsCornersFollowItsOffsetTurnAndScale)
{
    RegionAttachment region;
    region.X = 10.0f;
    region.Y = 5.0f;
    region.Rotation = 90.0f;
    region.ScaleX = 2.0f;
    region.Width = 4.0f;
    region.Height = 2.0f;
    // Corners are computed from the fields by this call, so it has to come after they are set.
    // Size is scaled first, then turned, then moved by the offset: (1, -4) plus (10, 5) gives (11,
    // 1) for corner 0, and (-1, 4) plus (10, 5) gives (9, 9) for corner 2.
    region.UpdateCorners();
    // Half sizes (4, 1) turned a quarter: lower-left (-4, -1) -> (1, -4), upper-right (4, 1) -> (-1, 4).
    EXPECT_NEAR(region.Corners[0].x, 11.0f, EPSILON);
    EXPECT_NEAR(region.Corners[0].y, 1.0f, EPSILON);
    EXPECT_NEAR(region.Corners[2].x, 9.0f, EPSILON);
    EXPECT_NEAR(region.Corners[2].y, 9.0f, EPSILON);
}

TEST(SkeletonData, AMissingSpriteIsLoggedAndItsAttachmentDrawsNothing)
{
    LogCapture log;
    auto data = SkeletonData::Parse(
        R"({ "atlas": "nowhere", "bones": [ { "name": "root" } ], "slots": [ { "name": "s", "bone": "root", "attachment": "a" } ],
             "skins": { "default": { "s": { "a": { "width": 5, "height": 5 } } } } })",
        "nowhere/Thing");
    ASSERT_NE(data, nullptr) << "the skeleton itself is fine";
    // The attachment is still in the skin and only its picture is null, so code that draws has to
    // check Picture and not just the result of Find.
    EXPECT_EQ(data->GetDefaultSkin()->Find(0, "a")->Picture, nullptr);
    EXPECT_TRUE(log.Contains("SkeletonData 'nowhere/Thing'"));
    EXPECT_TRUE(log.Contains("sprite 'nowhere/a' not found"));
}

// A broken file and the fault its log line names.
struct BrokenFile
{
    const char* Name;
    const char* Text;
    // A part of the expected message, not the whole line. It names the offending item, so a file
    // refused for some other reason fails the test.
    const char* Fault;
};

void PrintTo(const BrokenFile& c, std::ostream* os) { *os << c.Name; }

class BrokenSkeletonFile : public ::testing::TestWithParam<BrokenFile>
{
};

TEST_P(BrokenSkeletonFile, IsRefusedWithALogLineNamingTheFault)
{
    LogCapture log;
    EXPECT_EQ(SkeletonData::Parse(GetParam().Text, "test/Broken"), nullptr);
    EXPECT_TRUE(log.Contains("SkeletonData 'test/Broken'"));
    // The last message is added to help with a failure. The check for an empty log comes first
    // because back() on an empty vector is undefined.
    EXPECT_TRUE(log.Contains(GetParam().Fault)) << "log: " << (log.Messages().empty() ? "" : log.Messages().back().Text);
    EXPECT_TRUE(log.Contains("the skeleton draws nothing"));
}

// Each text is otherwise as small as it can be, so that one fault decides the outcome. Unknown
// bones and timeline kinds are refused even when their key list is empty. Keys are counted from
// zero: in "KeysOutOfOrder" the second key, at 0.5 s after one at 1 s, is reported as key 1.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenSkeletonFile,
    ::testing::Values(
        BrokenFile{"NotJson", "{ bones: ", "not a JSON object"},
        BrokenFile{"NoBones", R"({ "bones": [] })", "at least the root bone"},
        BrokenFile{"UnknownParent", R"({ "bones": [ { "name": "root" }, { "name": "a", "parent": "b" } ] })",
                   "parent 'b' is not a bone listed before it"},
        BrokenFile{"TwoRoots", R"({ "bones": [ { "name": "root" }, { "name": "a" } ] })", "bone 'a' has no parent"},
        BrokenFile{"BoneNamedTwice", R"({ "bones": [ { "name": "root" }, { "name": "root", "parent": "root" } ] })",
                   "bone 'root' is named twice"},
        BrokenFile{"NumberAsText", R"({ "bones": [ { "name": "root", "x": "ten" } ] })", "'x' must be a number"},
        BrokenFile{"SlotOnUnknownBone", R"({ "bones": [ { "name": "root" } ], "slots": [ { "name": "s", "bone": "leg" } ] })",
                   "slot 's': bone 'leg' does not exist"},
        BrokenFile{"BadSlotColour",
                   R"({ "bones": [ { "name": "root" } ], "slots": [ { "name": "s", "bone": "root", "color": "#12" } ] })",
                   "'#12' is not a colour"},
        BrokenFile{"SkinOfUnknownSlot", R"({ "bones": [ { "name": "root" } ], "skins": { "default": { "s": { "a": {} } } } })",
                   "skin 'default': slot 's' does not exist"},
        BrokenFile{"TimelineOfUnknownBone",
                   R"({ "bones": [ { "name": "root" } ], "animations": { "Go": { "bones": { "leg": { "rotate": [] } } } } })",
                   "animation 'Go': bone 'leg' does not exist"},
        BrokenFile{"UnknownTimelineKind",
                   R"({ "bones": [ { "name": "root" } ], "animations": { "Go": { "bones": { "root": { "shear": [] } } } } })",
                   "timeline 'shear' is not rotate, translate or scale"},
        BrokenFile{"KeysOutOfOrder",
                   R"({ "bones": [ { "name": "root" } ], "animations": { "Go": { "bones": { "root": { "rotate": [
                        { "time": 1, "value": 0 }, { "time": 0.5, "value": 1 } ] } } } } })",
                   "key 1 is at 0.500000 s, before the key ahead of it"},
        BrokenFile{"UnknownCurve",
                   R"({ "bones": [ { "name": "root" } ], "animations": { "Go": { "bones": { "root": { "rotate": [
                        { "time": 0, "value": 0, "curve": "wobbly" } ] } } } } })",
                   "curve 'wobbly' is not"},
        BrokenFile{"ColourKeyWithoutColour",
                   R"({ "bones": [ { "name": "root" } ], "slots": [ { "name": "s", "bone": "root" } ],
                        "animations": { "Go": { "slots": { "s": { "color": [ { "time": 0 } ] } } } } })",
                   "key 0 has no colour"},
        BrokenFile{"AtlasOutsideTheData", R"({ "atlas": "../secret", "bones": [ { "name": "root" } ] })",
                   "atlas '../secret' leaves the data folders"}),
    [](const ::testing::TestParamInfo<BrokenFile>& info) { return std::string(info.param.Name); });

TEST(SkeletonData, AMissingOrUnsafeNameIsLoggedAndLoadsNothing)
{
    LogCapture log;
    EXPECT_EQ(SkeletonData::Load("atlas/none/Nobody"), nullptr);
    EXPECT_TRUE(log.Contains("SkeletonData: 'atlas/none/Nobody' not found"));
    // This name climbs out of the data folders and is refused with a message of its own, distinct
    // from the "not found" of a name that is merely absent. Both cases return null.
    EXPECT_EQ(SkeletonData::Load("../etc/passwd"), nullptr);
    EXPECT_TRUE(log.Contains("leaves the data folders; refused"));
}

// A three-level chain root -> mid -> tip and where the tip lands, worked out by hand.
struct ChainCase
{
    const char* Name;
    // The three bones hold local values only. Names and parent indices are filled in by the test
    // body, so a case doesn't set them.
    BoneData Root;
    BoneData Mid;
    BoneData Tip;
    // Expected world values of the tip, with the rotation in degrees.
    float TipX, TipY, TipRotation, TipScaleX, TipScaleY;
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.Name; }

class BoneChain : public ::testing::TestWithParam<ChainCase>
{
};

// The defaults describe a bone that is neither turned nor scaled and inherits both from its
// parent, so a case spells out just what differs.
BoneData MakeBone(float x, float y, float rotation = 0.0f, float scaleX = 1.0f, float scaleY = 1.0f,
                  bool inheritRotation = true, bool inheritScale = true)
{
    BoneData bone;
    bone.X = x;
    bone.Y = y;
    bone.Rotation = rotation;
    bone.ScaleX = scaleX;
    bone.ScaleY = scaleY;
    bone.InheritRotation = inheritRotation;
    bone.InheritScale = inheritScale;
    return bone;
}

TEST_P(BoneChain, TheTipsWorldTransformIsTheHandComputedOne)
{
    auto data = std::make_shared<SkeletonData>();
    data->Name = "test/Chain3";
    // The order matters: the parent indices set below refer to positions in this list, and a
    // parent stands ahead of its child.
    data->Bones = {GetParam().Root, GetParam().Mid, GetParam().Tip};
    data->Bones[0].Name = "root";
    data->Bones[1].Name = "mid";
    data->Bones[1].Parent = 0;
    data->Bones[2].Name = "tip";
    data->Bones[2].Parent = 1;
    Skeleton skeleton(data);
    // Works out the World fields from the local values, so it has to run before the tip is read.
    skeleton.UpdateWorldTransform();
    const Bone& tip = skeleton.GetBones()[2];
    EXPECT_NEAR(tip.World.tx, GetParam().TipX, EPSILON);
    EXPECT_NEAR(tip.World.ty, GetParam().TipY, EPSILON);
    EXPECT_NEAR(tip.WorldRotation, GetParam().TipRotation, EPSILON);
    EXPECT_NEAR(tip.WorldScaleX, GetParam().TipScaleX, EPSILON);
    EXPECT_NEAR(tip.WorldScaleY, GetParam().TipScaleY, EPSILON);
    // The matrix is the rotation times the scale, with no shear: its columns stay at right angles.
    EXPECT_NEAR(tip.World.a * tip.World.c + tip.World.b * tip.World.d, 0.0f, EPSILON);
}

// "ScaledRootTurnedMid": the root's scale (2, 3) puts mid at (20, 30); the tip's offset 5 is
// stretched to 10 along mid's turned x axis, giving (20, 40). "MirroredRoot": mid lands at (-10,
// 0), and the tip adds -5 * (0.866, -0.5) = (-4.33, 2.5). The inherit flags affect only the bone's
// own turn or scale, not its place: in "TipKeepsItsOwnScale" the tip still sits at 20 + 5 * 2 =
// 30, with scale 1.
INSTANTIATE_TEST_SUITE_P(
    Chains, BoneChain,
    ::testing::Values(
        ChainCase{"OffsetsAddUp", MakeBone(1, 2), MakeBone(10, 0), MakeBone(5, 0), 16, 2, 0, 1, 1},
        ChainCase{"RootTurnedAQuarter", MakeBone(0, 0, 90), MakeBone(10, 0), MakeBone(5, 0), 0, 15, 90, 1, 1},
        ChainCase{"EveryLevelTurns", MakeBone(0, 0, 90), MakeBone(10, 0, 90), MakeBone(5, 0), -5, 10, 180, 1, 1},
        // Shear-free: the mid bone turns inside the root's stretch without being skewed by it.
        ChainCase{"ScaledRootTurnedMid", MakeBone(0, 0, 0, 2, 3), MakeBone(10, 10, 90), MakeBone(5, 0), 20, 40, 90, 2, 3},
        // cos 30 = 0.866: the mid bone turns the other way under the mirror.
        ChainCase{"MirroredRoot", MakeBone(0, 0, 0, -1, 1), MakeBone(10, 0, 30), MakeBone(5, 0), -14.330f, 2.5f, -30, -1, 1},
        ChainCase{"TipKeepsItsOwnRotation", MakeBone(0, 0, 90), MakeBone(10, 0), MakeBone(5, 0, 10, 1, 1, false), 0, 15,
                  10, 1, 1},
        ChainCase{"TipKeepsItsOwnScale", MakeBone(0, 0, 0, 2, 2), MakeBone(10, 0), MakeBone(5, 0, 0, 1, 1, true, false), 30,
                  0, 0, 1, 1}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace orbis::skeleton_test
