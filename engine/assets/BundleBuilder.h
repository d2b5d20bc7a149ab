// Builds one asset bundle (a zip file) from its source folder, rasterising SVG art to PNG.
#pragma once

#include <string>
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

// A bundle holds the files directly inside its source folder (sub-folders are bundles of their own):
//   <name>.png                kept as it is (a sprite)
//   <name>.svg                rasterised to <name>.png at the size in <name>.svg.json
//                             ({"width": w, "height": h}; either may be left out to keep the aspect),
//                             or at the SVG's own size without one
//   <name>.sprite.json        sprite settings (pivot, 9-slice border, pixels per unit), copied
//   <name>.prefab.json        a prefab, copied
//   anything else             copied (fonts, texts); hidden files are left out
// Entries are written in name order with a fixed time stamp, so the same sources give the same file.
class BundleBuilder final
{
public:
    // Builds the bundle file at output (its folder is created). The file is written whole to a
    // temporary file beside it and renamed over the old one; on failure the old one stays.
    static BundleBuildResult Build(const std::string& sourceFolder, const std::string& output);

    // Renders an SVG document to PNG bytes at width × height (0 keeps the aspect ratio; both 0: its own
    // size). False with the reason in error when it cannot be drawn.
    static bool RasteriseSvg(const std::string& svg, int width, int height, std::string& png, std::string& error);
};

} // namespace orbis
