// The rules of tile matching as a compact model: board cells, covering, the seven-slot holder,
// triples and the result, without scene objects. Used by the solver, the level generator and the bot.
#pragma once

#include "game/match/solver/SolverLevel.h"
#include "game/match/solver/TileSet.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vorta::solver
{

// State of a board: still playing, won (board empty) or lost (seven tiles that cannot clear).
enum class MatchResult
{
    Playing,
    Won,
    Lost,
};

// One tile: its cell and the picture it shows.
struct BoardTile
{
    int X = 0;
    int Y = 0;
    int Z = 0;
    int Picture = 0;

    bool operator==(const BoardTile& other) const = default;
};

// Holder capacity of the model: seven slots plus the one an insertion briefly needs.
inline constexpr int HOLDER_SLOTS = 8;

// What a search needs to take a tap back (see BoardModel::Revert).
struct TapRecord
{
    int Tile = -1;
    std::array<int16_t, HOLDER_SLOTS> Holder{};
    uint8_t HolderSize = 0;
    uint8_t PreviousCount = 0;
    MatchResult PreviousResult = MatchResult::Playing;
};

// The model of one board. The state it shows after every tap is the animated board's state at rest:
// - the board set: the tiles not yet tapped (a tile leaves the board the moment it is tapped);
// - the holder: pictures in slot order, equal pictures side by side, a new tile right after the last
//   tile of its picture or at the end; a complete triple is already gone (on the animated board it
//   shrinks 0.2 s after its last tile has landed, and the tiles to its right then slide left);
// - the result: lost when the holder holds seven tiles that cannot clear (the sum over pictures of
//   count mod 3 reaches 7), else won when the board is empty, else playing; loss is checked first.
// A cross-check against the animated board compares after letting the holder come to rest before the
// next tap. Taps made while a triple is still clearing give the same board and the same pictures per
// count, but the holder order can differ: a tile of the clearing picture then goes in after the
// clearing tiles on the animated board, at the end of the holder in the model.
class BoardModel final
{
public:
    // Slots of the holder; the level is lost when this many tiles stand in it that cannot clear.
    static constexpr int MAX_COUNT_IN_HOLDER = 7;
    // Equal pictures that clear together.
    static constexpr int COUNT_TO_DISAPPEAR = 3;

    // A board of the given tiles (all on the board, empty holder). None when two tiles share a cell.
    static std::optional<BoardModel> FromTiles(const std::vector<BoardTile>& tiles, std::string* error = nullptr);
    // A board in the middle of a match: the tiles still on the board and the holder's pictures in slot
    // order (each goes in by the insertion rule, so a holder at rest keeps its order). For the bot after
    // boosters or a revive, when the path that led here is not known.
    static std::optional<BoardModel> FromState(const std::vector<BoardTile>& boardTiles,
                                               const std::vector<int>& holderPictures, std::string* error = nullptr);
    // A board of the level's cells with the dealt pictures (one per cell, in file order).
    static std::optional<BoardModel> FromLevel(const SolverLevel& level, const std::vector<int>& pictures,
                                               std::string* error = nullptr);
    // The covering rule: upper lies over lower when it is in a higher layer and its X and Y are each
    // within 1 of lower's.
    static bool Covers(const BoardTile& upper, const BoardTile& lower);

    // The same cells dealt with other pictures (one per tile index), freshly set up.
    BoardModel WithPictures(const std::vector<int>& pictures) const;

    // Number of tiles of the board, on it or not. Tiles are numbered in the order they were given.
    int TileCount() const;
    // The cell and picture of a tile.
    BoardTile Tile(int tile) const;
    // The tile at a cell, or -1.
    int FindTile(int x, int y, int z) const;
    // The tile has not been tapped yet.
    bool IsOnBoard(int tile) const;
    // On the board and overlapped by some tile of a higher layer that is still on the board.
    bool IsCovered(int tile) const;
    // On the board and not covered: a tap takes it.
    bool IsFree(int tile) const;
    // Free tiles in increasing index order.
    std::vector<int> FreeTiles() const;
    // The tiles on the board, and those of them that are free.
    const TileSet& BoardSet() const { return m_OnBoard; }
    const TileSet& FreeSet() const { return m_Free; }
    // Number of tiles on the board.
    int TilesOnBoard() const { return m_TilesLeft; }
    // Tiles still on the board, in increasing index order.
    std::vector<BoardTile> BoardTiles() const;

    // Taps a tile: a free tile goes into the holder next to its equal pictures and a complete triple
    // clears. Returns false (nothing changes) when the tile is not free or the match has ended.
    bool Tap(int tile);
    // Taps the tile at a cell; false when there is none or it cannot be taken.
    bool TapCell(int x, int y, int z);

    // Pictures in the holder, in slot order.
    std::vector<int> Holder() const;
    // Number of tiles in the holder.
    int HolderSize() const { return m_HolderSize; }
    // Holder tiles showing a picture.
    int HolderCount(int picture) const;
    // Playing, won or lost.
    MatchResult Result() const { return m_Result; }
    // A hash of the set of board tiles; the holder is a function of that set.
    uint64_t StateHash() const { return m_Hash; }

    // Search interface: pictures are numbered densely 0 .. PictureKinds() - 1.
    int PictureKinds() const { return static_cast<int>(m_PictureValues.size()); }
    // The dense number of a tile's picture, the picture of a dense number, and its holder count.
    int PictureKind(int tile) const { return m_Kind[static_cast<size_t>(tile)]; }
    int PictureOfKind(int kind) const { return m_PictureValues[static_cast<size_t>(kind)]; }
    int HolderCountOfKind(int kind) const { return m_HolderCount[static_cast<size_t>(kind)]; }
    // Tiles of lower layers that this tile lies over.
    const std::vector<int>& CoveredTiles(int tile) const;
    // Number of board tiles lying over a tile.
    int CoverCount(int tile) const { return m_CoverCount[static_cast<size_t>(tile)]; }
    // Applies a tap on a tile known to be free while playing, filling record so Revert can undo it.
    void TapForSearch(int tile, TapRecord& record);
    // Returns the model to the state before the recorded tap (a search step back, not the undo booster).
    void Revert(const TapRecord& record);

private:
    struct Topology
    {
        std::vector<BoardTile> Cells;
        std::vector<std::vector<int>> Covered;
        std::vector<uint16_t> InitialCoverCount;
        std::vector<uint64_t> Zobrist;
    };

    BoardModel() = default;
    void SetUpPictures(const std::vector<int>& pictures);
    // Puts a picture into the holder by the insertion rule and clears a complete triple.
    void InsertIntoHolder(int16_t kind);
    int KindOf(int picture);

    std::shared_ptr<const Topology> m_Topology;
    std::vector<int16_t> m_Kind;
    std::vector<int> m_PictureValues;
    TileSet m_OnBoard;
    TileSet m_Free;
    std::vector<uint16_t> m_CoverCount;
    std::vector<uint8_t> m_HolderCount;
    std::array<int16_t, HOLDER_SLOTS> m_Holder{};
    int m_HolderSize = 0;
    int m_TilesLeft = 0;
    MatchResult m_Result = MatchResult::Playing;
    uint64_t m_Hash = 0;
};

} // namespace vorta::solver
