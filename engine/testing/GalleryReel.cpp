/*
 * Scrolls an object's children as an endless vertical column. The motion is held in m_Offset
 * alone: SetOffset wraps it into one column length and Layout derives the children's heights from
 * it, so rounding does not build up from frame to frame. Update moves the offset on while the reel
 * spins, and a click toggles spinning.
 */
#include "engine/testing/GalleryReel.h"

#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace orbis
{

void GalleryReel::SetOffset(float offset)
{
    const int count = GetTransform().GetChildCount();
    const float length = Step * static_cast<float>(count);
    // Floor wraps in both directions: in a column 5 units long, 5.5 becomes 0.5 and -0.5 becomes
    // 4.5. A column without length gets 0, which avoids dividing by zero.
    m_Offset = length > 0.0f ? offset - length * std::floor(offset / length) : 0.0f;
    Layout();
}

void GalleryReel::Layout()
{
    Transform& reel = GetTransform();
    const int count = reel.GetChildCount();
    const float length = Step * static_cast<float>(count);
    if (length <= 0.0f)
    {
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        // Symbol i starts i steps below the top and moves down with the offset, wrapping into
        // [-length / 2, length / 2).
        float y = -Step * static_cast<float>(i) - m_Offset + length * 0.5f;
        // With five symbols one unit apart and offset 0, symbol 0 starts at 2.5, the open end of
        // the range, and wraps to -2.5, while symbol 1 stays at 1.5.
        y -= length * std::floor((y + length * 0.5f) / length);
        if (PixelsPerUnit > 0.0f)
        {
            // The snapping affects just the placed position; m_Offset keeps its fraction, so slow
            // movement is not lost.
            y = std::round(y * PixelsPerUnit) / PixelsPerUnit;
        }
        Transform* symbol = reel.GetChild(i);
        Vec3 position = symbol->GetLocalPosition();
        position.y = y;
        symbol->SetLocalPosition(position);
    }
}

void GalleryReel::SetSpinning(bool spinning)
{
    m_Spinning = spinning;
    if (!spinning && Step > 0.0f)
    {
        // Rounding can reach the full length, as when 4.7 becomes 5 in a column of five one-unit
        // steps; SetOffset wraps that to 0.
        SetOffset(std::round(m_Offset / Step) * Step);
    }
}

void GalleryReel::OnPointerClick(const PointerEventData& /*eventData*/)
{
    SetSpinning(!m_Spinning);
    Log::Info(m_Spinning ? "Gallery: reel spinning" : "Gallery: reel stopped");
}

void GalleryReel::Start()
{
    // ReadFields stores the offset as it stands in the file, so it is wrapped and laid out here.
    SetOffset(m_Offset);
}

void GalleryReel::Update()
{
    if (m_Spinning)
    {
        SetOffset(m_Offset + Speed * Time::DeltaTime());
    }
}

void GalleryReel::ReadFields(FieldReader& fields)
{
    fields.Read("step", Step);
    fields.Read("speed", Speed);
    fields.Read("pixelsPerUnit", PixelsPerUnit);
    fields.Read("offset", m_Offset);
    fields.Read("spinning", m_Spinning);
}

} // namespace orbis
