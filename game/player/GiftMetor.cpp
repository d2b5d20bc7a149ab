/*
 * Plays a gift's flight, burst and closing clap as two tween sequences on one scene object.
 * BoomPerform activates the object, moves it to the centre and opens the box; it ends with the box
 * hidden but the object still active there. ClapToEnd plays the clap and then parks and
 * deactivates the object, so it has to follow a burst. The delayed callbacks hold a Ref and look
 * everything up again, since the object may be gone when they run.
 */
#include "game/player/GiftMetor.h"

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "game/dress/SkeletonAnimController.h"

namespace vorta
{


void GiftMetor::ReadFields(orbis::FieldReader& fields)
{
    fields.ReadRef("GiftKinet", GiftKinet);
    fields.ReadRef("BoomEffect", BoomEffect);
    fields.ReadRef("ClapEffect", ClapEffect);
}

void GiftMetor::Awake()
{
    EffectsOff();
}

void GiftMetor::EffectsOff()
{
    for (orbis::ParticleSystem* effect : {BoomEffect.Get(), ClapEffect.Get()})
    {
        if (effect != nullptr)
        {
            effect->Stop(true);
            effect->GetSceneObject().SetActive(false);
        }
    }
}

void GiftMetor::EffectOn(orbis::ParticleSystem* effect)
{
    if (effect == nullptr)
    {
        return;
    }
    // Activated first because EffectsOff leaves the effect's object inactive; the stop before Play
    // makes an effect that is still running start over.
    effect->GetSceneObject().SetActive(true);
    effect->Stop(true);
    effect->Play();
}

float GiftMetor::GetBornDuration() const
{
    const SkeletonAnimController* kinet = GiftKinet.Get();
    return kinet != nullptr ? kinet->GetAnimationDuration(BORN_ANIMATION) : 0.0f;
}

orbis::Sequence GiftMetor::BoomPerform(orbis::Vec3 start)
{
    orbis::Transform& transform = GetTransform();
    transform.SetPosition(start);
    SkeletonAnimController* kinet = GiftKinet.Get();
    if (kinet != nullptr)
    {
        // An earlier burst leaves the box inactive and at EndGiftScale, so it is reset, shrunk and
        // shown again before the flight.
        kinet->ResetToStart();
        kinet->GetTransform().SetLocalScale(StartGiftScale);
        kinet->GetSceneObject().SetActive(true);
    }
    GetSceneObject().SetActive(true);
    // BoomEffect has no callback that ends it, so a burst from an earlier use is turned off here.
    EffectsOff();
    const float bornLength = GetBornDuration();
    // 0.5 s of flight plus 0.1 s of pause opens the box at 0.6 s; a "Born" of 1.2 s would then
    // hide it at 1.8 s. Without a box the length is 0 and both callbacks fall at 0.6 s, where
    // BoomEffect still plays.
    const float bornAt = flyDuration + BORN_DELAY;

    orbis::Ref<GiftMetor> self(this);
    orbis::Sequence sequence = orbis::Sequence::Create();
    sequence.SetTarget(*this);
    sequence.Append(orbis::Tween::Move(transform, CentrePos, flyDuration));
    if (kinet != nullptr)
    {
        sequence.Join(orbis::Tween::Scale(kinet->GetTransform(), EndGiftScale, flyDuration));
    }
    sequence.InsertCallback(bornAt, [self] {
        GiftMetor* metor = self.Get();
        if (metor == nullptr)
        {
            return;
        }
        if (SkeletonAnimController* box = metor->GiftKinet.Get())
        {
            box->PlayAnimation(BORN_ANIMATION, false, false);
        }
        EffectOn(metor->BoomEffect.Get());
    });
    sequence.InsertCallback(bornAt + bornLength, [self] {
        GiftMetor* metor = self.Get();
        if (metor == nullptr)
        {
            return;
        }
        if (SkeletonAnimController* box = metor->GiftKinet.Get())
        {
            box->ResetToStart();
            box->GetSceneObject().SetActive(false);
        }
    });
    return sequence;
}

orbis::Sequence GiftMetor::ClapToEnd()
{
    orbis::ParticleSystem* clap = ClapEffect.Get();
    EffectOn(clap);
    // Without a clap effect the length is 0, so the object is parked as soon as the sequence
    // starts.
    const float clapLength = clap != nullptr ? clap->GetDuration() : 0.0f;
    orbis::Ref<GiftMetor> self(this);
    orbis::Sequence sequence = orbis::Sequence::Create();
    sequence.SetTarget(*this);
    sequence.InsertCallback(clapLength, [self] {
        GiftMetor* metor = self.Get();
        if (metor == nullptr)
        {
            return;
        }
        if (orbis::ParticleSystem* effect = metor->ClapEffect.Get())
        {
            effect->Stop(true);
            effect->GetSceneObject().SetActive(false);
        }
        metor->GetTransform().SetPosition(OriginalPos);
        metor->GetSceneObject().SetActive(false);
    });
    return sequence;
}

} // namespace vorta
