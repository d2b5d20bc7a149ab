/*
 * Reads sprite settings from JSON and makes sprites with them. Parse starts from the defaults and
 * replaces only the fields that hold valid values, adding a message for each bad one, so one
 * broken field does not spoil the others. MakeSprite then shifts the optional region, which is
 * relative to the picture, to its place on the texture.
 */
#include "engine/assets/SpriteSettings.h"

#include <nlohmann/json.hpp>

namespace orbis
{

namespace
{
// Reads exactly count numbers; a missing key leaves out untouched and counts as fine.
bool ReadNumbers(const nlohmann::json& doc, const char* key, std::size_t count, float* out, bool& present)
{
    auto it = doc.find(key);
    present = it != doc.end();
    if (!present)
    {
        return true;
    }
    if (!it->is_array() || it->size() != count)
    {
        return false;
    }
    // Every element is checked before the first is written, so a bad list leaves out untouched.
    for (const auto& v : *it)
    {
        if (!v.is_number())
        {
            return false;
        }
    }
    for (std::size_t i = 0; i < count; ++i)
    {
        out[i] = (*it)[i].get<float>();
    }
    return true;
}

void Append(std::string& warning, const std::string& text)
{
    warning += warning.empty() ? text : "; " + text;
}
} // namespace

SpriteSettings SpriteSettings::Parse(const std::string& json, std::string& warning)
{
    SpriteSettings settings;
    warning.clear();
    // The false turns exceptions off; malformed text comes back as a discarded value instead.
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
    {
        warning = "the settings are not a JSON object; defaults used";
        return settings;
    }
    bool present = false;
    // One buffer serves all the lists and keeps the last one read, so its values count only when
    // present is true.
    float n[4] = {0, 0, 0, 0};
    if (ReadNumbers(doc, "pivot", 2, n, present))
    {
        if (present)
            settings.Pivot = {n[0], n[1]};
    }
    else
    {
        Append(warning, "'pivot' is not a list of 2 numbers; ignored");
    }
    // present is tested before the values because n may still hold the pivot: with a pivot of [-1,
    // 0] and no border, n[0] is -1 and would cause a false warning.
    if (ReadNumbers(doc, "border", 4, n, present) && (!present || (n[0] >= 0 && n[1] >= 0 && n[2] >= 0 && n[3] >= 0)))
    {
        if (present)
            settings.Border = {n[0], n[1], n[2], n[3]};
    }
    else
    {
        Append(warning, "'border' is not a list of 4 numbers >= 0 (left, bottom, right, top); ignored");
    }
    if (auto it = doc.find("pixelsPerUnit"); it != doc.end())
    {
        // The type is tested first, since get<float> throws on a string or a list.
        if (it->is_number() && it->get<float>() > 0.0f)
            settings.PixelsPerUnit = it->get<float>();
        else
            Append(warning, "'pixelsPerUnit' is not a positive number; ignored");
    }
    // Unlike a border, whose sides may be 0, a region needs a width and height above 0.
    if (ReadNumbers(doc, "region", 4, n, present) && (!present || (n[0] >= 0 && n[1] >= 0 && n[2] > 0 && n[3] > 0)))
    {
        if (present)
            settings.Region = Rect{n[0], n[1], n[2], n[3]};
    }
    else
    {
        Append(warning, "'region' is not a list of 4 numbers (x, y, width, height) with a positive size; ignored");
    }
    return settings;
}

std::shared_ptr<Sprite> SpriteSettings::MakeSprite(std::shared_ptr<Texture> texture, std::string name,
                                                   std::string& warning) const
{
    if (!texture)
    {
        warning.clear();
        return nullptr;
    }
    // The size is read before the texture pointer is moved into the call below.
    const Rect whole{0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return MakeSprite(std::move(texture), whole, std::move(name), warning);
}

std::shared_ptr<Sprite> SpriteSettings::MakeSprite(std::shared_ptr<Texture> texture, const Rect& area, std::string name,
                                                   std::string& warning) const
{
    warning.clear();
    if (!texture)
    {
        return nullptr;
    }
    Rect region = area;
    if (Region)
    {
        // An area at (64, 32) of 100 x 50 and a Region at (10, 5) of 20 x 20: the far edges 30 and
        // 25 fit, so the sprite takes 20 x 20 at (74, 37). Only the far edges are tested here;
        // Parse lets no negative x or y through.
        if (Region->XMax() <= area.width && Region->YMax() <= area.height)
            region = {area.x + Region->x, area.y + Region->y, Region->width, Region->height};
        else
            warning = "'region' lies outside the picture; the whole picture is used";
    }
    return std::make_shared<Sprite>(std::move(texture), region, Pivot, PixelsPerUnit, Border, std::move(name));
}

} // namespace orbis
