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

// Sits on the UI manager's overlay canvas, parked off screen and hidden between uses. The gift box is a
// picture animated by tweens: its "Born" is a squash, a stretch and a settle of BORN_SECONDS (the skeletal
// gift box takes its place once the skeletal runtime is there).
// Prefab fields (paths): "GiftKinet" (the gift box node), "BoomEffect", "ClapEffect" (ParticleSystems).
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
    // Length of the gift box's "Born" animation.
    static constexpr float BORN_SECONDS = 0.6f;

    // The gift box, its burst when it opens and the clap after the reward panel.
    orbis::Ref<orbis::Transform> GiftKinet;
    orbis::Ref<orbis::ParticleSystem> BoomEffect;
    orbis::Ref<orbis::ParticleSystem> ClapEffect;

    // Flies the small gift from start (a world point) to the centre while it grows, plays "Born" with the
    // burst, then hides the gift. The sequence plays at once; wait for its completion.
    orbis::Sequence BoomPerform(orbis::Vec3 start);
    // Shows the clap; when it has played, hides it and parks the flyer.
    orbis::Sequence ClapToEnd();
    // Length of the gift's "Born" animation.
    float GetBornDuration() const { return BORN_SECONDS; }

    void ReadFields(orbis::FieldReader& fields) override;

protected:
    void Awake() override;

private:
    void EffectsOff();
    static void EffectOn(orbis::ParticleSystem* effect);
    // The squash-stretch-settle of the opening box, around EndGiftScale.
    orbis::Sequence Born_Seq();
};

} // namespace vorta
