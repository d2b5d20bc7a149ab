// One picture tile of the board: its cell, picture, drawing order, cover, press handling and animations.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/input/PointerHandlers.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace orbis
{
class BoxCollider2D;
class SortingGroup;
class Sprite;
class SpriteRenderer;
class Transform;
} // namespace orbis

namespace vorta
{

// The component on each tile object; the board (TileMap) creates tiles from its template, owns them and
// wires the five functions below to itself. File fields (references inside the template): "Collider",
// "MainBoard", "MainBoardIconSortingGroup", "MainBoardIconRoot", "MainBoardIcon", "MainBoardMask".
class Tile final : public orbis::Component,
                   public orbis::IPointerDownHandler,
                   public orbis::IPointerUpHandler,
                   public orbis::IPointerClickHandler
{
public:
    // A press shorter than this (seconds of real time) selects even when released off the tile.
    static constexpr float PUSH_INTERVAL = 0.3f;
    // Uniform scale of a pressed tile.
    static constexpr float PRESSED_SCALE = 1.1618f;
    // A tap on a covered tile wobbles it: degrees to each side, and seconds of each swing.
    static constexpr float COVERED_SHAKE_DEGREES = 8.0f;
    static constexpr float COVERED_SHAKE_STEP_SECONDS = 0.05f;
    // Scale of the picture while the reel of the start animation runs.
    static constexpr float REEL_ICON_SCALE = 0.8f;
    // Start-animation timing of one tile (seconds).
    static constexpr float COVER_FADE_TIME = 0.5f;
    static constexpr float REEL_TIME = 3.0f;
    static constexpr float REEL_OVERSHOOT = 0.1f;
    static constexpr float REEL_SCALE_BACK_TIME = 0.3f;
    static constexpr float FALL_OVERSHOOT = 0.3f;
    // Seconds a tile takes to grow back to scale 1 when it enters the holder.
    static constexpr float HOLDER_SCALE_TIME = 0.2f;
    // Seconds of the undo flight back to the board.
    static constexpr float UNDO_TIME = 0.4f;
    // Shuffle motion: the circling's length (its clock runs 0..SHUFFLE_TIME), when the new picture shows,
    // and the settling back to the tile's place.
    static constexpr float SHUFFLE_TIME = 3.0f;
    static constexpr float SHUFFLE_SWAP_TIME = 1.5f;
    static constexpr float SHUFFLE_SETTLE_TIME = 0.3f;
    // Degrees per unit of the shuffle clock by which the circling angle grows.
    static constexpr float SHUFFLE_DEGREES_PER_TIME = 3.0f;

    // The board's handlers (TileMap::OnClickTile, GetSortingOrder, GetTileIconSprite, GetTileLocalPos,
    // IsPosBackTile).
    std::function<void(Tile&)> OnClicked;
    std::function<int(bool isGetMax, int tileOrderIndex)> GetSortingOrder;
    std::function<std::shared_ptr<orbis::Sprite>(int spriteIndex)> GetIconSpirte;
    std::function<orbis::Vec3(int cellX, int cellY, int cellZ, bool isPosBackTile)> GetLocalPosOnMatch;
    std::function<bool(int cellY)> CheckIsPosBackTile;

    // Takes taps; enabled only while the tile may be tapped.
    orbis::Ref<orbis::BoxCollider2D> Collider;
    // The tile face; its picture's pixel size sets the board's tile size.
    orbis::Ref<orbis::SpriteRenderer> MainBoard;
    // Groups the picture and its reel copies.
    orbis::Ref<orbis::SortingGroup> MainBoardIconSortingGroup;
    // Parent of the picture; moved and scaled by the start animation.
    orbis::Ref<orbis::Transform> MainBoardIconRoot;
    // The tile's picture.
    orbis::Ref<orbis::SpriteRenderer> MainBoardIcon;
    // The dark cover, shown while the tile is covered.
    orbis::Ref<orbis::SpriteRenderer> MainBoardMask;

    // The tile is being cleared from the holder.
    bool IsDissapear = false;
    // The tile is in its pressed state.
    bool IsClickDown = false;
    // Place of the tile in the board's sorted list.
    int OrderIndex = 0;
    int CellX = 0;
    int CellY = 0;
    int CellZ = 0;
    // Index of the picture in the active picture set; 0 until dealt.
    int SpriteIndex = 0;
    // The tile lies in the back-card area.
    bool IsPosBackTile = false;
    // The tile's place on the board, relative to the board's tile root.
    orbis::Vec3 LocalPosOnMatch;

    // "CellX_CellY_CellZ".
    std::string GetName() const;
    // Same cell.
    bool Equals(const Tile& other) const;
    std::size_t GetHashCode() const;
    // Board order: higher layer first; in a layer lower row first; in a row higher column first.
    // Negative when this tile comes first.
    int CompareTo(const Tile& other) const;

    // Pixel size of the face picture.
    orbis::Vec2 GetPixcelSize() const;
    // Shows the picture of SpriteIndex; a missing picture keeps the old one.
    void UpdateIconSpirte();
    // Recomputes the back-card flag and the board place; with isSetPosAtOnce moves the tile there.
    void UpdateLocalPosOnMatch(bool isSetPosAtOnce);
    // Face at order, picture at order + 1, cover at order + 2, with order = GetSortingOrder(isHigher) x 10.
    void SetSortOrder(bool isHigher);
    // The tile's fall into place for the start animation (see TileMap::PerfromLevelStartAnimation_Co).
    orbis::Sequence GetFallSeq(const std::vector<std::shared_ptr<orbis::Sprite>>& randomSprites);
    // Destroys the reel copies of the picture.
    void ClearSlotIcons();
    // Press feedback: enlarged and drawn above the board while pressed.
    void UpdateTileSortOrderAndSize(bool isClickDown);
    // The tile at (x, y) overlaps this tile's cell.
    bool IsInCoverArea(int x, int y) const;
    // The tile is covered (its cover is shown).
    bool IsCovered() const;
    // The short wobble of a covered tile that was tapped; once at a time, ending straight.
    void ShakeCovered();
    // Shows or hides the cover.
    void SetCovered(bool covered);
    // Moves the tile into the holder root, keeping its world place; the holder check brings it to its slot.
    void SetToHolder(orbis::Transform& tileRootOnHolder);
    // Marks the tile as clearing and returns its shrinking tween.
    orbis::Tween GetDissapearTween();
    // Undo: back under the board root (keeping its world place), a 0.4 s flight to its board place, then
    // its collider on and its normal size and order.
    orbis::Sequence GetUndoSeq(orbis::Transform& tileRootOnMatch);
    // Shuffle: the tile circles the board's centre at targetRadius, shows its new picture half-way and
    // settles back on its place (3.3 s); its cover is transparent meanwhile.
    orbis::Sequence GetShuffleSeq(float targetRadius);
    // The reel copies made for the start animation (tests).
    std::size_t SlotIconCount() const { return m_SlotIcons.size(); }

    void OnPointerDown(const orbis::PointerEventData& eventData) override;
    void OnPointerUp(const orbis::PointerEventData& eventData) override;
    void OnPointerClick(const orbis::PointerEventData& eventData) override;

    void ReadFields(orbis::FieldReader& fields) override;

protected:
    void Awake() override;

private:
    // Tap handling of a release or a click; each press is handled at most once.
    void HandleClick();
    // The match has been won or lost.
    static bool IsGameEnded();

    float m_IconScaleY = 1.0f;
    std::vector<orbis::Ref<orbis::SceneObject>> m_SlotIcons;
    double m_PushTime = 0.0;
    bool m_BeClicked = false;
    bool m_IsShaking = false;
};

} // namespace vorta
