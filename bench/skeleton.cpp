// Twenty animated skeletons of thirty bones: one frame of their update and of handing their quads to the
// draw queue (budget 0.3 ms a frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawCollector.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace
{

using namespace orbis;

constexpr int SKELETONS = 20;
constexpr int BONES = 30;
constexpr int PICTURE_SIZE = 32;
constexpr float BONE_LENGTH = 20.0f;
constexpr float SPACING = 0.6f;
constexpr int COLUMNS = 5;
constexpr float CAMERA_SIZE = 6.4f;
constexpr float CYCLE = 1.0f;
// An odd count gives the first and last key the same swing, so the turning closes without a jump
// when the animation loops.
constexpr int KEYS = 5;
constexpr float SWING = 30.0f;
// Set-up turns vary over seven bones in steps of ten degrees; every third bone also bobs a tenth of
// its swing.
constexpr int TURN_PATTERN = 7;
constexpr float TURN_STEP = 10.0f;
constexpr float BOB_SHARE = 0.1f;
constexpr int BOBBING_EVERY = 3;
const Color TINT_END{1.0f, 0.5f, 0.5f, 0.8f};

// A tree of bones (each bone's parent is the one halfway up the list, so the chains are five deep),
// a picture per bone, and a looping animation that turns every bone on a bezier and moves and tints some.
std::shared_ptr<SkeletonData> MakeData()
{
    auto data = std::make_shared<SkeletonData>();
    data->Name = "bench/Thirty";
    auto texture = Texture::FromImage(Image(PICTURE_SIZE, PICTURE_SIZE, Rgba8{255, 255, 255, 255}), "bone");
    auto sprite = Sprite::FromTexture(texture, "bone");
    Skin skin;
    skin.Name = SkeletonData::DEFAULT_SKIN;
    AnimationClip clip;
    clip.Name = "Dance";
    clip.Duration = CYCLE;
    for (int i = 0; i < BONES; ++i)
    {
        BoneData bone;
        bone.Name = "bone" + std::to_string(i);
        // This lays a binary tree out in order: bones 1 and 2 hang from 0, bones 3 and 4 from 1,
        // and bone 29 from 14. A parent thus has a lower index than its children, and -1 marks the
        // root.
        bone.Parent = i == 0 ? -1 : (i - 1) / 2;
        bone.X = i == 0 ? 0.0f : BONE_LENGTH;
        // Bone 6 is turned by 60 degrees and bone 7 is back at 0.
        bone.Rotation = static_cast<float>(i % TURN_PATTERN) * TURN_STEP;
        data->Bones.push_back(bone);
        SlotSetup slot;
        slot.Name = "slot" + std::to_string(i);
        // Each bone has one slot with the same index, so i serves below as bone index, slot index
        // and key into the skin.
        slot.Bone = i;
        slot.Attachment = "picture";
        data->Slots.push_back(slot);
        RegionAttachment region;
        region.Name = "picture";
        region.Picture = sprite;
        region.Width = PICTURE_SIZE;
        region.Height = PICTURE_SIZE;
        // Has to run after the size is set and before the region is copied into the skin.
        region.UpdateCorners();
        skin.Attachments[i].emplace("picture", region);

        BoneTimeline rotate;
        rotate.BoneIndex = i;
        rotate.Kind = BoneTimelineKind::Rotate;
        for (int k = 0; k < KEYS; ++k)
        {
            BoneKey key;
            // The cast keeps the division from being done in integers; with four intervals the
            // keys fall at 0, 0.25, 0.5, 0.75 and 1, the last one exactly at the end of the cycle.
            key.Time = CYCLE * static_cast<float>(k) / (KEYS - 1);
            key.X = (k % 2 == 0 ? -SWING : SWING);
            key.Ease = Curve{CurveKind::Bezier, 0.25f, 0.1f, 0.25f, 1.0f};
            rotate.Keys.push_back(key);
        }
        clip.BoneTimelines.push_back(rotate);
        // Bones 0, 3, 6 and so on up to 27 enter here, so ten of the thirty get a second bone
        // timeline and a tint.
        if (i % BOBBING_EVERY == 0)
        {
            // A copy of the rotation keeps its times, curves and X values of -30 and 30; the loop
            // below adds only Y, which becomes -3 or 3.
            BoneTimeline translate = rotate;
            translate.Kind = BoneTimelineKind::Translate;
            for (BoneKey& key : translate.Keys)
            {
                key.Y = key.X * BOB_SHARE;
            }
            clip.BoneTimelines.push_back(translate);
            ColorTimeline tint;
            tint.SlotIndex = i;
            tint.Keys = {ColorKey{0.0f, Color::White(), {}}, ColorKey{CYCLE, TINT_END, {}}};
            clip.ColorTimelines.push_back(tint);
        }
    }
    // Moved in after the loop, when the skin and the clip have their entries for all bones;
    // neither local is used again.
    data->Skins.push_back(std::move(skin));
    data->Animations.push_back(std::move(clip));
    return data;
}

// Sets up the scene that both benchmarks measure, so that construction stays outside their loops.
// The camera and the skeletons are held as plain pointers into the scene, so they are usable only
// while the engine lives.
class SkeletonFixture
{
public:
    SkeletonFixture()
    {
        // The clock is installed before the engine is made, and the destructor undoes the two in
        // reverse order.
        Time::SetClock(std::make_unique<VirtualClock>(1.0 / 60.0));
        m_Engine = std::make_unique<Engine>(EngineConfig{});
        m_Engine->Scenes().CreateScene("Bench");
        SceneObject& cameraObject = SceneObject::Create("Camera");
        cameraObject.GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
        m_Camera = &cameraObject.AddComponent<Camera>();
        m_Camera->SetOrthographicSize(CAMERA_SIZE);
        // One data object is built and handed to all twenty skeletons.
        auto data = MakeData();
        for (int i = 0; i < SKELETONS; ++i)
        {
            SceneObject& object = SceneObject::Create("Skeleton" + std::to_string(i));
            // The remainder gives a column from -2 to 2 around x = 0, and the integer division
            // gives the row. Skeleton 7 stands at x = 0, y = 0.6, and the fourth row is at y =
            // 1.8.
            object.GetTransform().SetLocalPosition(
                {SPACING * static_cast<float>(i % COLUMNS - COLUMNS / 2), SPACING * static_cast<float>(i / COLUMNS), 0.0f});
            auto& animation = object.AddComponent<SkeletonAnimation>();
            animation.SetSkeletonData(data);
            // The entry is kept to move its start time: the offsets grow by 0.05, so skeleton 10
            // begins halfway through the cycle.
            auto entry = animation.GetState()->SetAnimation(0, "Dance", true);
            // Out of step with one another, as a crowd would be.
            entry->SetTrackTime(CYCLE * static_cast<float>(i) / SKELETONS);
            m_Skeletons.push_back(&animation);
        }
        // Runs one frame on the new components before any timing starts.
        m_Engine->Tick();
    }
    ~SkeletonFixture()
    {
        m_Engine.reset();
        Time::SetClock(nullptr);
    }

    // One frame: every skeleton's update, then the draw queue collected and sorted and each skeleton's
    // quads built as its Draw hands them on.
    std::size_t Frame()
    {
        // The tick has to come first, because the quads below are built from the state it leaves
        // in each skeleton.
        m_Engine->Tick();
        DrawCollector::Collect(*m_Camera, m_Queue);
        m_Queue.Sort();
        std::size_t quads = 0;
        for (const DrawItem& item : m_Queue.Items())
        {
            // The cast is unchecked and relies on every queued item being a skeleton; another kind
            // of drawable in this scene would need a test here.
            auto* animation = static_cast<SkeletonAnimation*>(item.Target);
            // One buffer serves all skeletons, and the sum below relies on each call replacing its
            // contents instead of adding to them.
            animation->GetPlayer().BuildQuads(animation->SkeletonToWorld(), animation->GetColor(), m_Quads);
            quads += m_Quads.size();
        }
        return quads;
    }
    void UpdateOnly() { m_Engine->Tick(); }

private:
    std::unique_ptr<Engine> m_Engine;
    Camera* m_Camera = nullptr;
    std::vector<SkeletonAnimation*> m_Skeletons;
    DrawQueue m_Queue;
    std::vector<SkeletonQuad> m_Quads;
};

void BM_Update20Skeletons(benchmark::State& state)
{
    SkeletonFixture fixture;
    for (auto _ : state)
    {
        fixture.UpdateOnly();
    }
    state.SetLabel("20 skeletons x 30 bones, engine frame with their update");
}
BENCHMARK(BM_Update20Skeletons)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_UpdateAndSubmit20Skeletons(benchmark::State& state)
{
    SkeletonFixture fixture;
    std::size_t quads = 0;
    for (auto _ : state)
    {
        quads = fixture.Frame();
        benchmark::DoNotOptimize(quads);
    }
    // The count of the last frame. With one picture per bone, twenty skeletons in view come to
    // 600, so a lower number means that some were not drawn.
    state.counters["quads"] = static_cast<double>(quads);
    state.SetLabel("update + draw queue + quads, budget 300 us");
}
BENCHMARK(BM_UpdateAndSubmit20Skeletons)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace
