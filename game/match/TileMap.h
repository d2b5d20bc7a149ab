// The board of the match scene: builds a level's tiles, deals their pictures, fits the board to the
// screen, animates its start, and runs covering, selection, the holder and the game result. Its helpers:
// TilePictureDealer, TileBoardLayout, TileCoverGrid, HolderEntryOrder, TileBoosterMoves.
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "game/match/HolderEntryOrder.h"
#include "game/match/TileBoardLayout.h"
#include "game/match/TileCoverGrid.h"

namespace orbis
{
class SceneObject;
class Sprite;
class SpriteRenderer;
class Transform;
} // namespace orbis

namespace vorta
{

class AdaptationCamera2D;
class Tile;
class TileLevelInfo;

// The board owns its tiles: they are made from TileTemplate by CreateByLevelInfo and destroyed by
// ResetForCreating. File fields: "Background", "MatchCamera", "TileTemplate", "TileRootOnMatch",
// "TileHolder", "HolderBoard", "TileRootOnHolder" (paths), "TileIconTheme1", "TileIconTheme2" (lists of
// sprite names).
class TileMap final : public orbis::Component
{
public:
    // Tweens and sequences reserved up front, so a full board never grows the tween pool.
    static constexpr int TWEEN_CAPACITY = 10000;
    // Cell spacing relative to half a tile: tiles two cells apart stand side by side.
    static constexpr float CELL_OFFSET_SHRINK_X = 0.02f;
    static constexpr float CELL_OFFSET_SHRINK_Y = 0.095f;
    // Outer holder size beyond its bar.
    static constexpr float HOLDER_EXTRA_WIDTH = 1.2f;
    static constexpr float HOLDER_EXTRA_HEIGHT = 0.34f;
    // Left inset of the first holder slot.
    static constexpr float HOLDER_SLOT_INSET = 0.03f;
    // Pictures of the reel an uncovered back-card tile rolls through when the board falls in.
    static constexpr int REEL_PICTURE_COUNT = 15;
    // Start-animation delays (seconds per column, per row, per layer).
    static constexpr float FALL_DELAY_PER_COLUMN = 0.02f;
    static constexpr float FALL_DELAY_PER_ROW_BACK = 0.05f;
    static constexpr float FALL_DELAY_PER_LAYER_BACK = 0.02f;
    static constexpr float FALL_DELAY_PER_ROW = 0.04f;
    // The second challenge board slides in from this local x.
    static constexpr float SLIDE_IN_START_X = 15.0f;
    static constexpr float SLIDE_IN_TIME = 0.5f;
    static constexpr float SLIDE_IN_DELAY = 0.5f;
    // Shuffle: each tile's circling starts this many seconds after the previous one's; the circle's radius
    // is the holder's scaled width divided by SHUFFLE_RADIUS_DIVISOR.
    static constexpr float SHUFFLE_STAGGER = 0.02f;
    static constexpr float SHUFFLE_RADIUS_DIVISOR = 3.0f;

    orbis::Ref<orbis::SpriteRenderer> Background;
    orbis::Ref<AdaptationCamera2D> MatchCamera;
    orbis::Ref<orbis::SceneObject> TileTemplate;
    orbis::Ref<orbis::Transform> TileRootOnMatch;
    orbis::Ref<orbis::Transform> TileHolder;
    orbis::Ref<orbis::SpriteRenderer> HolderBoard;
    orbis::Ref<orbis::Transform> TileRootOnHolder;
    std::vector<std::shared_ptr<orbis::Sprite>> TileIconTheme1;
    std::vector<std::shared_ptr<orbis::Sprite>> TileIconTheme2;

    // --- Building ---

    // Empties the holder state, destroys every tile, stops every tween and clears the win and lose flags.
    void ResetForCreating();
    // Builds the level's board (see the .cpp for the steps); errors are logged and stop the build. False when
    // it stopped: the tiles made so far stay, and the board must not be played.
    bool CreateByLevelInfo(std::shared_ptr<const TileLevelInfo> levelInfo);
    // Board position of a cell, relative to TileRootOnMatch (back-card tiles staggered by layer).
    orbis::Vec3 GetTileLocalPos(int cellX, int cellY, int cellZ, bool isPosBackTile) const;
    // The row lies in the level's back-card area.
    bool IsPosBackTile(int cellY) const;
    // Drawing order of a tile (before the x10 of Tile::SetSortOrder).
    int GetSortingOrder(bool isGetMax, int tileOrderIndex) const;
    // A picture of the active set, or nullptr (logged) outside it.
    std::shared_ptr<orbis::Sprite> GetTileIconSprite(int spriteIndex) const;
    // randomCount pictures of the active set without excludeSprites, with repeats, shuffled.
    std::vector<std::shared_ptr<orbis::Sprite>>
    GetRandomTileIconSprite(int randomCount,
                            const std::vector<std::shared_ptr<orbis::Sprite>>& excludeSprites) const;
    // Sizes the holder bar for the number of slots.
    void ResizeTileHolder(bool isOnCreateMap, int maxTileAmountInHolder);
    // Scales the background to cover the screen and puts it behind every layer; then shows the dress-up
    // chapter's own board background (its TileSceneBackground) once that has loaded.
    void SetBackground(orbis::Vec3 screenUpRightPos);
    // Lets the raised tiles fall into place; ends when every tile has landed.
    orbis::Routine PerfromLevelStartAnimation_Co();

    // --- Covering and selection ---

    // Some tile of a higher layer still on the board overlaps the tile.
    bool IsTileBlocked(const Tile& tile) const;
    // Re-evaluates the covers of the lower tiles a tile overlaps (after it left or re-entered the board).
    void SetTileBlockBelow(const Tile& tile);
    // Enables or disables the colliders of the tiles on the board.
    void SetAllTileColliderOnMatch(bool isEnable);
    // A free tile was tapped.
    void OnClickTile(Tile& clickedTile);

    // --- Holder ---

    // Inserts tiles of one picture into the holder next to their equal pictures.
    void SetTilesToHolder(const std::vector<Tile*>& tiles);
    // World position of a holder slot.
    orbis::Vec3 GetPosInHolder(int indexInHolder) const;
    // (isLose, isWin) of the current holder and board.
    std::pair<bool, bool> SetGameResult() const;
    // One pass of the holder check: moves, clears and decides the result once at rest.
    orbis::Routine HolderCheck_Co();
    // The holder holds at least one tile.
    bool IsTilesAvailableToUndo() const { return !m_TilesOnHolder.empty(); }
    // The pictures of the holder in the order of their entries (a picture entering the holder takes the
    // entry most recently freed by a picture that left it, else a new one at the end).
    std::vector<int> GetSameSpriteOrder() const;

    // --- Boosters ---

    // Takes tiles of the holder's leading picture (or of the first board tile) from the board into the
    // holder so that a triple completes; with isUpdateInventoryItem one hint item is paid when tiles came.
    // Finishes in the frame it starts.
    orbis::Routine Hint_Co(bool isUpdateInventoryItem);
    // Puts the holder tile of the last insertion still in the holder back on the board (0.4 s flight).
    orbis::Routine Undo_Co(bool isUpdateInventoryItem);
    // Deals the pictures of the board tiles anew while they circle the board's centre (about 3.3 s).
    orbis::Routine Shuffle_Co(bool isUpdateInventoryItem);

    // --- State, for the match flow and tests ---

    const std::vector<Tile*>& GetAllTiles() const { return m_AllTiles; }
    const std::map<int, std::vector<Tile*>>& GetTilesOnMatch() const { return m_TilesOnMatch; }
    const std::vector<Tile*>& GetTilesOnHolder() const { return m_TilesOnHolder; }
    const std::map<int, std::vector<Tile*>>& GetSameSpriteTilesOnHolder() const
    {
        return m_SameSpriteTilesOnHolder;
    }
    const std::vector<int>& GetLastClickHistory() const { return m_LastClickHistory; }
    const std::vector<std::shared_ptr<orbis::Sprite>>& GetTileSprites() const { return m_TileSprites; }
    orbis::Vec2 GetTileSize() const { return m_Layout.GetTileSize(); }
    orbis::Vec2 GetCellOffset() const { return m_Layout.GetCellOffset(); }
    float GetPixcelScale() const { return m_Layout.GetPixcelScale(); }
    float GetHolderWidth() const { return m_Layout.GetHolderWidth(); }
    float GetHolderHeight() const { return m_Layout.GetHolderHeight(); }
    int GetMaxTileAmountInHolder() const { return m_Layout.GetMaxTileAmountInHolder(); }
    int GetMoveOrder() const { return m_MoveOrder; }
    const TileLevelInfo* GetLevelInfo() const { return m_LevelInfo.get(); }
    int GetMinCellZ() const { return m_Layout.GetMinCellZ(); }
    int GetMaxCellZ() const { return m_Layout.GetMaxCellZ(); }

    void ReadFields(orbis::FieldReader& fields) override;

protected:
    void Awake() override;

private:
    // Measures the tile template and picks the active picture set.
    void MeasureTemplate();
    // Takes a tile off the board: its layer's list and the cover grid.
    void RemoveFromMatch(Tile& tile);
    // Puts a tile on the board: its layer's list and its place in the cover grid.
    void AddToMatch(Tile& tile);

    std::shared_ptr<const TileLevelInfo> m_LevelInfo;
    std::vector<std::shared_ptr<orbis::Sprite>> m_TileSprites;
    // Tile size, cell bounds and spacing, the holder's size and the board's scale.
    TileBoardLayout m_Layout{*this};
    std::vector<Tile*> m_AllTiles;
    std::map<int, std::vector<Tile*>> m_TilesOnMatch;
    // The tiles on the board by column and row (while building, every tile made so far).
    TileCoverGrid m_CoverGrid;
    std::vector<Tile*> m_TilesOnHolder;
    std::map<int, std::vector<Tile*>> m_SameSpriteTilesOnHolder;
    std::map<int, std::vector<Tile*>> m_TilesToDissapear;
    std::vector<int> m_LastClickHistory;
    // Entry order of m_SameSpriteTilesOnHolder.
    HolderEntryOrder m_EntryOrder;
    int m_MoveOrder = 1;
    bool m_Measured = false;
};

} // namespace vorta
