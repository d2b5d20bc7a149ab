/*
 * Measures the screen's aspect and decides when a subclass fits itself to it. Awake takes the
 * first measurement, and the hook that matches resizeType then calls ResizeScreen, which measures
 * again before OnScreenResize so that the subclass sees current ratios.
 */
#include "game/ui/AdaptationBase.h"

#include "engine/core/FieldReader.h"
#include "engine/render/Screen.h"

namespace vorta
{

namespace
{
// Squared size change that counts as a new screen size.
constexpr float SCREEN_CHANGE_EPSILON = 1e-10f;
} // namespace

void AdaptationBase::ReadFields(orbis::FieldReader& fields)
{
    int type = static_cast<int>(resizeType);
    fields.Read("resizeType", type);
    // With NoDefine none of the hooks matches, so only a direct ResizeScreen call fits.
    resizeType = static_cast<ResizeType>(type);
}

void AdaptationBase::MeasureScreen()
{
    const orbis::Vec2 size = orbis::Screen::Size();
    ActualRatio = size.y > 0.0f ? size.x / size.y : DefaultRatio;
    IsWideMode = ActualRatio > 1.0f;
}

void AdaptationBase::Awake()
{
    // Comes before MeasureScreen, which falls back on this ratio (1440 / 2560 = 0.5625) when the
    // height is zero.
    DefaultRatio = static_cast<float>(DefaultWidth) / static_cast<float>(DefaultHeight);
    MeasureScreen();
    // Seeds the comparison, so the first Update does not take the starting size for a change.
    ScreenSize = orbis::Screen::Size();
    m_TempSize = ScreenSize;
}

void AdaptationBase::ResizeScreen()
{
    MeasureScreen();
    OnScreenResize();
}

void AdaptationBase::Start()
{
    if (resizeType == ResizeType::OnStart)
    {
        ResizeScreen();
    }
}

void AdaptationBase::OnEnable()
{
    if (resizeType == ResizeType::OnEnable)
    {
        ResizeScreen();
    }
}

void AdaptationBase::Update()
{
    if (resizeType != ResizeType::OnScreenChange)
    {
        return;
    }
    m_TempSize = orbis::Screen::Size();
    const orbis::Vec2 d = m_TempSize - ScreenSize;
    if (d.x * d.x + d.y * d.y >= SCREEN_CHANGE_EPSILON)
    {
        ScreenSize = m_TempSize;
        ResizeScreen();
    }
}

} // namespace vorta
