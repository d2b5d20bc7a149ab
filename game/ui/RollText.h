// The rolling news line: messages scroll right to left across the top of the screen.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orbis
{
class Text;
}

namespace vorta
{

// Scrolls ShowText from the right edge leftwards at MOVE_SPEED canvas units per second; once the whole
// text has left on the left the line empties and the component switches itself off. Messages shown while
// one scrolls are appended with five spaces and scroll with it. "Screen width" is measured in the units of
// the text's canvas, so the line starts at the right edge on every screen. Prefab field: "ShowText".
class RollText final : public orbis::Component
{
public:
    static constexpr int MOVE_SPEED = 220;
    static constexpr const char* SEPARATOR = "     ";

    orbis::Ref<orbis::Text> ShowText;

    // Appends a message to the line and starts scrolling.
    void Show(const std::string& _str);
    float GetCurrentPosX() const { return m_CurrentPosX; }
    // While this says no, the line is emptied (none: always shown).
    void SetShownWhile(std::function<bool()> shownWhile) { m_ShownWhile = std::move(shownWhile); }

    void ReadFields(orbis::FieldReader& fields) override;

protected:
    void Awake() override;
    void Update() override;

private:
    // Empties the line, puts it at the right edge and switches the component off.
    void ResetLine();
    float ScreenWidth() const;
    void SetTextX(float x);

    float m_CurrentPosX = 0.0f;
    std::function<bool()> m_ShownWhile;
};

} // namespace vorta
