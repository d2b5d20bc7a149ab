// The atlas pages that packed bundle sprites draw from, decoded once and shared while any sprite uses them.
#pragma once

#include <memory>
#include <string>

namespace orbis
{

class BundleArchive;
class Texture;

// Pages are keyed by the bundle file that holds them and their entry, so the sprites of several
// bundles that share a page share one texture. Any thread (the asset worker decodes sprites).
class AtlasPages final
{
public:
    // The texture of a page entry of pageBundle (a bundle file path; empty: the archive given, which
    // holds the page itself). nullptr with the reason in error when the page cannot be read.
    static std::shared_ptr<Texture> Get(BundleArchive& archive, const std::string& pageBundle, const std::string& entry,
                                        std::string& error);
};

} // namespace orbis
