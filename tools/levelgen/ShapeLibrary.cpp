/*
 * Turns a shape name and a tile count into a layout of cells holding exactly that many tiles. Each
 * shape supplies a function from normalised board coordinates to a share of the layers; Build
 * samples it at growing scales until enough tiles fit, trims the surplus, settles the result on
 * its lowest row and appends the back-card stacks. Drawn shapes reach the same function form
 * through a distance map of their pixels, while the block first tries an exact pile. The shape
 * table is built once and then only read, so the caller's generator is the one thing that changes
 * between calls.
 */
#include "tools/levelgen/ShapeLibrary.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <queue>

namespace vorta::levelgen
{
namespace
{

// Rows the back-card stacks occupy below the main board (stack row, gap).
constexpr int STACK_ROW = 0;
// A stack card spans rows 0 and 1 and row 2 stays empty, so the main board starts at row 3.
constexpr int MAIN_ROW_WITH_STACKS = 3;
// Scales tried for a shape (1 fits the shape's box to the board).
constexpr double MIN_SCALE = 0.15;
// Above 1 the outline runs past the board and only its inner part is sampled, which lets thin
// shapes hold more tiles.
constexpr double MAX_SCALE = 1.5;
// The steps are geometric: the range covers a factor of 10, so each step enlarges the shape by
// about 1.9 percent.
constexpr int SCALE_STEPS = 120;
// Highest tile row of the main board (a tile spans two rows).
constexpr int MAIN_TOP_ROW = ShapeLibrary::MAX_BOARD_HEIGHT - 2;

// A height profile: 0 outside the shape, else the share (0, 1] of the layers standing at (u, v).
using Profile = std::function<double(double u, double v)>;

// Pixel art drawn at about one pixel per tile; '#' is inside.
struct Bitmap
{
    // Top row first, all padded to W characters by MakeBitmap.
    std::vector<std::string> Rows;
    int W = 0;
    int H = 0;
    // Row-major, W * H entries: 0 outside, 1 on the rim, rising inwards.
    std::vector<int> Distance;
};

// Fills the distance map with a breadth-first search that starts from all rim pixels at once. In a
// solid 5 x 5 square the rim gets 1, the ring inside it 2 and the centre 3.
Bitmap MakeBitmap(std::vector<std::string> rows)
{
    Bitmap b;
    b.Rows = std::move(rows);
    b.H = static_cast<int>(b.Rows.size());
    for (const std::string& r : b.Rows)
        b.W = std::max(b.W, static_cast<int>(r.size()));
    // Short rows are filled with outside pixels, so every (x, y) below W and H can be indexed.
    for (std::string& r : b.Rows)
        r.resize(static_cast<size_t>(b.W), '.');
    // Distance of every inside pixel to the nearest outside pixel (4-neighbour steps).
    b.Distance.assign(static_cast<size_t>(b.W * b.H), 0);
    std::queue<std::pair<int, int>> open;
    // -1 marks an inside pixel the search has not reached yet; outside pixels keep their 0.
    for (int y = 0; y < b.H; ++y)
        for (int x = 0; x < b.W; ++x)
            if (b.Rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#')
                b.Distance[static_cast<size_t>(y * b.W + x)] = -1;
    for (int y = 0; y < b.H; ++y)
    {
        for (int x = 0; x < b.W; ++x)
        {
            const size_t i = static_cast<size_t>(y * b.W + x);
            if (b.Distance[i] != -1)
                continue;
            // Pixels on the bitmap's border count as rim. This also stops the neighbour loop
            // before it would index outside the rows.
            bool edge = x == 0 || y == 0 || x == b.W - 1 || y == b.H - 1;
            const int dx[4] = {1, -1, 0, 0};
            const int dy[4] = {0, 0, 1, -1};
            for (int k = 0; k < 4 && !edge; ++k)
                edge = b.Rows[static_cast<size_t>(y + dy[k])][static_cast<size_t>(x + dx[k])] != '#';
            if (edge)
            {
                b.Distance[i] = 1;
                open.emplace(x, y);
            }
        }
    }
    // The queue hands out pixels in order of distance, so the first value a pixel receives is its
    // smallest.
    while (!open.empty())
    {
        const auto [x, y] = open.front();
        open.pop();
        const int dx[4] = {1, -1, 0, 0};
        const int dy[4] = {0, 0, 1, -1};
        for (int k = 0; k < 4; ++k)
        {
            const int nx = x + dx[k];
            const int ny = y + dy[k];
            if (nx < 0 || ny < 0 || nx >= b.W || ny >= b.H)
                continue;
            const size_t n = static_cast<size_t>(ny * b.W + nx);
            // Testing for -1 skips outside pixels and those already numbered, so each pixel enters
            // the queue once.
            if (b.Distance[n] == -1)
            {
                b.Distance[n] = b.Distance[static_cast<size_t>(y * b.W + x)] + 1;
                open.emplace(nx, ny);
            }
        }
    }
    return b;
}

// Wraps pixel art as a profile that is lowest on the rim and highest at the pixels farthest from
// it.
Profile BitmapProfile(std::vector<std::string> rows)
{
    // Copies of a std::function copy its captures, so the shared pointer lets them all use one
    // bitmap.
    auto bitmap = std::make_shared<Bitmap>(MakeBitmap(std::move(rows)));
    int maxDistance = 1;
    for (int d : bitmap->Distance)
        maxDistance = std::max(maxDistance, d);
    return [bitmap, maxDistance](double u, double v) {
        const Bitmap& b = *bitmap;
        // Both axes are scaled by the longer side to keep the drawing's proportions. The rabbit is
        // 9 wide and 13 high, so it fills v from -1 to 1 but u only to about 0.69 either way.
        const double side = std::max(b.W, b.H);
        const double uu = u * side / b.W;
        const double vv = v * side / b.H;
        // The open ends differ because v points up while rows count down: uu = 1 would give column
        // W, and vv = -1 would give row H.
        if (uu < -1 || uu >= 1 || vv <= -1 || vv > 1)
            return 0.0;
        const int col = static_cast<int>(std::floor((uu + 1) / 2 * b.W));
        const int row = static_cast<int>(std::floor((1 - vv) / 2 * b.H));
        if (col < 0 || row < 0 || col >= b.W || row >= b.H)
            return 0.0;
        const int d = b.Distance[static_cast<size_t>(row * b.W + col)];
        if (d <= 0)
            return 0.0;
        // The rim gets 0.3 and the deepest pixels 1. With a maximum distance of 3, a pixel at
        // distance 2 gets 0.3 + 0.7 * 0.5 = 0.65. When every inside pixel is rim, the shape is
        // flat at full height, which also avoids dividing by zero.
        return 0.3 + 0.7 * (maxDistance > 1 ? static_cast<double>(d - 1) / (maxDistance - 1) : 1.0);
    };
}

// Height of a unit half-sphere at distance d from its centre, such as 0.8 at 0.6. The early zero
// keeps the square root's argument positive.
double Dome(double d)
{
    return d >= 1 ? 0.0 : std::sqrt(1 - d * d);
}

struct ShapeEntry
{
    std::string Name;
    // Answers IsSymmetric only; Build does not read it, and Trim looks for mirror pairs in any
    // shape.
    bool Symmetric = true;
    // Builds the profile; random shapes draw their parameters from the generator.
    std::function<Profile(std::mt19937&)> Make;
};

// Names are listed in table order, and the header promises symmetric shapes first, so a new entry
// belongs in the matching half. The static is initialised once, even with several threads calling,
// and its entries never move afterwards.
const std::vector<ShapeEntry>& Shapes()
{
    static const std::vector<ShapeEntry> shapes = {
        {"pyramid", true,
         [](std::mt19937&) -> Profile {
             return [](double u, double v) {
                 const double m = std::max(std::abs(u), std::abs(v));
                 // The floor of 0.01 keeps the rim inside the shape: a plain 0 at m = 1 would mean
                 // no tile, whereas 0.01 still rounds up to one layer.
                 return m > 1 ? 0.0 : std::max(0.01, 1 - m);
             };
         }},
        {"block", true,
         [](std::mt19937&) -> Profile {
             // Used when Block finds no pile with the exact count.
             return [](double u, double v) { return std::abs(u) <= 1 && std::abs(v) <= 0.7 ? 1.0 : 0.0; };
         }},
        {"diamond", true,
         [](std::mt19937&) -> Profile {
             return [](double u, double v) {
                 const double m = std::abs(u) + std::abs(v);
                 return m > 1 ? 0.0 : std::max(0.01, 1 - m);
             };
         }},
        {"dome", true,
         [](std::mt19937&) -> Profile {
             return [](double u, double v) { return std::max(Dome(std::hypot(u, v)), 0.0); };
         }},
        {"ring", true,
         [](std::mt19937&) -> Profile {
             return [](double u, double v) {
                 const double r = std::hypot(u, v);
                 if (r < 0.5 || r > 1)
                     return 0.0;
                 // Full height on the circle of radius 0.75, falling to 0.4 at both rims.
                 return 1 - std::abs(r - 0.75) / 0.25 * 0.6;
             };
         }},
        {"heart", true,
         [](std::mt19937&) -> Profile {
             return [](double u, double v) {
                 const double x = u * 1.25;
                 const double y = v * 1.3 + 0.2;
                 // The usual heart curve (x² + y² - 1)³ = x²y³; points where the left side is
                 // larger lie outside. The factors above squeeze the curve into the unit box.
                 const double a = x * x + y * y - 1;
                 if (a * a * a - x * x * y * y * y > 0)
                     return 0.0;
                 return 0.45 + 0.55 * std::max(0.0, 1 - std::hypot(x, y + 0.2) / 1.2);
             };
         }},
        {"cross", true,
         [](std::mt19937&) -> Profile {
             return [](double u, double v) {
                 const bool inside = (std::abs(u) <= 0.36 && std::abs(v) <= 1) || (std::abs(v) <= 0.36 && std::abs(u) <= 1);
                 // The centre stands at full height and the arm ends at 0.3.
                 return inside ? 1 - 0.7 * std::max(std::abs(u), std::abs(v)) : 0.0;
             };
         }},
        {"frame", true,
         [](std::mt19937&) -> Profile {
             return [](double u, double v) {
                 const double m = std::max(std::abs(u), std::abs(v));
                 return m <= 1 && m >= 0.5 ? 1.0 : 0.0;
             };
         }},
        {"hourglass", true,
         [](std::mt19937&) -> Profile {
             return [](double u, double v) {
                 // The half-width grows from 0.2 at the waist to 1 at the top and bottom edges.
                 if (std::abs(v) > 1 || std::abs(u) > 0.2 + 0.8 * std::abs(v))
                     return 0.0;
                 return 0.4 + 0.6 * std::abs(v);
             };
         }},
        {"flower", true,
         [](std::mt19937&) -> Profile {
             return [](double u, double v) {
                 const double r = std::hypot(u, v);
                 // With u as the first argument the angle is measured from the upward axis, so one
                 // petal points straight up and the flower mirrors left to right.
                 const double theta = std::atan2(u, v);
                 // The rim swings between 0.26 in the gaps and 0.98 at the five petal tips.
                 const double edge = 0.62 + 0.36 * std::cos(5 * theta);
                 if (r > edge)
                     return 0.0;
                 return r < 0.3 ? 1.0 : 0.35 + 0.65 * (1 - r / edge);
             };
         }},
        {"butterfly", true,
         [](std::mt19937&) -> Profile {
             return [](double u, double v) {
                 // Taking |u| draws one pair of wing ellipses and mirrors it to the other side.
                 const double au = std::abs(u);
                 const double upper = std::hypot((au - 0.5) / 0.5, (v - 0.35) / 0.55);
                 const double lower = std::hypot((au - 0.42) / 0.4, (v + 0.45) / 0.4);
                 double h = std::max(Dome(upper), Dome(lower) * 0.9);
                 if (au < 0.1 && std::abs(v) < 0.8)
                     h = std::max(h, 1.0);
                 return h;
             };
         }},
        {"towers", true,
         [](std::mt19937&) -> Profile {
             return [](double u, double v) {
                 if (std::abs(u) > 1 || std::abs(v) > 0.75)
                     return 0.0;
                 const double tu[5] = {-0.62, 0.62, -0.62, 0.62, 0.0};
                 const double tv[5] = {0.45, 0.45, -0.45, -0.45, 0.0};
                 for (int k = 0; k < 5; ++k)
                     if (std::hypot(u - tu[k], v - tv[k]) < 0.2)
                         return 1.0;
                 // The ground between the towers is a single layer, because any positive share
                 // rounds up to at least one.
                 return 0.01;
             };
         }},
        {"arch", true,
         [](std::mt19937&) -> Profile {
             return [](double u, double v) {
                 // Distances are measured from a centre below the middle, so the upper part of the
                 // ring forms the arch.
                 const double r = std::hypot(u, v + 0.45);
                 if (v < -0.9 || r < 0.55 || r > 1.3 || std::abs(u) > 1)
                     return 0.0;
                 return 1 - std::abs(r - 0.92) / 0.38 * 0.6;
             };
         }},
        {"cat", true,
         [](std::mt19937&) -> Profile {
             return BitmapProfile({"#......#", "##....##", "########", "#.####.#", "########", "###..###", ".######.",
                                   "..####.."});
         }},
        {"owl", true,
         [](std::mt19937&) -> Profile {
             return BitmapProfile({"#.......#", "##.....##", "#########", "#..###..#", "#.#.#.#.#", "#..###..#",
                                   "####.####", ".#######.", ".#######.", "..#####..", "..#.#.#.."});
         }},
        {"rabbit", true,
         [](std::mt19937&) -> Profile {
             return BitmapProfile({".##...##.", ".##...##.", ".##...##.", ".#######.", "#########", "##.###.##",
                                   "#########", ".###.###.", "..#####..", ".#######.", "#########", "#########",
                                   ".#######."});
         }},
        {"tree", true,
         [](std::mt19937&) -> Profile {
             return BitmapProfile({"....##....", "...####...", "..######..", "...####...", "..######..",
                                   ".########.", "..######..", ".########.", "##########", "....##....",
                                   "....##...."});
         }},
        {"house", true,
         [](std::mt19937&) -> Profile {
             return BitmapProfile({"....##....", "...####...", "..######..", ".########.", "##########",
                                   ".########.", ".##.##.##.", ".##.##.##.", ".########.", ".###..###.",
                                   ".###..###."});
         }},
        {"staircase", false,
         [](std::mt19937&) -> Profile {
             return [](double u, double v) {
                 if (std::abs(u) > 1 || std::abs(v) > 0.85)
                     return 0.0;
                 // Four steps rise to the right, at 0.25, 0.5, 0.75 and 1. At u = 1 the floor
                 // gives 4, which the minimum brings back to the last step.
                 const int step = std::min(3, static_cast<int>(std::floor((u + 1) / 2 * 4)));
                 return (step + 1) / 4.0;
             };
         }},
        {"slope", false,
         [](std::mt19937&) -> Profile {
             return [](double u, double v) {
                 if (std::abs(u) > 1 || std::abs(v) > 1 || (u > 0.35 && v < -0.35))
                     return 0.0;
                 // The bracket reduces to v - u, so the slope falls from the top left corner to
                 // the bottom right. The middle gets 0.15, and the lower clamp keeps deeper points
                 // from dropping to zero and leaving the shape.
                 return std::clamp(0.15 + 0.85 * (2 - (u + 1) - (1 - v)) / 2 * 1.2, 0.05, 1.0);
             };
         }},
        {"wave", false,
         [](std::mt19937& rng) -> Profile {
             // Drawn here and not inside the profile, so every scale Build tries sees the same
             // wave. The phase covers 0 to 6.27, about one full turn.
             const double phase = static_cast<double>(rng() % 628) / 100.0;
             return [phase](double u, double v) {
                 if (std::abs(u) > 1)
                     return 0.0;
                 const double off = std::abs(v - 0.4 * std::sin(2.5 * u + phase));
                 return off > 0.45 ? 0.0 : 0.4 + 0.6 * (1 - off / 0.45);
             };
         }},
        {"blob", false,
         [](std::mt19937& rng) -> Profile {
             struct Disc
             {
                 double U, V, R;
             };
             std::vector<Disc> discs;
             // Three to five discs, with centres within 0.6 of the middle on each axis and radii
             // from 0.3 to just under 0.55.
             const int n = 3 + static_cast<int>(rng() % 3);
             for (int k = 0; k < n; ++k)
             {
                 // Braced initialisers are evaluated left to right, so the draws go to U, V and R
                 // in that order and a seed gives the same blob again.
                 discs.push_back(Disc{(static_cast<double>(rng() % 1200) / 1000.0) - 0.6,
                                      (static_cast<double>(rng() % 1200) / 1000.0) - 0.6,
                                      0.3 + static_cast<double>(rng() % 250) / 1000.0});
             }
             return [discs](double u, double v) {
                 double h = 0;
                 for (const Disc& d : discs)
                 {
                     const double r = std::hypot(u - d.U, v - d.V) / d.R;
                     if (r <= 1)
                         h = std::max(h, 0.3 + 0.7 * Dome(r));
                 }
                 return h;
             };
         }},
        {"fish", false,
         [](std::mt19937&) -> Profile {
             return BitmapProfile({"....####.....", "..#######...#", ".#.#######.##", "############.",
                                   ".#########.##", "..#######...#", "....####....."});
         }},
        {"turtle", false,
         [](std::mt19937&) -> Profile {
             return BitmapProfile({"...#####.....", "..#######..##", ".#########.##", "############.",
                                   ".#########...", "..#.....#...."});
         }},
        {"duck", false,
         [](std::mt19937&) -> Profile {
             return BitmapProfile({"..###.......", ".#####......", ".##.##......", "######......",
                                   "..###.......", "..####...###", ".##########.", "###########.",
                                   ".#########..", "..#######..."});
         }},
        {"zigzag", false,
         [](std::mt19937&) -> Profile {
             return [](double u, double v) {
                 if (std::abs(u) > 1 || std::abs(v) > 1)
                     return 0.0;
                 // The offset swings between 0 and 0.5 once per unit of u, bending stripes that
                 // repeat every 0.5 in v. Adding 3 and 1 keeps both fmod arguments from going
                 // negative.
                 const double band = std::fmod(v + 1 + 0.5 * std::abs(std::fmod(u + 3, 1.0) - 0.5) * 2, 0.5);
                 if (band > 0.3)
                     return 0.0;
                 return 0.3 + 0.7 * (u + 1) / 2;
             };
         }},
    };
    return shapes;
}

// Exact, case-sensitive match; the pointer refers to the static table and stays valid. Null for an
// unknown name.
const ShapeEntry* FindShape(const std::string& name)
{
    for (const ShapeEntry& s : Shapes())
        if (s.Name == name)
            return &s;
    return nullptr;
}

// Lowest and highest row where a main-board tile may start; a tile also covers the row above its
// own.
struct Raster
{
    int YLow = 0;
    int YHigh = MAIN_TOP_ROW;
};

// Offsets of layer z in cells.
std::pair<int, int> LayerShift(LayerOffsets offsets, int z)
{
    switch (offsets)
    {
    case LayerOffsets::Brick:
        // Odd layers start at column 1 and so hold at most 7 tiles across instead of 8.
        return {z % 2, z % 2};
    case LayerOffsets::Aligned:
        return {0, 0};
    case LayerOffsets::ShiftX:
        return {z % 2, 0};
    }
    return {0, 0};
}

// Collects, layer by layer from the bottom, the raster positions where the profile reaches that
// high. Nothing random happens here, so Build can repeat a call with the chosen scale and get the
// same cells.
std::vector<LayoutCell> SampleMain(const Profile& profile, double scale, int layers, LayerOffsets offsets,
                                   const Raster& raster)
{
    const double cx = ShapeLibrary::BOARD_WIDTH / 2.0;
    // The shape is centred in the rows left to the main board: 10 with the full height, 11.5 when
    // stacks take the lowest three rows.
    const double cy = (raster.YLow + raster.YHigh + 2) / 2.0;
    const double rx = ShapeLibrary::BOARD_WIDTH / 2.0;
    const double ry = (raster.YHigh + 2 - raster.YLow) / 2.0;
    std::vector<LayoutCell> cells;
    for (int z = 0; z < layers; ++z)
    {
        const auto [ox, oy] = LayerShift(offsets, z);
        for (int y = raster.YLow + oy; y <= raster.YHigh; y += 2)
        {
            for (int x = ox; x <= ShapeLibrary::BOARD_WIDTH - 2; x += 2)
            {
                // x + 1 is the middle of a two-cell tile. At scale 1, x = 0 gives (1 - 8) / 8 =
                // -0.875.
                const double u = (x + 1 - cx) / (rx * scale);
                const double v = (y + 1 - cy) / (ry * scale);
                const double h = profile(u, v);
                if (h <= 0)
                    continue;
                // Shares round up: 0.5 of 3 layers is 1.5, so 2 layers stand there. The small
                // subtraction keeps a product such as 3.0000000001 from becoming 4.
                const int height = std::clamp(static_cast<int>(std::ceil(h * layers - 1e-9)), 1, layers);
                if (z < height)
                    cells.push_back(LayoutCell{x, y, z, false});
            }
        }
    }
    return cells;
}

// A tile at this column lies on the board's mirror axis.
constexpr int MIRROR_AXIS_X = ShapeLibrary::BOARD_WIDTH / 2 - 1;

// Removes tiles that nothing lies on, the outermost first and in mirror pairs where it can, so the
// shape keeps its outline and no tile is left hanging over a gap.
void Trim(std::vector<LayoutCell>& cells, size_t target)
{
    // Tiles are two cells wide and high, so they overlap when both offsets are at most 1. Any
    // higher layer counts, not just the next one.
    const auto covered = [&](const LayoutCell& c) {
        return std::any_of(cells.begin(), cells.end(), [&](const LayoutCell& o) {
            return o.Z > c.Z && std::abs(o.X - c.X) <= 1 && std::abs(o.Y - c.Y) <= 1;
        });
    };
    double cy = 0;
    for (const LayoutCell& c : cells)
        cy += c.Y;
    cy = cells.empty() ? 0 : cy / static_cast<double>(cells.size());
    while (cells.size() > target)
    {
        const size_t excess = cells.size() - target;
        size_t best = cells.size();
        double bestKey = -1e18;
        for (size_t k = 0; k < cells.size(); ++k)
        {
            const LayoutCell& c = cells[k];
            if (covered(c))
                continue;
            // Distance from the mirror axis and the mean row, with half a point per layer so that
            // higher tiles go first among equals. Multiplying it by 100 below leaves the left-side
            // bonus to settle only near-ties.
            const double dist = std::hypot(c.X + 1 - ShapeLibrary::BOARD_WIDTH / 2.0, c.Y - cy) + c.Z * 0.5;
            // Prefer the left one of a mirror pair so the right one follows below.
            const double key = dist * 100 - (c.X + 1 < ShapeLibrary::BOARD_WIDTH / 2.0 ? 0 : 1);
            if (key > bestKey)
            {
                bestKey = key;
                best = k;
            }
        }
        if (best == cells.size())
            return;
        if (excess % 2 == 1)
        {
            // An odd excess first takes a tile on the mirror axis, so the rest can go in pairs.
            size_t axis = cells.size();
            double axisKey = -1e18;
            for (size_t k = 0; k < cells.size(); ++k)
            {
                const LayoutCell& c = cells[k];
                // The axis column is 7, which is odd, so only shifted layers can have a tile
                // there. Without one the code falls through and removes the outermost tile alone.
                if (c.X != MIRROR_AXIS_X || covered(c))
                    continue;
                const double key = std::abs(c.Y - cy) + c.Z * 0.5;
                if (key > axisKey)
                {
                    axisKey = key;
                    axis = k;
                }
            }
            if (axis != cells.size())
            {
                cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(axis));
                continue;
            }
        }
        // Copied because the erase moves later elements, and the mirror search still needs the
        // position.
        const LayoutCell chosen = cells[best];
        cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(best));
        // With an excess of 1, removing the partner too would drop below the target.
        if (excess >= 2)
        {
            // Column 2 pairs with 12. The partner goes only if it exists and is uncovered;
            // otherwise the next round picks again.
            const int mirrorX = ShapeLibrary::BOARD_WIDTH - 2 - chosen.X;
            auto mirror = std::find_if(cells.begin(), cells.end(), [&](const LayoutCell& c) {
                return c.X == mirrorX && c.Y == chosen.Y && c.Z == chosen.Z;
            });
            if (mirror != cells.end() && !covered(*mirror))
                cells.erase(mirror);
        }
    }
}

// A centred brick pile whose layer z is (w - z) x (h - z) tiles and which holds exactly the target,
// or nothing when no such pile fits the board.
std::vector<LayoutCell> Block(int target, int layers, const Raster& raster)
{
    // A tile is two cells wide, so at most 8 fit across; the height limit is 10 tiles, or 8 above
    // the stacks.
    const int maxW = ShapeLibrary::BOARD_WIDTH / 2;
    const int maxH = (raster.YHigh - raster.YLow) / 2 + 1;
    int bestW = 0;
    int bestH = 0;
    for (int w = 1; w <= maxW; ++w)
    {
        for (int h = 1; h <= std::min(w, maxH); ++h)
        {
            // A 4 x 3 base with two layers holds 12 + 6 = 18 tiles. The pile ends early once a
            // side shrinks to nothing.
            int count = 0;
            for (int z = 0; z < layers && w - z > 0 && h - z > 0; ++z)
                count += (w - z) * (h - z);
            // The most nearly square pile wins; on a tie the narrower one found first stays.
            if (count == target && (bestW == 0 || w - h < bestW - bestH))
            {
                bestW = w;
                bestH = h;
            }
        }
    }
    std::vector<LayoutCell> cells;
    if (bestW == 0)
        return cells;
    // Centres the base, so a width of 4 starts at column 4. Each layer then moves in by one cell
    // per side, whichever offsets the request names.
    const int left = (ShapeLibrary::BOARD_WIDTH - 2 * bestW) / 2;
    for (int z = 0; z < layers && bestW - z > 0 && bestH - z > 0; ++z)
        for (int j = 0; j < bestH - z; ++j)
            for (int i = 0; i < bestW - z; ++i)
                cells.push_back(LayoutCell{left + z + 2 * i, raster.YLow + z + 2 * j, z, false});
    return cells;
}

// Left columns of the stacks, each set mirrored about the board's centre. The type limits what is
// possible, so the count can differ from the request, and Build goes by the size of this list.
std::vector<int> StackColumns(int type, int stacks)
{
    switch (type)
    {
    case 1:
        if (stacks <= 1)
            return {7};
        if (stacks == 2)
            return {3, 11};
        if (stacks == 3)
            return {1, 7, 13};
        return {0, 4, 10, 14};
    case 2:
        if (stacks <= 2)
            return {0, 14};
        return {0, 4, 10, 14};
    case 3:
        return {0, 7, 14};
    default:
        return {};
    }
}

} // namespace

const std::vector<std::string>& ShapeLibrary::ShapeNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const ShapeEntry& s : Shapes())
            n.push_back(s.Name);
        return n;
    }();
    return names;
}

// An unknown name gives false, the same answer as an asymmetric shape.
bool ShapeLibrary::IsSymmetric(const std::string& shape)
{
    const ShapeEntry* entry = FindShape(shape);
    return entry != nullptr && entry->Symmetric;
}

std::optional<Layout> ShapeLibrary::Build(const LayoutRequest& request, std::mt19937& rng)
{
    const ShapeEntry* entry = FindShape(request.Shape);
    if (entry == nullptr || request.Layers < 1)
        return std::nullopt;
    // Made once per build, so the scale search and the final sampling share one profile. Random
    // shapes advance the generator here even if the build fails later.
    const Profile profile = entry->Make(rng);

    Layout layout;
    layout.Shape = request.Shape;
    layout.Width = BOARD_WIDTH;
    layout.BackCardType = request.BackCardType;

    const std::vector<int> columns = StackColumns(request.BackCardType, request.Stacks);
    // A type with columns gets at least one card per stack, even when the request says 0.
    const int stackDepth = columns.empty() ? 0 : std::max(1, request.StackDepth);
    const int stackTiles = static_cast<int>(columns.size()) * stackDepth;
    int total = request.Tiles - request.Tiles % 3;
    // For 20 tiles with two stacks of 3, the total rounds down to 18, the stacks take 6 and the
    // main board gets 12.
    int mainTarget = total - stackTiles;
    if (mainTarget < 3)
        return std::nullopt;

    Raster raster;
    raster.YLow = columns.empty() ? 0 : MAIN_ROW_WITH_STACKS;

    std::vector<LayoutCell> cells;
    if (request.Shape == "block")
        cells = Block(mainTarget, request.Layers, raster);

    // The smallest scale that holds the target, scanning upwards (a shape that grows past the board can
    // lose tiles again, so the first scale that is big enough is taken). Scales stay near the board's
    // size so the outline stays recognisable.
    double scale = cells.empty() ? 0 : 1;
    // Skipped when Block has already supplied the exact pile.
    for (int step = 0; step <= SCALE_STEPS && cells.empty(); ++step)
    {
        const double s = MIN_SCALE * std::pow(MAX_SCALE / MIN_SCALE, static_cast<double>(step) / SCALE_STEPS);
        if (SampleMain(profile, s, request.Layers, request.Offsets, raster).size() >= static_cast<size_t>(mainTarget))
        {
            scale = s;
            break;
        }
    }
    // Still 0 only when no scale held enough tiles, as real scales start at 0.15.
    if (scale == 0)
        return std::nullopt;
    if (cells.empty())
    {
        cells = SampleMain(profile, scale, request.Layers, request.Offsets, raster);
        Trim(cells, static_cast<size_t>(mainTarget));
    }

    // Move the main board down onto its lowest row so no empty rows are left below it.
    int minY = MAX_BOARD_HEIGHT;
    int maxY = 0;
    for (const LayoutCell& c : cells)
        minY = std::min(minY, c.Y);
    // Every cell moves by the same amount, so the overlaps between layers stay as they were.
    const int shift = minY - raster.YLow;
    for (LayoutCell& c : cells)
    {
        c.Y -= shift;
        maxY = std::max(maxY, c.Y);
        // Counts layers that really hold tiles, which can be fewer than requested.
        layout.Layers = std::max(layout.Layers, c.Z + 1);
    }

    // Added after the move and the height scan, so the cards stay on row 0 and do not affect
    // either.
    for (int x : columns)
        for (int z = 0; z < stackDepth; ++z)
            cells.push_back(LayoutCell{x, STACK_ROW, z, true});

    layout.Cells = std::move(cells);
    // The top tile covers two rows: a highest start row of 10 makes the board 12 high.
    layout.Height = maxY + 2;
    layout.Depth = std::max(layout.Layers, stackDepth);
    layout.Stacks = static_cast<int>(columns.size());
    layout.StackDepth = stackDepth;
    if (!columns.empty())
        layout.BackCardPos = layout.Height - STACK_ROW;
    return layout;
}

} // namespace vorta::levelgen
