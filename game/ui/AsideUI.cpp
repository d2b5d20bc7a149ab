/*
 * Builds the narration overlay's fades as tween sequences and returns them to the caller. A fade
 * method first takes a sequence from NewSequence, which stops the fade still running, then fills
 * it and returns it through Started, which records it for the next call to stop. No flag says
 * whether the screen is dark: the methods judge by the background's present colour and the present
 * text, so those two are the state to keep right. Reset is the common ground state, and since it
 * deactivates the object, code that shows something after it must activate the object again.
 */
#include "game/ui/AsideUI.h"

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/config/LocalizationManager.h"
#include "game/ui/EventResponser.h"

namespace vorta
{

namespace
{
constexpr orbis::Color CLEAR_BLACK{0.0f, 0.0f, 0.0f, 0.0f};
constexpr orbis::Color CLEAR_WHITE{1.0f, 1.0f, 1.0f, 0.0f};
// The narration column's side margins together, in canvas units: Chinese reads in a wider column (a
// character is a word's part, and a narrow column splits words and strands single characters).
constexpr float LATIN_COLUMN_MARGINS = 280.0f;
constexpr float CJK_COLUMN_MARGINS = 120.0f;

// The reference must be set when this is called, as it is dereferenced at once. During the fade
// the getter and setter look the graphic up again, so one destroyed half-way is skipped.
template <class G>
orbis::Tween ColorOf(const orbis::Ref<G>& ref, orbis::Color to, float seconds)
{
    return orbis::Tween::ColorTo(
        *ref.Get(), [ref] { return ref ? ref->GetColor() : orbis::Color::Clear(); },
        [ref](orbis::Color c) {
            if (auto* g = ref.Get())
            {
                g->SetColor(c);
            }
        },
        to, seconds);
}
} // namespace

void AsideUI::Init()
{
    Reset();
    if (auto* background = Background.Get())
    {
        // The full-screen picture takes the taps while the overlay is up.
        const orbis::Ref<AsideUI> self(this);
        // The handler holds a Ref instead of this, so a tap that arrives after the overlay has
        // gone does nothing.
        EventResponser::SetClick(*background, {}, [self] {
            if (auto* aside = self.Get())
            {
                ++aside->m_TapCount;
            }
        });
    }
}

void AsideUI::ReadFields(orbis::FieldReader& fields)
{
    fields.ReadRef("Background", Background);
    fields.ReadRef("Content", Content);
}

orbis::Sequence AsideUI::NewSequence()
{
    if (m_Running.IsActive())
    {
        // A clearing that a narration overtakes stops here, so it cannot clear the narration's screen.
        m_Running.Kill();
    }
    orbis::Sequence sequence = orbis::Sequence::Create();
    sequence.SetTarget(*this);
    return sequence;
}

// Empty sequences are recorded too, so m_Running stands for the latest request and not for an
// older fade.
orbis::Sequence AsideUI::Started(orbis::Sequence sequence)
{
    m_Running = sequence;
    return sequence;
}

// Black means fully opaque: at alpha 0.6 a half-done fade is neither black nor clear. Without a
// background this is false while IsBackgroundClear is true, so a clearing then has nothing to do.
bool AsideUI::IsBackgroundBlack() const
{
    const auto* background = Background.Get();
    if (background == nullptr)
    {
        return false;
    }
    const orbis::Color c = background->GetColor();
    return c.r == 0.0f && c.g == 0.0f && c.b == 0.0f && c.a >= 1.0f;
}

bool AsideUI::IsBackgroundClear() const
{
    const auto* background = Background.Get();
    return background == nullptr || background->GetColor().a <= 0.0f;
}

void AsideUI::Reset()
{
    if (auto* background = Background.Get())
    {
        background->SetColor(CLEAR_BLACK);
    }
    if (auto* content = Content.Get())
    {
        content->SetText({});
        content->SetColor(CLEAR_WHITE);
        if (orbis::RectTransform* column = content->GetRectTransform())
        {
            // The language is read at each reset, so a changed language gets its column width at
            // the next one. The margins go in as a negative width, -120 for Chinese and -280
            // otherwise; the height is kept.
            const bool chinese = LocalizationManager::SelectedLanguage == "Chinese";
            column->SetSizeDelta({-(chinese ? CJK_COLUMN_MARGINS : LATIN_COLUMN_MARGINS), column->GetSizeDelta().y});
        }
    }
    GetSceneObject().SetActive(false);
}

orbis::Sequence AsideUI::PerformAsBlackScreenMask_Seq(bool isDark, const std::string& text)
{
    orbis::Sequence sequence = NewSequence();
    if (isDark)
    {
        // Counted before the cases below, so even a request that changes nothing on screen tells
        // an earlier caller that the darkness has a new holder.
        ++m_DarkCount;
        if (IsBackgroundBlack())
        {
            // Narration after narration: the screen stays black and the new line takes the old one's place.
            GetSceneObject().SetActive(true);
            if (text.empty() || !Content || Content->GetText() == text)
            {
                return Started(sequence);
            }
            // With an old line showing, the change takes two fades, 2 seconds in all; with none,
            // only the fade-in of 1 second.
            if (!Content->GetText().empty())
            {
                sequence.Append(ColorOf(Content, CLEAR_WHITE, MASK_FADE_SECONDS));
            }
            orbis::Ref<orbis::Text> content = Content;
            // The text changes between the two fades, while it is transparent. The callback runs
            // later, so it keeps its own copy of the string.
            sequence.AppendCallback([content, text] {
                if (auto* c = content.Get())
                {
                    c->SetText(text);
                }
            });
            sequence.Append(ColorOf(Content, orbis::Color::White(), MASK_FADE_SECONDS));
            return Started(sequence);
        }
        // From where the screen stands (a clearing may have been overtaken half-way), to black.
        const float alpha = Background ? Background->GetColor().a : 0.0f;
        // Reset makes the background transparent, so alpha had to be read before it and is put
        // back below.
        Reset();
        GetSceneObject().SetActive(true);
        if (Background)
        {
            Background->SetColor(orbis::Color(0.0f, 0.0f, 0.0f, alpha));
            // Only the rest of the fade is played, at the usual speed: from alpha 0.4 it takes 1.0
            // × (1 − 0.4) = 0.6 seconds.
            sequence.Append(ColorOf(Background, orbis::Color::Black(), MASK_FADE_SECONDS * (1.0f - alpha)));
        }
        if (!text.empty() && Content)
        {
            orbis::Ref<orbis::Text> content = Content;
            sequence.AppendCallback([content, text] {
                if (auto* c = content.Get())
                {
                    c->SetText(text);
                }
            });
            sequence.Append(ColorOf(Content, orbis::Color::White(), MASK_FADE_SECONDS));
        }
        return Started(sequence);
    }
    if (IsBackgroundClear())
    {
        return Started(sequence);
    }
    // The text goes first and the background after it, so a clearing with text takes 2 seconds and
    // one without takes 1.
    if (Content && !Content->GetText().empty())
    {
        sequence.Append(ColorOf(Content, CLEAR_WHITE, MASK_FADE_SECONDS));
    }
    if (Background)
    {
        sequence.Append(ColorOf(Background, CLEAR_BLACK, MASK_FADE_SECONDS));
    }
    orbis::Ref<AsideUI> self(this);
    // Reset comes last because it deactivates the object and empties the text, which would end the
    // fade's picture at once.
    sequence.AppendCallback([self] {
        if (auto* aside = self.Get())
        {
            aside->Reset();
        }
    });
    return Started(sequence);
}

void AsideUI::PerformAsBlackScreenMaskAtOnce(bool isDark)
{
    Reset();
    if (!isDark)
    {
        return;
    }
    ++m_DarkCount;
    GetSceneObject().SetActive(true);
    if (auto* background = Background.Get())
    {
        background->SetColor(orbis::Color::Black());
    }
}

orbis::Sequence AsideUI::PerformAsGiftMetorBackground_Seq(bool isShow)
{
    orbis::Sequence sequence = NewSequence();
    if (isShow)
    {
        Reset();
        GetSceneObject().SetActive(true);
        if (Background)
        {
            sequence.Append(ColorOf(Background, orbis::Color(0.0f, 0.0f, 0.0f, GIFT_BACKDROP_ALPHA), GIFT_FADE_SECONDS));
        }
        return Started(sequence);
    }
    // Clearing fades from the backdrop as it is now, so it goes smoothly, then resets.
    GetSceneObject().SetActive(true);
    if (Background)
    {
        sequence.Append(ColorOf(Background, CLEAR_BLACK, GIFT_FADE_SECONDS));
    }
    orbis::Ref<AsideUI> self(this);
    sequence.AppendCallback([self] {
        if (auto* aside = self.Get())
        {
            aside->Reset();
        }
    });
    return Started(sequence);
}

} // namespace vorta
