/*
 * Keeps replacement textures in two maps, one keyed by the original's address and one by slot
 * name, and picks between them at draw time. Both setters treat a null replacement as a removal,
 * so neither map holds a null replacement and lookups return what they find without checking it.
 * Resolve tries the slot map first, then the texture map.
 */
#include "engine/skeleton/MaterialOverrides.h"

#include "engine/render/Texture.h"

namespace orbis
{

void MaterialOverrides::Set(const std::shared_ptr<Texture>& original, std::shared_ptr<Texture> replacement)
{
    if (!original)
    {
        return;
    }
    if (!replacement)
    {
        Remove(original);
        return;
    }
    // The original is kept alive with its pair, so its address cannot be reused by another texture.
    m_ByTexture[original.get()] = {original, std::move(replacement)};
}

// A null original is harmless here: Set never stores a null key, so nothing matches.
void MaterialOverrides::Remove(const std::shared_ptr<Texture>& original) { m_ByTexture.erase(original.get()); }

void MaterialOverrides::SetForSlot(std::string_view slotName, std::shared_ptr<Texture> replacement)
{
    if (!replacement)
    {
        if (auto it = m_BySlot.find(slotName); it != m_BySlot.end())
        {
            m_BySlot.erase(it);
        }
        return;
    }
    m_BySlot[std::string(slotName)] = std::move(replacement);
}

void MaterialOverrides::Clear()
{
    m_ByTexture.clear();
    m_BySlot.clear();
}

// The result refers to a map entry or to the caller's own original, so copy it before changing
// overrides.
const std::shared_ptr<Texture>& MaterialOverrides::Resolve(const std::shared_ptr<Texture>& original,
                                                           std::string_view slotName) const
{
    if (!m_BySlot.empty())
    {
        if (auto it = m_BySlot.find(slotName); it != m_BySlot.end())
        {
            return it->second;
        }
    }
    if (!m_ByTexture.empty())
    {
        if (auto it = m_ByTexture.find(original.get()); it != m_ByTexture.end())
        {
            return it->second.second;
        }
    }
    return original;
}

std::shared_ptr<Texture> MaterialOverrides::Find(const Texture* original) const
{
    auto it = m_ByTexture.find(original);
    return it == m_ByTexture.end() ? nullptr : it->second.second;
}

} // namespace orbis
