// A flying coin or gem (or booster picture) that travels between a panel and the economy bar.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/tween/Sequence.h"
#include "game/app/GameTypes.h"

namespace orbis
{
class ParticleSystem;
}

namespace vorta
{

// One of the UI manager's markers on its overlay canvas. Parked off screen and hidden between uses; each
// flight starts with every effect off. The trails are world-space particle systems, so they stay behind the
// flyer as it moves; the light is a short one-shot burst at the landing point.
// Prefab fields (paths): "CoinTrailEffect", "DiamondTrailEffect", "LightEffect" (ParticleSystems).
class CurrencyMetor final : public orbis::Component
{
public:
    // Where the flyer waits between flights, off screen.
    static constexpr orbis::Vec3 OriginalPos{10000.0f, 10000.0f, -90.0f};
    // Depth of the flyer during a flight.
    static constexpr float FLY_DEPTH = -90.0f;
    // Seconds from start to end.
    static constexpr float flyDuration = 0.5f;

    // The trails behind a flying coin or gem, and the light where it lands.
    orbis::Ref<orbis::ParticleSystem> CoinTrailEffect;
    orbis::Ref<orbis::ParticleSystem> DiamondTrailEffect;
    orbis::Ref<orbis::ParticleSystem> LightEffect;

    // Flies from start to end (world points) in flyDuration with the trail of the currency. Coins and gems
    // end with the light, then park; any other type parks when it lands. The sequence plays at once.
    orbis::Sequence Perform(CurrencyType type, orbis::Vec3 start, orbis::Vec3 end);
    // Parks the flyer off screen and hides it.
    void HideAtOnce();
    // The light's own length (0 without a light).
    float LightDuration() const;

    void ReadFields(orbis::FieldReader& fields) override;

private:
    // Stops and hides all three effects.
    void EffectsOff();
    static void EffectOn(orbis::ParticleSystem* effect);
};

} // namespace vorta
