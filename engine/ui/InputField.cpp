/*
 * Edits a single line of text for whichever field holds the shared focus pointer g_Focused. A
 * press activates a field, after which its Update collects the frame's key presses and typed text,
 * passes new characters through Filter, and announces the result. Activation and deactivation
 * switch SDL's text input along with the pointer, so the two must change together. The stored text
 * is UTF-8, but limits and deletion work on decoded code points.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/text/Utf8.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFieldHelpers.h"

namespace orbis
{

namespace
{
// Non-owning; OnDisable and OnDestroy both clear it, so that it does not outlive the field it
// points to.
InputField* g_Focused = nullptr;

void SetTextInput(bool on)
{
    // Text input belongs to SDL's video subsystem, so nothing is switched when that is not
    // running.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
    {
        return;
    }
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

// The root counts as being under itself, and a null object yields false.
bool IsUnder(const SceneObject* object, const SceneObject& root)
{
    for (const SceneObject* o = object; o != nullptr; o = o->GetParent())
    {
        if (o == &root)
        {
            return true;
        }
    }
    return false;
}
} // namespace

InputField* InputField::Focused() { return g_Focused; }

bool InputField::IsFocused() const { return g_Focused == this; }

bool InputField::IsInteractable() const
{
    return Interactable && CanvasGroup::StateOf(GetSceneObject()).Interactable;
}

std::string InputField::Filter(const std::string& current, const std::string& typed) const
{
    const std::u32string existing = Utf8::Decode(current);
    std::u32string accepted;
    std::size_t count = existing.size();
    bool hasPoint = existing.find(U'.') != std::u32string::npos;
    for (char32_t c : Utf8::Decode(typed))
    {
        // count covers the existing characters as well as those accepted so far: with a limit of
        // 5, "abc" followed by "defg" accepts "de".
        if (CharacterLimit > 0 && count >= static_cast<std::size_t>(CharacterLimit))
        {
            break;
        }
        if (c == U'\n' || c == U'\r')
        {
            continue;
        }
        if (Content != ContentType::Standard)
        {
            const bool digit = c >= U'0' && c <= U'9';
            // The minus sign passes only as the very first character, so "-12-3" becomes "-123".
            const bool leadingMinus = c == U'-' && count == 0;
            const bool point = Content == ContentType::DecimalNumber && c == U'.' && !hasPoint;
            if (!digit && !leadingMinus && !point)
            {
                continue;
            }
            // Remembers a point accepted in this same call, so "1.5.2" becomes "1.52".
            hasPoint = hasPoint || point;
        }
        accepted.push_back(c);
        ++count;
    }
    return Utf8::Encode(accepted);
}

void InputField::SetTextWithoutNotify(std::string text)
{
    // The new text replaces the old, so it is filtered as if typed into an empty field.
    m_Text = Filter({}, text);
    Refresh();
}

void InputField::SetText(std::string text)
{
    const std::string before = m_Text;
    SetTextWithoutNotify(std::move(text));
    // Compares after filtering: input whose extra characters were all rejected may leave the text
    // as it was, and then no event is sent.
    if (m_Text != before)
    {
        OnValueChanged.Invoke(m_Text);
    }
}

void InputField::Refresh()
{
    if (Text* text = TextComponent.Get())
    {
        text->SetText(m_Text);
    }
    if (Graphic* placeholder = Placeholder.Get())
    {
        placeholder->SetEnabled(m_Text.empty());
    }
}

void InputField::ActivateInputField()
{
    if (IsFocused() || !IsActiveAndEnabled() || !IsInteractable())
    {
        return;
    }
    // The previous field finishes first, so its OnEndEdit runs before this field takes the focus.
    if (g_Focused != nullptr)
    {
        g_Focused->DeactivateInputField();
    }
    g_Focused = this;
    m_TextAtFocus = m_Text;
    SetTextInput(true);
}

void InputField::DeactivateInputField()
{
    if (!IsFocused())
    {
        return;
    }
    // Focus is released before the event, so a handler that calls this method again returns at
    // once and OnEndEdit is not repeated.
    g_Focused = nullptr;
    SetTextInput(false);
    OnEndEdit.Invoke(m_Text);
}

void InputField::OnPointerDown(const PointerEventData& /*eventData*/) { ActivateInputField(); }

void InputField::Start() { Refresh(); }

void InputField::Update()
{
    if (!IsFocused())
    {
        return;
    }
    if (Input::GetMouseButtonDown())
    {
        // A press elsewhere ends the edit; the press that focused this field lands on it.
        const auto hit = GraphicRaycaster::FindTopmost(Input::MousePosition());
        // Hits on child objects, such as a text inside the field, count as hits on the field.
        if (!hit || !IsUnder(&hit->Target->GetSceneObject(), GetSceneObject()))
        {
            DeactivateInputField();
            return;
        }
    }
    if (Input::GetKeyDown(SDLK_ESCAPE))
    {
        // Restoring comes first, so OnEndEdit receives the original text.
        SetText(m_TextAtFocus);
        DeactivateInputField();
        return;
    }
    // Works on a copy so that a Backspace and typed text in one frame cause a single
    // OnValueChanged.
    std::string text = m_Text;
    if (Input::GetKeyDown(SDLK_BACKSPACE) && !text.empty())
    {
        // Removes a whole code point; dropping one byte could cut a multi-byte character in half.
        std::u32string points = Utf8::Decode(text);
        points.pop_back();
        text = Utf8::Encode(points);
    }
    text += Filter(text, Input::InputString());
    if (text != m_Text)
    {
        m_Text = text;
        Refresh();
        OnValueChanged.Invoke(m_Text);
    }
    // Checked after the typed text is applied, so characters from the same frame are part of the
    // finished edit.
    if (Input::GetKeyDown(SDLK_RETURN) || Input::GetKeyDown(SDLK_KP_ENTER))
    {
        DeactivateInputField();
    }
}

void InputField::OnDisable() { DeactivateInputField(); }

// Gives up the focus without calling OnEndEdit, unlike OnDisable.
void InputField::OnDestroy()
{
    if (g_Focused == this)
    {
        g_Focused = nullptr;
        SetTextInput(false);
    }
}

void InputField::ReadFields(FieldReader& fields)
{
    fields.ReadRef("textComponent", TextComponent);
    fields.ReadRef("placeholder", Placeholder);
    fields.Read("characterLimit", CharacterLimit);
    ReadEnumField(fields, "contentType", Content,
                  {{"Standard", ContentType::Standard},
                   {"IntegerNumber", ContentType::IntegerNumber},
                   {"DecimalNumber", ContentType::DecimalNumber}});
    fields.Read("interactable", Interactable);
    fields.Read("text", m_Text);
    // Runs after the limit and content type are read, because Filter depends on both. Start shows
    // the result later.
    m_Text = Filter({}, m_Text);
}

} // namespace orbis
