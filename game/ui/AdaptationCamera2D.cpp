/*
 * Turns the map width and the measured aspect into an orthographic size, half the height of the
 * view. A new width from ResetCamera goes through ResizeScreen, so the aspect is fresh when the
 * size is computed.
 */
#include "game/ui/AdaptationCamera2D.h"

#include "engine/core/FieldReader.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace vorta
{

void AdaptationCamera2D::ReadFields(orbis::FieldReader& fields)
{
    AdaptationBase::ReadFields(fields);
    fields.Read("mapWidth", m_MapWidth);
}

void AdaptationCamera2D::Awake()
{
    AdaptationBase::Awake();
    adaptationCamera.Reset(GetComponent<orbis::Camera>());
}

orbis::Camera* AdaptationCamera2D::GetCamera() const
{
    // Falls back on a lookup while the Ref is empty, as it is before Awake.
    if (auto* camera = adaptationCamera.Get())
    {
        return camera;
    }
    return GetComponent<orbis::Camera>();
}

void AdaptationCamera2D::ResetCamera(float mapWidth)
{
    m_MapWidth = mapWidth;
    ResizeScreen();
}

void AdaptationCamera2D::OnScreenResize()
{
    orbis::Camera* camera = GetCamera();
    if (camera == nullptr || ActualRatio <= 0.0f)
    {
        return;
    }
    float a = 0.0f;
    if (!IsWideMode)
    {
        // With width 10, a 0.45 screen gets height 10 / 0.45 = 22.2, showing exactly 10 across; a
        // 0.75 screen keeps height 10 / 0.5625 = 17.8 and shows 13.3 across.
        a = (DefaultRatio > ActualRatio ? m_MapWidth : m_MapWidth * ActualRatio / DefaultRatio) / ActualRatio;
    }
    else
    {
        a = m_MapWidth;
        const orbis::Vec2 size = orbis::Screen::Size();
        const float heightOverWidth = size.x > 0.0f ? size.y / size.x : 0.0f;
        // Landscape 4:3 gives 0.75 / 0.5625, so height 10 grows to 13.3.
        if (DefaultRatio <= heightOverWidth)
        {
            a *= heightOverWidth / DefaultRatio;
        }
    }
    camera->SetOrthographicSize(a / 2.0f);
}

} // namespace vorta
