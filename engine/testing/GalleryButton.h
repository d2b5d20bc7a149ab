// What a gallery button does: press feedback, and on a click a log line, a chime, sparks and a tween
// sequence.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"

namespace orbis
{

class AudioSource;
class Button;
class ParticleSystem;
class Text;
class Transform;

// Sits beside a Button. While the button is pressed the object shrinks to PressScale and springs back
// when released. Each click (the Button's OnClick, so only while it is interactable) logs
// "Gallery: button '<Label>' clicked", plays the Sound source's clip as a one-shot, moves the Burst
// particle system onto the button and fires it again, plays the badge's sequence (a pop, a full turn
// and a bounce back, id BADGE_SEQUENCE_ID; a sequence still running is completed first) and writes
// what happened into the Status text. Missing references are skipped.
// File fields: "label", "sound" (path of an AudioSource), "burst" (path of a ParticleSystem), "badge"
// (path of the object to animate), "status" (path of a Text), "pressScale".
class GalleryButton final : public Component, public IPointerDownHandler, public IPointerUpHandler
{
public:
    static constexpr const char* BADGE_SEQUENCE_ID = "GalleryBadge";
    static constexpr float DEFAULT_PRESS_SCALE = 0.92f;

    std::string Label;
    Ref<AudioSource> Sound;
    Ref<ParticleSystem> Burst;
    Ref<Transform> Badge;
    Ref<Text> Status;
    float PressScale = DEFAULT_PRESS_SCALE;

    // Clicks handled since the scene loaded.
    int ClickCount() const { return m_Clicks; }
    // Does what a click does (the Button's OnClick calls it).
    void HandleClick();

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void ReadFields(FieldReader& fields) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool IsInteractable() const;
    // Scales the object to a uniform scale over seconds (replacing a press tween still running).
    void ScaleTo(float scale, float seconds, bool spring);
    void PlayBadgeSequence();

    Ref<Button> m_Button;
    int m_ClickListener = 0;
    int m_Clicks = 0;
};

} // namespace orbis
