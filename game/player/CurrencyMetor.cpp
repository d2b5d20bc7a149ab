/*
 * Runs one flight of a reusable marker from activation to parking. Perform places the marker,
 * starts the trail for its currency and returns a sequence that moves it and then parks it through
 * HideAtOnce. The marker is a single object with shared effects, so a second Perform during a
 * flight moves it and resets the effects of the first.
 */
#include "game/player/CurrencyMetor.h"

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "game/res/AudioManager.h"

namespace vorta
{

void CurrencyMetor::ReadFields(orbis::FieldReader& fields)
{
    fields.ReadRef("CoinTrailEffect", CoinTrailEffect);
    fields.ReadRef("DiamondTrailEffect", DiamondTrailEffect);
    fields.ReadRef("LightEffect", LightEffect);
}

void CurrencyMetor::EffectsOff()
{
    for (orbis::ParticleSystem* effect : {CoinTrailEffect.Get(), DiamondTrailEffect.Get(), LightEffect.Get()})
    {
        if (effect != nullptr)
        {
            effect->Stop(true);
            effect->GetSceneObject().SetActive(false);
        }
    }
}

void CurrencyMetor::EffectOn(orbis::ParticleSystem* effect)
{
    if (effect == nullptr)
    {
        return;
    }
    // The object is activated first because EffectsOff leaves it inactive; the stop then ends a
    // run still in progress before the new one begins.
    effect->GetSceneObject().SetActive(true);
    effect->Stop(true);
    effect->Play();
}

float CurrencyMetor::LightDuration() const
{
    const orbis::ParticleSystem* light = LightEffect.Get();
    return light != nullptr ? light->GetDuration() : 0.0f;
}

// Repeating this leaves the same state, so a caller may park a flyer that has already parked
// itself.
void CurrencyMetor::HideAtOnce()
{
    EffectsOff();
    GetTransform().SetPosition(OriginalPos);
    GetSceneObject().SetActive(false);
}

orbis::Sequence CurrencyMetor::Perform(CurrencyType type, orbis::Vec3 start, orbis::Vec3 end)
{
    orbis::Transform& transform = GetTransform();
    // Only x and y of the given points are used; the depth is fixed for the whole flight.
    transform.SetPosition({start.x, start.y, FLY_DEPTH});
    if (AudioManager* audio = AudioManager::Instance())
    {
        audio->PlayMultiSound(AudioDefine::CostCoin);
    }
    // The flyer shows before its trail starts, so the trail's first particles are born at the start point.
    EffectsOff();
    GetSceneObject().SetActive(true);
    if (type == CurrencyType::Gem)
    {
        EffectOn(DiamondTrailEffect.Get());
    }
    else if (type == CurrencyType::Coin)
    {
        EffectOn(CoinTrailEffect.Get());
    }

    orbis::Ref<CurrencyMetor> self(this);
    orbis::Sequence sequence = orbis::Sequence::Create();
    sequence.SetTarget(*this);
    sequence.Append(orbis::Tween::Move(transform, {end.x, end.y, FLY_DEPTH}, flyDuration));
    if (type == CurrencyType::Gem || type == CurrencyType::Coin)
    {
        sequence.InsertCallback(flyDuration, [self] {
            if (CurrencyMetor* metor = self.Get())
            {
                EffectOn(metor->LightEffect.Get());
            }
        });
        // Parking waits for the light, which belongs to the flyer and would be switched off with
        // it. A light of 0.3 s parks the flyer at 0.5 + 0.3 = 0.8 s; without a light it parks on
        // landing.
        sequence.InsertCallback(flyDuration + LightDuration(), [self] {
            if (CurrencyMetor* metor = self.Get())
            {
                metor->HideAtOnce();
            }
        });
    }
    else
    {
        sequence.AppendCallback([self] {
            if (CurrencyMetor* metor = self.Get())
            {
                metor->HideAtOnce();
            }
        });
    }
    return sequence;
}

} // namespace vorta
