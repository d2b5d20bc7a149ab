// The black-screen narration overlay of the UI manager's canvas, also the dark backdrop of the chapter gift.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace orbis
{
class Text;
class UIImage;
} // namespace orbis

namespace vorta
{

// A full-screen background image and a narration text over it. The UI manager drives it
// (SetBlackScreenAside..., ShowBlackMaskAtOnce, SetGiftMetorBackground_Co); talk panels go through the
// UI manager. Prefab fields: "Background" (path of an Image), "Content" (path of a Text).
class AsideUI final : public orbis::Component
{
public:
    static constexpr float MASK_FADE_SECONDS = 1.0f;
    static constexpr float GIFT_FADE_SECONDS = 0.5f;
    static constexpr float GIFT_BACKDROP_ALPHA = 0.8f;

    orbis::Ref<orbis::UIImage> Background;
    orbis::Ref<orbis::Text> Content;

    // Resets the overlay and lets it count taps (UIManager.Initalize).
    void Init();
    // Background transparent, text empty and transparent, overlay inactive.
    void Reset();
    // Dark (with the text faded in after the background) or clear again. Going dark when the background is
    // black already keeps it black and fades the old text out and the new one in (nothing for the same or
    // no text); clearing when it is transparent gives an empty sequence.
    orbis::Sequence PerformAsBlackScreenMask_Seq(bool isDark, const std::string& text);
    // Reset, and when dark, a black background at once.
    void PerformAsBlackScreenMaskAtOnce(bool isDark);
    // The chapter gift's backdrop: to black at alpha 0.8, or back to clear, in 0.5 seconds.
    orbis::Sequence PerformAsGiftMetorBackground_Seq(bool isShow);

    void ReadFields(orbis::FieldReader& fields) override;

    // Taps on the overlay so far: a narration waits for the next one.
    int GetTapCount() const { return m_TapCount; }
    // How often the overlay has been asked to go dark: whoever darkened it can tell whether another has
    // taken the dark screen over since (and must then leave it dark).
    int GetDarkCount() const { return m_DarkCount; }

private:
    int m_TapCount = 0;
    int m_DarkCount = 0;
    // The fade running now: the next fade takes over from it where it stands.
    orbis::Sequence m_Running;
    orbis::Sequence Started(orbis::Sequence sequence);

    // A new sequence on the overlay; a fade still running stops where it is.
    orbis::Sequence NewSequence();
    bool IsBackgroundBlack() const;
    bool IsBackgroundClear() const;
};

} // namespace vorta
