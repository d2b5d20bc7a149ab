// Packs pictures into shared atlas pages so a screen draws from a handful of textures.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace orbis
{

// Where one picture landed: its page and its rectangle in page pixels (top-left origin).
struct AtlasPlacement
{
    std::string Name;
    int Page = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};

// The packed pages and every picture's place on them, in the order the pictures were given.
struct AtlasPackResult
{
    std::vector<Image> Pages;
    std::vector<AtlasPlacement> Placements;
};

// Shelf packing into pages PAGE_WIDTH wide and at most MAX_PAGE_HEIGHT tall (each page is cut to the
// height it uses). Every picture's outer rows and columns are repeated into a PADDING-wide frame
// around it, so filtering at the edge of its region reads what it reads at the edge of a texture of
// its own. The same pictures give the same pages (tallest first, then by name).
class AtlasPacker final
{
public:
    static constexpr int PAGE_WIDTH = 2048;
    static constexpr int MAX_PAGE_HEIGHT = 2048;
    static constexpr int PADDING = 2;
    // Pictures with a side longer than this keep a texture of their own (full-screen backgrounds).
    static constexpr int MAX_PACKED_SIDE = 1024;

    // One picture to pack; the picture must stay alive during Pack.
    struct Input
    {
        std::string Name;
        const Image* Picture = nullptr;
    };

    // True for a picture that goes onto a page.
    static bool Packs(const Image& picture);
    // Packs pictures that Packs accepts (others are the caller's to keep apart).
    static AtlasPackResult Pack(const std::vector<Input>& pictures);
};

} // namespace orbis
