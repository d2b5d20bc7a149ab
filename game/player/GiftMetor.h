// The chapter-gift burst: a gift box grows from the task panel to the screen centre, bursts open and claps.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/tween/Sequence.h"

namespace orbis
{
class ParticleSystem;
class Transform;
} // namespace orbis

namespace vorta
{

class SkeletonAnimController;

// Sits on the UI manager's overlay canvas, parked off screen and hidden between uses. The gift box is a
// skeleton on the canvas; its "Born" animation (the lid pops, the ribbons fly, the box squashes and
// bounces) sets the burst's timing: the sequences read its length from the skeleton data.
// Prefab fields (paths): "GiftKinet" (the gift box's SkeletonAnimController), "BoomEffect", "ClapEffect"
// (ParticleSystems).
class GiftMetor final : public orbis::Component
{
public:
    // Where the flyer waits between uses, off screen.
    static constexpr orbis::Vec3 OriginalPos{10000.0f, 10000.0f, -90.0f};
    // Where the gift bursts: the screen centre, at the flyers' depth.
    static constexpr orbis::Vec3 CentrePos{0.0f, 0.0f, -90.0f};
    // The gift's scale when it sets off and when it has reached the centre, and the flight's length.
    static constexpr orbis::Vec3 StartGiftScale{0.12f, 0.12f, 1.0f};
    static constexpr orbis::Vec3 EndGiftScale{0.5f, 0.5f, 1.0f};
    static constexpr float flyDuration = 0.5f;
    // Pause between landing and bursting.
    static constexpr float BORN_DELAY = 0.1f;
    // The gift box's opening animation.
    static constexpr const char* BORN_ANIMATION = "Born";

    // The gift box, its burst when it opens and the clap after the reward panel.
    orbis::Ref<SkeletonAnimController> GiftKinet;
    orbis::Ref<orbis::ParticleSystem> BoomEffect;
    orbis::Ref<orbis::ParticleSystem> ClapEffect;

    // Flies the small gift from start (a world point) to the centre while it grows, plays "Born" with the
    // burst, then hides the gift. The sequence plays at once; wait for its completion.
    orbis::Sequence BoomPerform(orbis::Vec3 start);
    // Shows the clap; when it has played, hides it and parks the flyer.
    orbis::Sequence ClapToEnd();
    // Length of the gift's "Born" animation, from its skeleton data (0 without a gift box).
    float GetBornDuration() const;

    void ReadFields(orbis::FieldReader& fields) override;

protected:
    void Awake() override;

private:
    void EffectsOff();
    static void EffectOn(orbis::ParticleSystem* effect);
};

} // namespace vorta
