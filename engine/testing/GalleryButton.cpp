/*
 * Gives a button its press feedback and runs a small show when it is clicked. Awake finds the
 * Button on the same object and subscribes HandleClick to its OnClick; OnDestroy takes that
 * listener off again. Pointer down and up drive a scale tween on the button and are independent of
 * the click, which sets off the log line, sound, particles, badge sequence and status text.
 */
#include "engine/testing/GalleryButton.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/testing/Gallery.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace orbis
{

namespace
{
// Press feedback: quick down, springy release.
constexpr float PRESS_SECONDS = 0.08f;
constexpr float RELEASE_SECONDS = 0.3f;
// The badge's sequence: pop up, turn once, bounce back.
constexpr float BADGE_POP_SCALE = 1.4f;
constexpr float BADGE_POP_SECONDS = 0.18f;
constexpr float BADGE_TURN_DEGREES = -360.0f;
constexpr float BADGE_TURN_SECONDS = 0.6f;
constexpr float BADGE_SETTLE_SECONDS = 0.45f;
} // namespace

void GalleryButton::Awake()
{
    m_Button.Reset(GetComponent<Button>());
    if (Button* button = m_Button.Get())
    {
        // The lambda captures this, so it must not outlive the component; the id kept here is what
        // OnDestroy needs to remove it.
        m_ClickListener = button->OnClick.AddListener([this] { HandleClick(); });
    }
    else
    {
        Log::Warning("GalleryButton: '" + GetSceneObject().GetPath() +
                     "' has no Button; clicks will not reach it");
    }
}

void GalleryButton::OnDestroy()
{
    // Without a Button in Awake this is null, and there is no listener to remove.
    if (Button* button = m_Button.Get())
    {
        button->OnClick.RemoveListener(m_ClickListener);
    }
}

bool GalleryButton::IsInteractable() const
{
    const Button* button = m_Button.Get();
    return button != nullptr && button->IsInteractable();
}

void GalleryButton::OnPointerDown(const PointerEventData& /*eventData*/)
{
    if (IsInteractable())
    {
        ScaleTo(PressScale, PRESS_SECONDS, false);
    }
}

void GalleryButton::OnPointerUp(const PointerEventData& /*eventData*/)
{
    // Not guarded by IsInteractable: a button disabled while it is held down would otherwise stay
    // at its pressed size.
    ScaleTo(1.0f, RELEASE_SECONDS, true);
}

void GalleryButton::ScaleTo(float scale, float seconds, bool spring)
{
    Transform& transform = GetTransform();
    // Two scale tweens on one Transform would both write its scale, so the running one is dropped
    // before the new one is made.
    TweenManager::Instance().Kill(transform);
    // OutBack overshoots its end value and comes back, which gives the release its spring; OutQuad
    // just slows down towards the end.
    Tween::Scale(transform, scale, seconds).SetEase(spring ? Ease::OutBack : Ease::OutQuad);
}

void GalleryButton::HandleClick()
{
    // Counted before the status text is written, so the first click reads "1 click" and the second
    // "2 clicks".
    ++m_Clicks;
    Log::Info(Gallery::ClickLogLine(Label));

    if (AudioSource* sound = Sound.Get())
    {
        sound->PlayOneShot(sound->GetClip());
    }
    if (ParticleSystem* burst = Burst.Get())
    {
        // The sparks fly from the button; those of an earlier click keep flying where they were.
        Transform& emitter = burst->GetTransform();
        const Vec3 here = GetTransform().GetPosition();
        // Takes x and y from the button but keeps the emitter's own z, so its depth does not
        // change.
        emitter.SetPosition({here.x, here.y, emitter.GetPosition().z});
        burst->Stop();
        burst->Play();
    }
    PlayBadgeSequence();
    if (Text* status = Status.Get())
    {
        status->SetText("'" + Label + "' clicked: a chime, sparks and a spin (" + std::to_string(m_Clicks) +
                        (m_Clicks == 1 ? " click)" : " clicks)"));
    }
}

void GalleryButton::PlayBadgeSequence()
{
    Transform* badge = Badge.Get();
    if (badge == nullptr)
    {
        return;
    }
    // A sequence still running ends where it would have ended, so the next one starts from rest.
    TweenManager::Instance().Kill(BADGE_SEQUENCE_ID, true);
    badge->SetLocalScale(1.0f);
    badge->SetLocalRotation(0.0f);
    // The badge may be destroyed before the sequence ends, so the callback holds a Ref and checks
    // it instead of keeping the raw pointer.
    Ref<Transform> target(badge);
    // In seconds, the pop runs from 0 to 0.18, the turn joins it at 0 and lasts until 0.6, and the
    // settle is inserted at 0.18 and ends at 0.63. The settle starts just as the pop ends, so the
    // two scale tweens do not overlap; when changing the pop's length, keep the insert time equal
    // to it. The callback is appended after the last tween.
    Sequence::Create()
        .Append(Tween::Scale(*badge, BADGE_POP_SCALE, BADGE_POP_SECONDS).SetEase(Ease::OutBack))
        .Join(Tween::LocalRotate(*badge, BADGE_TURN_DEGREES, BADGE_TURN_SECONDS).SetEase(Ease::OutCubic))
        .Insert(BADGE_POP_SECONDS, Tween::Scale(*badge, 1.0f, BADGE_SETTLE_SECONDS).SetEase(Ease::OutBounce))
        .AppendCallback(
            [target]
            {
                if (Transform* t = target.Get())
                {
                    // The turn ends at -360 degrees, which looks the same as 0, so going back to
                    // the rest value causes no visible jump.
                    t->SetLocalRotation(0.0f);
                }
            })
        .SetId(BADGE_SEQUENCE_ID)
        .SetTarget(*badge);
}

void GalleryButton::ReadFields(FieldReader& fields)
{
    fields.Read("label", Label);
    fields.ReadRef("sound", Sound);
    fields.ReadRef("burst", Burst);
    fields.ReadRef("badge", Badge);
    fields.ReadRef("status", Status);
    fields.Read("pressScale", PressScale);
}

} // namespace orbis
