// Replacement pictures for a skeleton's materials: by original texture, or for every picture of one slot.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace orbis
{

class Texture;

// Our renderer's "material" of a region attachment is the texture its sprite lives on; an override
// draws the same region of another texture of the same size (a recoloured copy of the atlas, a
// different outfit page). A slot override wins over a texture override.
class MaterialOverrides final
{
public:
    // Adds, or replaces, the picture drawn instead of original. A null replacement removes the pair.
    void Set(const std::shared_ptr<Texture>& original, std::shared_ptr<Texture> replacement);
    void Remove(const std::shared_ptr<Texture>& original);
    // Every attachment of the named slot draws on replacement (null removes it).
    void SetForSlot(std::string_view slotName, std::shared_ptr<Texture> replacement);
    void Clear();
    bool Empty() const { return m_ByTexture.empty() && m_BySlot.empty(); }

    // The texture to draw for an attachment on original in the named slot (original when none is set).
    const std::shared_ptr<Texture>& Resolve(const std::shared_ptr<Texture>& original, std::string_view slotName) const;
    // The replacement set for original, or nullptr.
    std::shared_ptr<Texture> Find(const Texture* original) const;

private:
    std::map<const Texture*, std::pair<std::shared_ptr<Texture>, std::shared_ptr<Texture>>> m_ByTexture;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> m_BySlot;
};

} // namespace orbis
