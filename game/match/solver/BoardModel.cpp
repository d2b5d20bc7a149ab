/*
 * Models the rules of the match without scene objects: which tiles are on the board, which are
 * free, and what the holder contains. Cover relations and hash keys are worked out once in
 * FromTiles and kept in a topology that WithPictures shares, while SetUpPictures resets the part
 * that changes during play. Tap checks a move and passes it to TapForSearch, which updates board,
 * free set, hash, holder and result together. Revert undoes TapForSearch, so taps must be taken
 * back last first. Inside, pictures are small kind indices, turned back into values for callers.
 */
#include "game/match/solver/BoardModel.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

namespace vorta::solver
{
namespace
{

// A fixed mixing function, so a tile index gets the same key in every run and equal boards hash
// alike.
uint64_t SplitMix64(uint64_t x)
{
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// A tile covers the tiles below it whose column and row each differ from its own by at most this.
constexpr int COVER_REACH = 1;

// One place of the board (column, row), whatever the layer. Neighbours of the extreme coordinates wrap
// around; the exact Covers test sorts those out.
uint64_t ColumnKey(uint32_t x, uint32_t y)
{
    constexpr int HALF_BITS = 32;
    // Column 2, row 3 gives 2 * 2^32 + 3, so no two places share a key; a column of -1 arrives as
    // 4294967295.
    return (uint64_t{x} << HALF_BITS) | y;
}

} // namespace

// Any height difference will do, but the reach is short: a tile at (4, 4, 2) covers (5, 3, 0) but
// not (6, 4, 0), whose column is 2 away. The 64-bit difference keeps extreme coordinates from
// overflowing int.
bool BoardModel::Covers(const BoardTile& upper, const BoardTile& lower)
{
    return upper.Z > lower.Z && std::abs(int64_t{upper.X} - lower.X) <= COVER_REACH &&
           std::abs(int64_t{upper.Y} - lower.Y) <= COVER_REACH;
}

std::optional<BoardModel> BoardModel::FromTiles(const std::vector<BoardTile>& tiles, std::string* error)
{
    // FindTile would return only the first of two tiles in one cell, so a duplicate cell is
    // refused whatever the pictures are.
    std::set<std::tuple<int, int, int>> seen;
    for (const BoardTile& t : tiles)
    {
        if (!seen.emplace(t.X, t.Y, t.Z).second)
        {
            const std::string reason = "two tiles share the cell " + std::to_string(t.X) + "_" + std::to_string(t.Y) +
                                       "_" + std::to_string(t.Z);
            orbis::Log::Error("board model not built: " + reason);
            if (error != nullptr)
                *error = reason;
            return std::nullopt;
        }
    }

    auto topology = std::make_shared<Topology>();
    const size_t n = tiles.size();
    topology->Cells = tiles;
    topology->Covered.resize(n);
    topology->InitialCoverCount.assign(n, 0);
    topology->Zobrist.resize(n);
    // Tiles by column and row: a tile can only cover tiles in the nine places around its own.
    std::unordered_map<uint64_t, std::vector<int>> grid;
    grid.reserve(n);
    for (size_t k = 0; k < n; ++k)
        grid[ColumnKey(static_cast<uint32_t>(tiles[k].X), static_cast<uint32_t>(tiles[k].Y))].push_back(
            static_cast<int>(k));
    for (size_t a = 0; a < n; ++a)
    {
        topology->Zobrist[a] = SplitMix64(0x7a11e5ull * (a + 1));
        std::vector<int>& covered = topology->Covered[a];
        for (int dy = -COVER_REACH; dy <= COVER_REACH; ++dy)
        {
            for (int dx = -COVER_REACH; dx <= COVER_REACH; ++dx)
            {
                const auto place = grid.find(ColumnKey(static_cast<uint32_t>(tiles[a].X) + static_cast<uint32_t>(dx),
                                                       static_cast<uint32_t>(tiles[a].Y) + static_cast<uint32_t>(dy)));
                if (place == grid.end())
                    continue;
                for (int b : place->second)
                    if (Covers(tiles[a], tiles[static_cast<size_t>(b)]))
                        covered.push_back(b);
            }
        }
        // The search walks covered tiles in index order, as it always did.
        std::sort(covered.begin(), covered.end());
        // InitialCoverCount[b] ends up as the number of tiles that cover b, from whatever layer
        // above, and a tile is free when its count is 0.
        for (int b : covered)
            ++topology->InitialCoverCount[static_cast<size_t>(b)];
    }

    BoardModel model;
    model.m_Topology = std::move(topology);
    std::vector<int> pictures(n);
    for (size_t k = 0; k < n; ++k)
        pictures[k] = tiles[k].Picture;
    model.SetUpPictures(pictures);
    return model;
}

std::optional<BoardModel> BoardModel::FromState(const std::vector<BoardTile>& boardTiles,
                                                const std::vector<int>& holderPictures, std::string* error)
{
    auto model = FromTiles(boardTiles, error);
    if (!model)
        return model;
    // A complete triple still standing in the holder is clearing (it goes 0.2 s after its last tile has
    // landed): the model is the holder at rest, so it goes first. Only then can a losing insertion have put
    // more tiles in the holder than it has slots; with fewer, inserting in slot order clears it anyway.
    std::map<int, int> clearing;
    if (holderPictures.size() > static_cast<size_t>(MAX_COUNT_IN_HOLDER))
    {
        for (int picture : holderPictures)
            ++clearing[picture];
        // Keeps whole triples only: 4 of a picture become 3 to skip and 1 to insert, 2 become 0.
        for (auto& [picture, count] : clearing)
            count -= count % COUNT_TO_DISAPPEAR;
    }
    for (int picture : holderPictures)
    {
        if (auto left = clearing.find(picture); left != clearing.end() && left->second > 0)
        {
            --left->second;
            continue;
        }
        if (model->m_HolderSize >= MAX_COUNT_IN_HOLDER)
        {
            const std::string reason = "the holder holds more than " + std::to_string(MAX_COUNT_IN_HOLDER) +
                                       " tiles that cannot clear";
            orbis::Log::Error("board model not built: " + reason);
            if (error != nullptr)
                *error = reason;
            return std::nullopt;
        }
        // KindOf may add a kind here, as a holder picture need not occur on the board any more.
        model->InsertIntoHolder(static_cast<int16_t>(model->KindOf(picture)));
    }
    // InsertIntoHolder does not touch the result, so it is worked out here, with the loss before
    // the win as in TapForSearch.
    if (model->m_HolderSize >= MAX_COUNT_IN_HOLDER)
        model->m_Result = MatchResult::Lost;
    else if (model->m_TilesLeft == 0)
        model->m_Result = MatchResult::Won;
    return model;
}

// Both vectors grow together, so a kind indexes m_PictureValues and m_HolderCount alike.
int BoardModel::KindOf(int picture)
{
    const auto it = std::find(m_PictureValues.begin(), m_PictureValues.end(), picture);
    if (it != m_PictureValues.end())
        return static_cast<int>(it - m_PictureValues.begin());
    m_PictureValues.push_back(picture);
    m_HolderCount.push_back(0);
    return static_cast<int>(m_PictureValues.size()) - 1;
}

std::optional<BoardModel> BoardModel::FromLevel(const SolverLevel& level, const std::vector<int>& pictures,
                                                std::string* error)
{
    if (pictures.size() != level.Cells.size())
    {
        const std::string reason = "level " + std::to_string(level.LevelID) + " has " +
                                   std::to_string(level.Cells.size()) + " cells but " +
                                   std::to_string(pictures.size()) + " pictures were dealt";
        orbis::Log::Error("board model not built: " + reason);
        if (error != nullptr)
            *error = reason;
        return std::nullopt;
    }
    std::vector<BoardTile> tiles;
    tiles.reserve(level.Cells.size());
    for (size_t k = 0; k < level.Cells.size(); ++k)
    {
        const SolverLevelCell& c = level.Cells[k];
        tiles.push_back(BoardTile{c.X, c.Y, c.Z, pictures[k]});
    }
    return FromTiles(tiles, error);
}

// Starts a fresh game on the same cells, with nothing tapped and the holder empty. The topology is
// shared, not copied, so the covers are not worked out again.
BoardModel BoardModel::WithPictures(const std::vector<int>& pictures) const
{
    BoardModel model;
    model.m_Topology = m_Topology;
    model.SetUpPictures(pictures);
    return model;
}

// Kinds are numbered in order of first appearance: pictures 12, 5, 12 become kinds 0, 1, 0. A
// missing entry counts as picture 0, and a board without tiles is won at once.
void BoardModel::SetUpPictures(const std::vector<int>& pictures)
{
    const size_t n = m_Topology->Cells.size();
    m_Kind.assign(n, 0);
    m_PictureValues.clear();
    for (size_t k = 0; k < n; ++k)
    {
        const int picture = k < pictures.size() ? pictures[k] : 0;
        auto it = std::find(m_PictureValues.begin(), m_PictureValues.end(), picture);
        if (it == m_PictureValues.end())
        {
            m_PictureValues.push_back(picture);
            it = m_PictureValues.end() - 1;
        }
        m_Kind[k] = static_cast<int16_t>(it - m_PictureValues.begin());
    }
    m_OnBoard = TileSet(static_cast<int>(n));
    m_OnBoard.Fill();
    m_Free = TileSet(static_cast<int>(n));
    m_CoverCount = m_Topology->InitialCoverCount;
    m_Hash = 0;
    for (size_t k = 0; k < n; ++k)
    {
        if (m_CoverCount[k] == 0)
            m_Free.Insert(static_cast<int>(k));
        m_Hash ^= m_Topology->Zobrist[k];
    }
    m_HolderCount.assign(m_PictureValues.size(), 0);
    m_Holder.fill(0);
    m_HolderSize = 0;
    m_TilesLeft = static_cast<int>(n);
    m_Result = n == 0 ? MatchResult::Won : MatchResult::Playing;
}

int BoardModel::TileCount() const
{
    return static_cast<int>(m_Topology->Cells.size());
}

BoardTile BoardModel::Tile(int tile) const
{
    // The cell keeps the picture given to FromTiles, which WithPictures does not change, so the
    // current one is filled in from the kind.
    BoardTile t = m_Topology->Cells[static_cast<size_t>(tile)];
    t.Picture = PictureOfKind(PictureKind(tile));
    return t;
}

int BoardModel::FindTile(int x, int y, int z) const
{
    const auto& cells = m_Topology->Cells;
    for (size_t k = 0; k < cells.size(); ++k)
        if (cells[k].X == x && cells[k].Y == y && cells[k].Z == z)
            return static_cast<int>(k);
    return -1;
}

// Tests the range too, so IsFree, IsCovered and Tap accept any index, including the -1 of
// FindTile.
bool BoardModel::IsOnBoard(int tile) const
{
    return tile >= 0 && tile < TileCount() && m_OnBoard.Contains(tile);
}

bool BoardModel::IsCovered(int tile) const
{
    return IsOnBoard(tile) && m_CoverCount[static_cast<size_t>(tile)] > 0;
}

bool BoardModel::IsFree(int tile) const
{
    return IsOnBoard(tile) && m_CoverCount[static_cast<size_t>(tile)] == 0;
}

std::vector<int> BoardModel::FreeTiles() const
{
    return m_Free.ToVector();
}

std::vector<BoardTile> BoardModel::BoardTiles() const
{
    std::vector<BoardTile> tiles;
    tiles.reserve(static_cast<size_t>(m_TilesLeft));
    m_OnBoard.ForEach([&](int t) { tiles.push_back(Tile(t)); });
    return tiles;
}

const std::vector<int>& BoardModel::CoveredTiles(int tile) const
{
    return m_Topology->Covered[static_cast<size_t>(tile)];
}

bool BoardModel::Tap(int tile)
{
    if (m_Result != MatchResult::Playing || !IsFree(tile))
        return false;
    TapRecord record;
    TapForSearch(tile, record);
    return true;
}

bool BoardModel::TapCell(int x, int y, int z)
{
    return Tap(FindTile(x, y, z));
}

std::vector<int> BoardModel::Holder() const
{
    std::vector<int> pictures;
    pictures.reserve(static_cast<size_t>(m_HolderSize));
    for (int i = 0; i < m_HolderSize; ++i)
        pictures.push_back(PictureOfKind(m_Holder[static_cast<size_t>(i)]));
    return pictures;
}

int BoardModel::HolderCount(int picture) const
{
    const auto it = std::find(m_PictureValues.begin(), m_PictureValues.end(), picture);
    if (it == m_PictureValues.end())
        return 0;
    return m_HolderCount[static_cast<size_t>(it - m_PictureValues.begin())];
}

// Does no checks: the tile must be free and the match still playing, which Tap verifies and a
// direct caller must ensure. The record keeps the whole holder, because the slots of a cleared
// triple cannot be rebuilt from the count.
void BoardModel::TapForSearch(int tile, TapRecord& record)
{
    const size_t t = static_cast<size_t>(tile);
    const int16_t kind = m_Kind[t];
    record.Tile = tile;
    record.Holder = m_Holder;
    record.HolderSize = static_cast<uint8_t>(m_HolderSize);
    record.PreviousCount = m_HolderCount[static_cast<size_t>(kind)];
    record.PreviousResult = m_Result;

    // Leave the board and uncover what lay below.
    m_OnBoard.Erase(tile);
    m_Free.Erase(tile);
    // XOR with the key removes the tile, and Revert applies the same key to put it back. The
    // holder is not part of the hash.
    m_Hash ^= m_Topology->Zobrist[t];
    --m_TilesLeft;
    for (int below : m_Topology->Covered[t])
    {
        const size_t b = static_cast<size_t>(below);
        // A tile becomes free when the last tile above it goes: with two covers it takes two taps,
        // from 2 to 1 to 0.
        if (--m_CoverCount[b] == 0 && m_OnBoard.Contains(below))
            m_Free.Insert(below);
    }

    InsertIntoHolder(kind);

    // The loss is tested first, so a last tile that fills the holder loses the match rather than
    // winning it. A triple completed by this tap has already cleared and does not count.
    if (m_HolderSize >= MAX_COUNT_IN_HOLDER)
        m_Result = MatchResult::Lost;
    else if (m_TilesLeft == 0)
        m_Result = MatchResult::Won;
}

// Equal pictures stay side by side: A A B plus another A becomes A A A B, the count reaches three,
// and only B remains. The holder must be below its limit on entry, since the shift writes one slot
// past the current size.
void BoardModel::InsertIntoHolder(int16_t kind)
{
    // Insert right after the last tile with the same picture, else at the end.
    int at = m_HolderSize;
    for (int i = m_HolderSize - 1; i >= 0; --i)
    {
        if (m_Holder[static_cast<size_t>(i)] == kind)
        {
            at = i + 1;
            break;
        }
    }
    for (int i = m_HolderSize; i > at; --i)
        m_Holder[static_cast<size_t>(i)] = m_Holder[static_cast<size_t>(i - 1)];
    m_Holder[static_cast<size_t>(at)] = kind;
    ++m_HolderSize;

    uint8_t& count = m_HolderCount[static_cast<size_t>(kind)];
    if (++count == COUNT_TO_DISAPPEAR)
    {
        // The triple stands together; it clears and the tiles to its right close the gap.
        count = 0;
        int write = 0;
        for (int i = 0; i < m_HolderSize; ++i)
            if (m_Holder[static_cast<size_t>(i)] != kind)
                m_Holder[static_cast<size_t>(write++)] = m_Holder[static_cast<size_t>(i)];
        m_HolderSize = write;
    }
}

// Takes back the latest tap not yet reverted. Holder and result are overwritten from the record,
// so any other order would restore a wrong position.
void BoardModel::Revert(const TapRecord& record)
{
    const int tile = record.Tile;
    const size_t t = static_cast<size_t>(tile);
    for (int below : m_Topology->Covered[t])
    {
        const size_t b = static_cast<size_t>(below);
        // An old value of 0 means the tile below was free until now and gets covered again.
        if (m_CoverCount[b]++ == 0)
            m_Free.Erase(below);
    }
    m_OnBoard.Insert(tile);
    m_Free.Insert(tile);
    m_Hash ^= m_Topology->Zobrist[t];
    ++m_TilesLeft;
    m_HolderCount[static_cast<size_t>(m_Kind[t])] = record.PreviousCount;
    m_Holder = record.Holder;
    m_HolderSize = record.HolderSize;
    m_Result = record.PreviousResult;
}

} // namespace vorta::solver
