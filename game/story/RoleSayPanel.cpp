/*
 * Shows a single spoken line and moves on at a tap. PerformTalk_Co takes the current line from the
 * base class and writes its localised text, while the tap handler asks the base class for the next
 * one.
 */
#include "game/story/RoleSayPanel.h"

#include "engine/core/FieldReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/ui/ReactiveButton.h"

namespace vorta
{

void RoleSayPanel::ReadFields(orbis::FieldReader& fields)
{
    PanelBase::ReadFields(fields);
    fields.ReadRef("RoleImage", RoleImage);
    fields.ReadRef("Content", Content);
    fields.ReadRef("NextArrow", NextArrow);
    fields.ReadRef("ClickReactive", ClickReactive);
}

void RoleSayPanel::InitializeUI()
{
    PanelBase::InitializeUI();
    const orbis::Ref<RoleSayPanel> self(this);
    if (auto* tap = ClickReactive.Get())
    {
        tap->SetClick(
            [self] {
                if (auto* panel = self.Get())
                {
                    panel->OnClickToNextTalk();
                }
            },
            {}, true);
    }
}

orbis::Routine RoleSayPanel::PerformTalk_Co()
{
    SetCurrentTalk();
    if (auto* text = Content.Get())
    {
        // SetCurrentTalk must run first, as it updates m_CurrentTalk. Without a line the text is
        // cleared, so the previous one does not linger.
        text->SetText(m_CurrentTalk ? Localized(m_CurrentTalk->Content) : std::string());
    }
    co_await orbis::NextFrame();
}

} // namespace vorta
