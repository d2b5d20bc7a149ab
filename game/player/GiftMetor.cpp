#include "game/player/GiftMetor.h"

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/tween/Tween.h"

namespace vorta
{

namespace
{
// The "Born" squash and stretch, as factors of the end scale, and the share of the animation each takes.
constexpr float SQUASH_X = 1.25f;
constexpr float SQUASH_Y = 0.8f;
constexpr float STRETCH_X = 0.85f;
constexpr float STRETCH_Y = 1.2f;
constexpr float SQUASH_SHARE = 0.25f;
constexpr float STRETCH_SHARE = 0.25f;
constexpr float SETTLE_SHARE = 0.5f;
constexpr float SETTLE_OVERSHOOT = 3.0f;
} // namespace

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
    effect->GetSceneObject().SetActive(true);
    effect->Stop(true);
    effect->Play();
}

orbis::Sequence GiftMetor::Born_Seq()
{
    orbis::Sequence born = orbis::Sequence::Create();
    orbis::Transform* gift = GiftKinet.Get();
    if (gift == nullptr)
    {
        born.AppendInterval(BORN_SECONDS);
        return born;
    }
    const orbis::Vec3 squash{EndGiftScale.x * SQUASH_X, EndGiftScale.y * SQUASH_Y, 1.0f};
    const orbis::Vec3 stretch{EndGiftScale.x * STRETCH_X, EndGiftScale.y * STRETCH_Y, 1.0f};
    born.Append(orbis::Tween::Scale(*gift, squash, BORN_SECONDS * SQUASH_SHARE).SetEase(orbis::Ease::OutQuad));
    born.Append(orbis::Tween::Scale(*gift, stretch, BORN_SECONDS * STRETCH_SHARE).SetEase(orbis::Ease::InOutQuad));
    born.Append(orbis::Tween::Scale(*gift, EndGiftScale, BORN_SECONDS * SETTLE_SHARE)
                    .SetEase(orbis::Ease::OutBack, SETTLE_OVERSHOOT));
    return born;
}

orbis::Sequence GiftMetor::BoomPerform(orbis::Vec3 start)
{
    orbis::Transform& transform = GetTransform();
    transform.SetPosition(start);
    orbis::Transform* gift = GiftKinet.Get();
    if (gift != nullptr)
    {
        gift->SetLocalScale(StartGiftScale);
        gift->GetSceneObject().SetActive(true);
    }
    GetSceneObject().SetActive(true);
    EffectsOff();
    const float bornLength = GetBornDuration();
    const float bornAt = flyDuration + BORN_DELAY;

    orbis::Ref<GiftMetor> self(this);
    orbis::Sequence sequence = orbis::Sequence::Create();
    sequence.SetTarget(*this);
    sequence.Append(orbis::Tween::Move(transform, CentrePos, flyDuration));
    if (gift != nullptr)
    {
        sequence.Join(orbis::Tween::Scale(*gift, EndGiftScale, flyDuration));
        sequence.Insert(bornAt, Born_Seq());
    }
    sequence.InsertCallback(bornAt, [self] {
        if (GiftMetor* metor = self.Get())
        {
            EffectOn(metor->BoomEffect.Get());
        }
    });
    sequence.InsertCallback(bornAt + bornLength, [self] {
        GiftMetor* metor = self.Get();
        if (metor == nullptr)
        {
            return;
        }
        if (orbis::Transform* box = metor->GiftKinet.Get())
        {
            box->SetLocalScale(EndGiftScale);
            box->GetSceneObject().SetActive(false);
        }
    });
    return sequence;
}

orbis::Sequence GiftMetor::ClapToEnd()
{
    orbis::ParticleSystem* clap = ClapEffect.Get();
    EffectOn(clap);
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
