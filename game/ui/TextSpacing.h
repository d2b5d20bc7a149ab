// Widens the letter spacing of the text on the same object.
#pragma once

#include "engine/core/Component.h"

namespace vorta
{

// While active, every character of each line moves right by _textSpacing times its index in the line (the
// first character of a line stays): the text's own letter spacing carries it, so layout and wrapping see
// it too. When the component is switched off the text gets back its own spacing. A missing text is
// logged as "Missing Text component". Prefab field: "_textSpacing".
class TextSpacing final : public orbis::Component
{
public:
    // Extra advance per character, in canvas units.
    float _textSpacing = 1.0f;

    // Changes the spacing (applied at once while active).
    void SetSpacing(float spacing);

    void ReadFields(orbis::FieldReader& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();

    float m_OwnSpacing = 0.0f;
    bool m_Applied = false;
};

} // namespace vorta
