/*
 * Builds sprites from a texture or from a picture file with optional JSON settings beside it, and
 * turns their pixel regions into texture coordinates. LoadFile starts from defaults that cover the
 * whole picture and overrides them field by field, so one bad field costs only itself and a
 * warning. The constructor settles the name and the pixels per unit for both ways of making a
 * sprite.
 */
#include "engine/render/Sprite.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace orbis
{

// A pixelsPerUnit of zero, below zero or NaN falls back to the default, so GetSize does not divide
// by zero. The body tests m_Name and m_Texture because the parameters have been moved from.
Sprite::Sprite(std::shared_ptr<Texture> texture, Rect region, Vec2 pivot, float pixelsPerUnit, SpriteBorder border,
               std::string name)
    : m_Texture(std::move(texture)), m_Region(region), m_Pivot(pivot),
      m_PixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : DEFAULT_PIXELS_PER_UNIT), m_Border(border),
      m_Name(std::move(name))
{
    if (m_Name.empty() && m_Texture)
    {
        m_Name = m_Texture->Name();
    }
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name)
{
    if (!texture)
    {
        return nullptr;
    }
    // Measured before the call below moves the texture away.
    Rect region{0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return std::make_shared<Sprite>(std::move(texture), region, Vec2{0.5f, 0.5f}, DEFAULT_PIXELS_PER_UNIT,
                                    SpriteBorder{}, std::move(name));
}

std::string Sprite::SettingsPathFor(const std::string& picturePath)
{
    std::filesystem::path path(picturePath);
    // Only the last extension is replaced: "a/b.c.png" gives "a/b.c.sprite.json".
    path.replace_extension(".sprite.json");
    return path.string();
}

namespace
{
// Checks every element before writing, so out is untouched when the result is false.
bool ReadNumbers(const nlohmann::json& value, float* out, std::size_t count)
{
    if (!value.is_array() || value.size() != count)
    {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i)
    {
        if (!value[i].is_number())
        {
            return false;
        }
    }
    for (std::size_t i = 0; i < count; ++i)
    {
        out[i] = value[i].get<float>();
    }
    return true;
}
} // namespace

std::shared_ptr<Sprite> Sprite::LoadFile(const std::string& path)
{
    std::shared_ptr<Texture> texture = Texture::LoadFile(path);
    if (!texture)
    {
        return nullptr;
    }
    Rect region{0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    Vec2 pivot{0.5f, 0.5f};
    float ppu = DEFAULT_PIXELS_PER_UNIT;
    SpriteBorder border;

    const std::string settingsPath = SettingsPathFor(path);
    std::ifstream file(settingsPath);
    if (file)
    {
        std::stringstream text;
        text << file.rdbuf();
        // The false argument turns exceptions off; a syntax error comes back as a discarded value,
        // tested next.
        nlohmann::json settings = nlohmann::json::parse(text.str(), nullptr, false);
        if (settings.is_discarded() || !settings.is_object())
        {
            Log::Error("Sprite: '" + settingsPath + "' is not a JSON object; the sprite uses default settings");
        }
        else
        {
            auto warn = [&settingsPath](const char* field, const char* expected) {
                Log::Warning("Sprite: '" + settingsPath + "': '" + field + "' is not " + expected + "; ignored");
            };
            float numbers[4];
            if (auto it = settings.find("pivot"); it != settings.end())
            {
                if (ReadNumbers(*it, numbers, 2))
                    pivot = {numbers[0], numbers[1]};
                else
                    warn("pivot", "a list of 2 numbers");
            }
            if (auto it = settings.find("border"); it != settings.end())
            {
                // ReadNumbers must stay first: numbers is unset or holds an earlier field's values
                // until it succeeds.
                if (ReadNumbers(*it, numbers, 4) && numbers[0] >= 0 && numbers[1] >= 0 && numbers[2] >= 0 && numbers[3] >= 0)
                    border = {numbers[0], numbers[1], numbers[2], numbers[3]};
                else
                    warn("border", "a list of 4 numbers >= 0 (left, bottom, right, top)");
            }
            if (auto it = settings.find("pixelsPerUnit"); it != settings.end())
            {
                // The type test comes first since get<float>() throws on a string.
                if (it->is_number() && it->get<float>() > 0.0f)
                    ppu = it->get<float>();
                else
                    warn("pixelsPerUnit", "a positive number");
            }
            if (auto it = settings.find("region"); it != settings.end())
            {
                const float tw = static_cast<float>(texture->Width());
                const float th = static_cast<float>(texture->Height());
                // In a 64 x 32 picture [32, 0, 32, 32] fits exactly (32 + 32 <= 64), while [40, 0,
                // 32, 32] reaches 72 and is ignored.
                if (ReadNumbers(*it, numbers, 4) && numbers[0] >= 0 && numbers[1] >= 0 && numbers[2] > 0 &&
                    numbers[3] > 0 && numbers[0] + numbers[2] <= tw && numbers[1] + numbers[3] <= th)
                    region = {numbers[0], numbers[1], numbers[2], numbers[3]};
                else
                    warn("region", "a list of 4 numbers inside the picture (x, y, width, height)");
            }
        }
    }
    return std::make_shared<Sprite>(std::move(texture), region, pivot, ppu, border, path);
}

// Without a texture the four functions give 0 and 1, the whole range. With a region starting at x
// = 32 in a texture 64 wide, U0 is 0.5.
float Sprite::U0() const { return m_Texture ? m_Region.x / static_cast<float>(m_Texture->Width()) : 0.0f; }
float Sprite::V0() const { return m_Texture ? m_Region.y / static_cast<float>(m_Texture->Height()) : 0.0f; }
float Sprite::U1() const { return m_Texture ? m_Region.XMax() / static_cast<float>(m_Texture->Width()) : 1.0f; }
float Sprite::V1() const { return m_Texture ? m_Region.YMax() / static_cast<float>(m_Texture->Height()) : 1.0f; }

} // namespace orbis
