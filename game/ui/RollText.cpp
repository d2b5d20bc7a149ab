/*
 * Scrolls one line of text leftwards frame by frame and, when it has run out, empties it and parks
 * it at its starting place. Awake parks the line with the component switched off; Show appends
 * text and switches the component on; Update moves the line and hands it to ResetLine at the end
 * of its run. m_CurrentPosX carries the position from frame to frame.
 */
#include "game/ui/RollText.h"

#include "engine/core/FieldReader.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace vorta
{

void RollText::ReadFields(orbis::FieldReader& fields) { fields.ReadRef("ShowText", ShowText); }

void RollText::Awake() { ResetLine(); }

float RollText::ScreenWidth() const
{
    const orbis::Text* text = ShowText.Get();
    const orbis::Canvas* canvas = text != nullptr ? text->GetCanvas() : nullptr;
    if (canvas != nullptr)
    {
        if (const orbis::Canvas* root = canvas->GetRootCanvas(); root != nullptr && root->GetRectTransform() != nullptr)
        {
            return root->GetRectTransform()->GetSize().x;
        }
    }
    return static_cast<float>(orbis::Screen::Width());
}

void RollText::SetTextX(float x)
{
    orbis::Text* text = ShowText.Get();
    if (text == nullptr)
    {
        return;
    }
    if (auto* rect = text->GetRectTransform())
    {
        rect->SetAnchoredPosition({x, rect->GetAnchoredPosition().y});
    }
    else
    {
        orbis::Vec3 p = text->GetTransform().GetLocalPosition();
        text->GetTransform().SetLocalPosition({x, p.y, p.z});
    }
}

void RollText::ResetLine()
{
    if (auto* text = ShowText.Get())
    {
        text->SetText({});
    }
    // The width is cut to an integer before halving: 1081 gives 540, not 540.5. Update halves it
    // the same way.
    m_CurrentPosX = static_cast<float>(static_cast<int>(ScreenWidth()) / 2);
    SetTextX(m_CurrentPosX);
    SetEnabled(false);
}

void RollText::Show(const std::string& _str)
{
    orbis::Text* text = ShowText.Get();
    if (text == nullptr)
    {
        return;
    }
    text->SetText(text->GetText() + SEPARATOR + _str);
    // The position is read back from the node, so a message added in mid-scroll carries on from
    // where the line stands.
    if (auto* rect = text->GetRectTransform())
    {
        m_CurrentPosX = rect->GetAnchoredPosition().x;
    }
    else
    {
        m_CurrentPosX = text->GetTransform().GetLocalPosition().x;
    }
    SetEnabled(true);
}

void RollText::Update()
{
    orbis::Text* text = ShowText.Get();
    if (text == nullptr || text->GetText().empty())
    {
        SetEnabled(false);
        return;
    }
    if (m_ShownWhile && !m_ShownWhile())
    {
        ResetLine();
        return;
    }
    m_CurrentPosX -= static_cast<float>(MOVE_SPEED) * orbis::Time::DeltaTime();
    SetTextX(m_CurrentPosX);
    const float halfScreen = static_cast<float>(static_cast<int>(ScreenWidth()) / 2);
    // With half a screen of 540 and a text 300 wide, the line is reset once x falls below -840.
    if (m_CurrentPosX < -halfScreen - text->GetPreferredWidth())
    {
        ResetLine();
    }
}

} // namespace vorta
