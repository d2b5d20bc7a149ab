/*
 * Adds _textSpacing to the letter spacing of the text beside it while enabled, and puts the text's
 * own value back when disabled.
 */
#include "game/ui/TextSpacing.h"

#include "engine/core/FieldReader.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"

namespace vorta
{

void TextSpacing::ReadFields(orbis::FieldReader& fields) { fields.Read("_textSpacing", _textSpacing); }

void TextSpacing::SetSpacing(float spacing)
{
    _textSpacing = spacing;
    if (IsActiveAndEnabled())
    {
        Apply();
    }
}

void TextSpacing::Apply()
{
    auto* text = GetComponent<orbis::Text>();
    if (text == nullptr)
    {
        orbis::Log::Error("Missing Text component");
        return;
    }
    // The own spacing is read once per enabling. Reading it on a later Apply would take the
    // widened value for it: 2 plus 1 gives 3, and the next call would make 4.
    if (!m_Applied)
    {
        m_OwnSpacing = text->GetLetterSpacing();
        m_Applied = true;
    }
    text->SetLetterSpacing(m_OwnSpacing + _textSpacing);
}

void TextSpacing::OnEnable() { Apply(); }

void TextSpacing::OnDisable()
{
    if (!m_Applied)
    {
        return;
    }
    if (auto* text = GetComponent<orbis::Text>())
    {
        text->SetLetterSpacing(m_OwnSpacing);
    }
    m_Applied = false;
}

} // namespace vorta
