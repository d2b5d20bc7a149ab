/*
 * Lays pictures out in rows, called shelves here, and draws them onto shared pages. Pack first
 * fixes positions while tracking page heights, then creates pages of the size in use, and finally
 * copies the pixels with their repeated edges. Pack assumes that Packs accepted its pictures, so
 * even the largest cell, 1028 by 1028, fits an empty page.
 */
#include "engine/assets/AtlasPacker.h"

#include <algorithm>
#include <numeric>

namespace orbis
{

bool AtlasPacker::Packs(const Image& picture)
{
    return !picture.Empty() && picture.Width() <= MAX_PACKED_SIDE && picture.Height() <= MAX_PACKED_SIDE;
}

namespace
{
// Copies the picture to (x, y) of the page and repeats its edge pixels into the frame around it.
void PlaceWithFrame(Image& page, const Image& picture, int x, int y, int frame)
{
    page.Blit(picture, x, y);
    const int w = picture.Width();
    const int h = picture.Height();
    for (int py = -frame; py < h + frame; ++py)
    {
        const int sy = std::clamp(py, 0, h - 1);
        for (int px = -frame; px < w + frame; ++px)
        {
            if (px >= 0 && px < w && py >= 0 && py < h)
            {
                // The loop's own increment then moves px to w, the first column of the right-hand
                // frame.
                px = w - 1; // the inside is already copied
                continue;
            }
            const int sx = std::clamp(px, 0, w - 1);
            page.Set(x + px, y + py, picture.At(sx, sy));
        }
    }
}
} // namespace

AtlasPackResult AtlasPacker::Pack(const std::vector<Input>& pictures)
{
    AtlasPackResult result;
    result.Placements.resize(pictures.size());
    std::vector<std::size_t> order(pictures.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Going from tallest to shortest means the first picture on a shelf sets its height, so later
    // ones need no vertical check.
    std::sort(order.begin(), order.end(), [&pictures](std::size_t a, std::size_t b) {
        const int ha = pictures[a].Picture->Height();
        const int hb = pictures[b].Picture->Height();
        return ha != hb ? ha > hb : pictures[a].Name < pictures[b].Name;
    });

    // First pass: positions on shelves; second: the pages at the heights they use.
    std::vector<int> pageHeights;
    int page = -1;
    int shelfY = 0;
    int shelfHeight = 0;
    int cursorX = 0;
    for (std::size_t index : order)
    {
        const Image& picture = *pictures[index].Picture;
        const int cellW = picture.Width() + 2 * PADDING;
        const int cellH = picture.Height() + 2 * PADDING;
        // The test is strict: two cells of 1024 fill a 2048 page exactly, while two of 1028 need
        // 2056 and the second starts a new shelf.
        if (page < 0 || cursorX + cellW > PAGE_WIDTH)
        {
            // A new shelf, on a new page when the shelf would not fit under the last one.
            shelfY += shelfHeight;
            cursorX = 0;
            shelfHeight = 0;
            if (page < 0 || shelfY + cellH > MAX_PAGE_HEIGHT)
            {
                ++page;
                pageHeights.push_back(0);
                shelfY = 0;
            }
        }
        // Stored under the input index, not the sorted position, so callers can match placements
        // to their pictures.
        result.Placements[index] = {pictures[index].Name, page, cursorX + PADDING, shelfY + PADDING, picture.Width(),
                                    picture.Height()};
        cursorX += cellW;
        shelfHeight = std::max(shelfHeight, cellH);
        pageHeights[static_cast<std::size_t>(page)] = std::max(pageHeights[static_cast<std::size_t>(page)], shelfY + cellH);
    }

    for (std::size_t p = 0; p < pageHeights.size(); ++p)
    {
        int width = 0;
        for (const AtlasPlacement& placed : result.Placements)
        {
            if (placed.Page == static_cast<int>(p))
            {
                // X already lies past the left padding, so this sum is the right end of the cell.
                width = std::max(width, placed.X + placed.Width + PADDING);
            }
        }
        result.Pages.emplace_back(width, pageHeights[p]);
    }
    for (std::size_t i = 0; i < pictures.size(); ++i)
    {
        const AtlasPlacement& placed = result.Placements[i];
        PlaceWithFrame(result.Pages[static_cast<std::size_t>(placed.Page)], *pictures[i].Picture, placed.X, placed.Y,
                       PADDING);
    }
    return result;
}

} // namespace orbis
