// Lets scene and prefab files name sprites that live in bundles, through the sprite resolver's hook.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orbis
{

class Sprite;

// A sprite name "<bundle path>/<sprite name>" ("atlas/sundry/Coin") names the sprite Coin of the
// bundle file "<folder>/atlas/sundry". Bundles are opened on first use and kept; sprites are shared
// while anything uses them. A name that matches no bundle is left to the resolver's other sources
// (files), so loose art keeps working. Main thread only.
class BundleSpriteSource final
{
public:
    // Hooks bundle sprites under folder (the game passes its bundle folder, "<StreamingAssets>/Bundle/UI")
    // into SpriteResolver.
    static void Install(std::string folder);
    // Removes the hook and forgets the opened bundles.
    static void Uninstall();
    // The sprite for a name, or nullptr when no bundle of that path holds it (not logged, except a
    // bundle that exists but lacks the sprite or is damaged).
    static std::shared_ptr<Sprite> Find(std::string_view name);
    // The bytes of a file asset "<bundle path>/<asset name>" ("atlas/gift_box/GiftBox.skel" reads
    // GiftBox.skel.json of the bundle atlas/gift_box), through the same opened bundles; none with the
    // reason in error (empty when no bundle of that path exists).
    static std::optional<std::string> ReadFile(std::string_view name, std::string& error);
};

} // namespace orbis
