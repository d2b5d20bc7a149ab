/*
 * Keeps a list of enabled cameras and converts between world units and the pixels of each camera's
 * target. OnEnable and OnDisable maintain the list, from which the static lookups pick cameras by
 * drawing order, tag or target name. The conversions share one scale, pixel height divided by
 * twice the orthographic size, so that size has to stay positive. The list and the sequence
 * counter have no lock, so their users must not run concurrently.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace orbis
{

namespace
{
// Holds non-owning pointers; OnDisable and the destructor take a camera out before its pointer
// could dangle.
std::vector<Camera*>& Enabled()
{
    static std::vector<Camera*> cameras;
    return cameras;
}
std::uint64_t g_NextSequence = 1;
} // namespace

// Covers a camera destroyed while still listed; if OnDisable has already removed it, nothing
// happens.
Camera::~Camera() { std::erase(Enabled(), this); }

void Camera::OnEnable()
{
    // Each enabling takes a new number, so a camera switched off and on again draws after others
    // of equal depth.
    m_EnableSequence = g_NextSequence++;
    auto& list = Enabled();
    if (std::find(list.begin(), list.end(), this) == list.end())
    {
        list.push_back(this);
    }
}

void Camera::OnDisable() { std::erase(Enabled(), this); }

std::shared_ptr<Texture> Camera::FindTargetTexture(std::string_view targetName)
{
    // An empty name means "no name", so it must not match the cameras that have none.
    if (targetName.empty())
    {
        return nullptr;
    }
    // Searches in list order, not drawing order: of two cameras with the same name, the one listed
    // first wins. One without a target texture is passed over.
    for (Camera* camera : Enabled())
    {
        if (camera->m_TargetName == targetName && camera->m_TargetTexture != nullptr)
        {
            return camera->m_TargetTexture;
        }
    }
    return nullptr;
}

// Returns a separate list, so the caller may enable or disable cameras while walking it. The
// pointers stay non-owning.
std::vector<Camera*> Camera::GetAllCameras()
{
    std::vector<Camera*> cameras;
    for (Camera* c : Enabled())
    {
        if (c->IsActiveAndEnabled())
        {
            cameras.push_back(c);
        }
    }
    // The target test outranks depth: a camera with a texture and depth 10 still comes before a
    // screen camera with depth -1. This way a texture is drawn before the screen pass that may
    // show it.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        const bool ta = a->m_TargetTexture != nullptr;
        const bool tb = b->m_TargetTexture != nullptr;
        if (ta != tb)
            return ta;
        if (a->m_Depth != b->m_Depth)
            return a->m_Depth < b->m_Depth;
        return a->m_EnableSequence < b->m_EnableSequence;
    });
    return cameras;
}

Camera* Camera::GetMain()
{
    std::vector<Camera*> cameras = GetAllCameras();
    for (Camera* c : cameras)
    {
        if (c->GetSceneObject().GetTag() == MAIN_CAMERA_TAG)
        {
            return c;
        }
    }
    // The fallback is the first in drawing order, so it can be a camera that draws into a texture.
    return cameras.empty() ? nullptr : cameras.front();
}

void Camera::SetOrthographicSize(float size)
{
    // Written as a negation so that NaN is refused as well as zero and negative sizes.
    if (!(size > 0.0f))
    {
        Log::Warning("Camera '" + GetName() + "': orthographic size must be positive, got " + std::to_string(size) +
                     "; kept " + std::to_string(m_OrthographicSize));
        return;
    }
    m_OrthographicSize = size;
}

bool Camera::SeesLayer(int layer) const
{
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such layers
    // are turned away first.
    if (layer < 0 || layer > 31)
    {
        return false;
    }
    return (m_CullingMask & (1u << static_cast<unsigned>(layer))) != 0;
}

void Camera::SetTargetTexture(std::shared_ptr<Texture> target)
{
    if (target && !target->IsRenderTarget())
    {
        Log::Error("Camera '" + GetName() + "': '" + target->Name() + "' is not a render target; drawing to the screen");
        target.reset();
    }
    m_TargetTexture = std::move(target);
}

int Camera::GetPixelWidth() const { return m_TargetTexture ? m_TargetTexture->Width() : Screen::Width(); }

int Camera::GetPixelHeight() const { return m_TargetTexture ? m_TargetTexture->Height() : Screen::Height(); }

float Camera::GetAspect() const
{
    const int h = GetPixelHeight();
    // A target without height gets aspect 1 instead of a division by zero.
    return h > 0 ? static_cast<float>(GetPixelWidth()) / static_cast<float>(h) : 1.0f;
}

// The rectangle starts at its lower-left corner. With size 5 and a 1920 x 1080 target it is 10
// units high and about 17.78 wide, centred on the camera.
Rect Camera::GetWorldViewRect() const
{
    const Vec3 p = GetTransform().GetPosition();
    const float halfH = m_OrthographicSize;
    const float halfW = halfH * GetAspect();
    return {p.x - halfW, p.y - halfH, halfW * 2.0f, halfH * 2.0f};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const
{
    const Vec3 p = GetTransform().GetPosition();
    // Pixels per world unit, used for both axes: height 1080 and size 5 give 108, so a point one
    // unit right of the camera lands at x = 960 + 108 = 1068.
    const float scale = static_cast<float>(GetPixelHeight()) / (2.0f * m_OrthographicSize);
    return {(world.x - p.x) * scale + GetPixelWidth() * 0.5f, (world.y - p.y) * scale + GetPixelHeight() * 0.5f,
            world.z - p.z};
}

// Undoes WorldToScreenPoint step by step: remove the centre offset, divide by the same scale, add
// the camera position. A change to one needs the matching change in the other.
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const
{
    const Vec3 p = GetTransform().GetPosition();
    const float scale = static_cast<float>(GetPixelHeight()) / (2.0f * m_OrthographicSize);
    return {(screen.x - GetPixelWidth() * 0.5f) / scale + p.x, (screen.y - GetPixelHeight() * 0.5f) / scale + p.y,
            p.z + screen.z};
}

Transform::Affine Camera::GetWorldToTargetMatrix() const
{
    const Vec3 p = GetTransform().GetPosition();
    const float w = static_cast<float>(GetPixelWidth());
    const float h = static_cast<float>(GetPixelHeight());
    const float scale = h / (2.0f * m_OrthographicSize);
    Transform::Affine m;
    m.a = scale;
    m.b = 0.0f;
    m.c = 0.0f;
    // The negative scale turns y downwards, which is why ty adds the camera's y. At height 1080
    // and size 5, a point 5 units above the camera maps to 540 - 540 = 0, the top edge.
    m.d = -scale;
    m.tx = w * 0.5f - p.x * scale;
    m.ty = h * 0.5f + p.y * scale;
    return m;
}

void Camera::ReadFields(FieldReader& fields)
{
    // Starts from the current size, so an unchanged value skips the setter, while a new one gets
    // the setter's check.
    float size = m_OrthographicSize;
    fields.Read("orthographicSize", size);
    if (size != m_OrthographicSize)
    {
        SetOrthographicSize(size);
    }
    fields.Read("depth", m_Depth);
    if (const auto* mask = fields.Raw("cullingMask"))
    {
        if (mask->is_number_integer())
            m_CullingMask = static_cast<std::uint32_t>(mask->get<long long>() & 0xFFFFFFFFLL);
        else
            fields.WarnType("cullingMask", "an integer bit mask");
    }
    // Without this test an absent field would leave the string empty and set off the warning
    // below.
    if (fields.Has("clearFlags"))
    {
        std::string flags;
        fields.Read("clearFlags", flags);
        if (flags == "SolidColor")
            m_ClearFlags = CameraClearFlags::SolidColor;
        else if (flags == "Nothing")
            m_ClearFlags = CameraClearFlags::Nothing;
        else
            Log::Warning(fields.Context() + ": clearFlags '" + flags + "' is not SolidColor or Nothing; kept as it was");
    }
    fields.Read("backgroundColor", m_BackgroundColor);
    fields.Read("targetName", m_TargetName);
    if (fields.Has("targetUpdate"))
    {
        std::string update;
        fields.Read("targetUpdate", update);
        if (update == "Always")
            m_TargetUpdate = CameraTargetUpdate::Always;
        else if (update == "WhenShown")
            m_TargetUpdate = CameraTargetUpdate::WhenShown;
        else
            Log::Warning(fields.Context() + ": targetUpdate '" + update + "' is not Always or WhenShown; kept as it was");
    }
    if (fields.Has("targetSize"))
    {
        Vec2 size{};
        fields.Read("targetSize", size);
        // The size starts at zero, so a value that could not be read fails here. Fractions are cut
        // off, 256.9 becoming 256, and the lower limit of 1 ensures at least one pixel each way.
        if (size.x >= 1.0f && size.y >= 1.0f)
            m_TargetTexture = Texture::CreateRenderTarget(static_cast<int>(size.x), static_cast<int>(size.y),
                                                          fields.Context() + " target");
        else
            Log::Warning(fields.Context() + ": targetSize needs two numbers >= 1; drawing to the screen");
    }
}

} // namespace orbis
