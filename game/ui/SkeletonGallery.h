// The third page of the gallery: the skeleton runtime at work, with the gift box and a test figure.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/skeleton/AnimationState.h"

namespace orbis
{
class Engine;
class SkeletonAnimation;
} // namespace orbis

namespace vorta
{

class SkeletonAnimController;

// Sits on the page's scene: the gift box (on the canvas) loops "Born"; the figure in the world waves
// (its face swaps to a wink and its cheeks blush), then walks twice from the queue, and starts over when
// the last walk reports its completion. The canvas figure walks on its own, in the "blue" skin.
// Scene fields (paths): "GiftBox" (SkeletonAnimController), "Walker" (SkeletonAnimation).
class SkeletonGallery final : public orbis::Component
{
public:
    // The page's scene in the build list.
    static constexpr const char* GALLERY_SCENE = "SkeletonGallery";
    static constexpr const char* GIFT_ANIMATION = "Born";
    static constexpr const char* WAVE_ANIMATION = "Wave";
    static constexpr const char* WALK_ANIMATION = "Walk";
    // Walks queued after each wave.
    static constexpr int WALKS_PER_ROUND = 2;

    orbis::Ref<SkeletonAnimController> GiftBox;
    orbis::Ref<orbis::SkeletonAnimation> Walker;

    // Loads the page (the game's components must be registered); false (logged) when it cannot.
    static bool Load(orbis::Engine& engine);
    // Rounds of wave-and-walk the figure has finished.
    int GetRoundsPlayed() const { return m_Rounds; }

    void ReadFields(orbis::FieldReader& fields) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Waves, then queues the walks; remembers the last walk to know when the round is over.
    void StartRound();

    std::shared_ptr<orbis::TrackEntry> m_LastWalk;
    orbis::AnimationState::ListenerId m_Listener = 0;
    int m_Rounds = 0;
};

} // namespace vorta
