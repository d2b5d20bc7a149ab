// A one-line text entry: focus on press, typing through SDL's text input, placeholder and limits.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/UIEvent.h"

namespace orbis
{

class Graphic;
class Text;

// A press on the field (its object needs a raycast target) focuses it and starts SDL's text input
// (the on-screen keyboard on a phone); only one field has the focus at a time. While focused, typed
// text (Input::InputString) is appended, Backspace deletes the last character, Return or Enter ends
// the edit, Escape ends it and restores the text it started with, and a press anywhere else ends it.
// Ending an edit stops the text input and calls OnEndEdit. Every change calls OnValueChanged.
// CharacterLimit (0: none) counts characters, not bytes. IntegerNumber accepts digits and a leading
// minus sign; DecimalNumber also one decimal point. The text shows in TextComponent; the Placeholder
// graphic is enabled exactly while the text is empty.
// File fields: "text", "textComponent" (path of a Text), "placeholder" (path of a Graphic),
// "characterLimit", "contentType" ("Standard", "IntegerNumber", "DecimalNumber"), "interactable".
class InputField final : public Component, public IPointerDownHandler
{
public:
    enum class ContentType
    {
        Standard,
        IntegerNumber,
        DecimalNumber,
    };

    Ref<Text> TextComponent;
    Ref<Graphic> Placeholder;
    int CharacterLimit = 0;
    ContentType Content = ContentType::Standard;
    bool Interactable = true;

    UIEvent<const std::string&> OnValueChanged;
    UIEvent<const std::string&> OnEndEdit;

    const std::string& GetText() const { return m_Text; }
    // Sets the text (limited and filtered by the content type) and calls OnValueChanged when it changed.
    void SetText(std::string text);
    // The same without calling OnValueChanged.
    void SetTextWithoutNotify(std::string text);

    bool IsFocused() const;
    // Gives the field the focus (and takes it from any other field).
    void ActivateInputField();
    // Ends the edit: stops text input and calls OnEndEdit.
    void DeactivateInputField();
    // The focused field, or nullptr.
    static InputField* Focused();

    // The characters of text that this field accepts after current, within the limit.
    std::string Filter(const std::string& current, const std::string& typed) const;

    void OnPointerDown(const PointerEventData& eventData) override;
    void ReadFields(FieldReader& fields) override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Shows the text in the text component and the placeholder when empty.
    void Refresh();
    bool IsInteractable() const;

    std::string m_Text;
    std::string m_TextAtFocus;
};

} // namespace orbis
