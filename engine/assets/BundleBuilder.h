// Builds one asset bundle (a zip file) from its source folder, rasterising SVG art to PNG.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orbis
{

// What a bundle build did: the entries written in bundle order, or why it failed.
struct BundleBuildResult
{
    bool Ok = false;
    std::string Error;
    std::vector<std::string> Entries;
};

// One bundle of an atlas build: its source folder and the bundle file it becomes.
struct BundleSource
{
    std::string Source;
    std::string Output;
};

// Where the pictures of a packed bundle are: its index entry, and the page entries it points at.
inline constexpr std::string_view ATLAS_INDEX_ENTRY = ".atlas.json";
inline constexpr std::string_view ATLAS_PAGE_PREFIX = ".atlas_";

// A bundle holds the files directly inside its source folder (sub-folders are bundles of their own):
//   <name>.png                kept as it is (a sprite)
//   <name>.svg                rasterised to <name>.png at the size in <name>.svg.json
//                             ({"width": w, "height": h}; either may be left out to keep the aspect),
//                             or at the SVG's own size without one
//   <name>.sprite.json        sprite settings (pivot, 9-slice border, pixels per unit), copied
//   <name>.prefab.json        a prefab, copied
//   anything else             copied (fonts, texts); hidden files are left out
// Entries are written in name order with a fixed time stamp, so the same sources give the same file.
// A packed bundle (BuildPacked, BuildAtlas) holds its pictures on shared atlas pages instead:
//   .atlas.json               {"pages": "<page bundle>", "sprites": {"<name>": {"page": ".atlas_0.png",
//                             "region": [x, y, width, height]}}}; "pages" left out: the pages are in
//                             this bundle; the page bundle is a file beside this one
//   .atlas_<n>.png            page n
class BundleBuilder final
{
public:
    // Builds the bundle file at output (its folder is created). The file is written whole to a
    // temporary file beside it and renamed over the old one; on failure the old one stays.
    static BundleBuildResult Build(const std::string& sourceFolder, const std::string& output);
    // As Build, with the bundle's pictures packed onto atlas pages inside it (pictures too large for a
    // page stay entries of their own), so its sprites draw from one texture.
    static BundleBuildResult BuildPacked(const std::string& sourceFolder, const std::string& output);
    // Several bundles whose pictures share pages: the pages go into pageBundle, which must lie beside
    // the bundles; each bundle's ".atlas.json" names its sprites' pages and regions. Sprite names,
    // pivots, borders and pixels per unit stay as their files give them. Entries lists every bundle's
    // entries, the page bundle's left out.
    static BundleBuildResult BuildAtlas(const std::vector<BundleSource>& bundles, const std::string& pageBundle);
    // The entry name of atlas page n (".atlas_0.png").
    static std::string AtlasPageEntry(int page);

    // Renders an SVG document to PNG bytes at width × height (0 keeps the aspect ratio; both 0: its own
    // size). False with the reason in error when it cannot be drawn.
    static bool RasteriseSvg(const std::string& svg, int width, int height, std::string& png, std::string& error);
};

} // namespace orbis
