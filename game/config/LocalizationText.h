// A text on screen that carries its localisation key and its kind (title, button, ...).
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace vorta
{

// What a localised text is used for.
enum class TextType : int
{
    Title = 0,
    SubTitle = 1,
    Note = 2,
    Conversation = 3,
    Currency = 4,
    Button = 5,
};

// Carries the key and kind of a screen text. It behaves as a plain text: what it shows is whatever the screen
// or code puts into it; Localize offers the common step of showing the text of its own key.
class LocalizationText final : public orbis::Component
{
public:
    // What the text is used for, and the key of its text.
    vorta::TextType TextType = vorta::TextType::Title;
    std::string LocalizationKey;

    // The text of LocalizationKey in the chosen language (empty, with a warning, when the table lacks it).
    std::string Localize() const;

    void ReadFields(orbis::FieldReader& fields) override;
};

} // namespace vorta
