// The board: building a level, covering, the holder and the undo. Longer than most files because the
// insertion into the holder, the holder check with its clearing of triples and the undo all change the same
// holder state (its tiles, the picture map with its entry order, the click history) and read best side by
// side. Reading pictures, layout, covering and the hint and shuffle live in their own classes.
#include "game/match/TileMap.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteResolver.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "game/app/Constants.h"
#include "game/match/LevelLimits.h"
#include "game/match/Tile.h"
#include "game/match/TileLevelInfo.h"
#include "game/match/TileBoosterMoves.h"
#include "game/match/TileManager.h"
#include "game/match/TilePictureDealer.h"
#include "game/match/TileTemplateCopier.h"
#include "game/player/PlayerDataManager.h"
#include "game/res/AudioManager.h"
#include "game/res/ResourceManager.h"
#include "game/services/Analysis.h"
#include "game/ui/AdaptationCamera2D.h"

namespace vorta
{

namespace
{
// Names that do not resolve are dropped, so a picture's index counts the resolved sprites and not
// the names in the field. If the second of three names is unknown, the third gets index 1.
std::vector<std::shared_ptr<orbis::Sprite>> ResolveSprites(orbis::FieldReader& fields, std::string_view name)
{
    std::vector<std::string> names;
    fields.Read(name, names);
    std::vector<std::shared_ptr<orbis::Sprite>> sprites;
    sprites.reserve(names.size());
    for (const auto& spriteName : names)
    {
        if (auto sprite = orbis::SpriteResolver::Resolve(spriteName))
        {
            sprites.push_back(std::move(sprite));
        }
    }
    return sprites;
}
} // namespace

void TileMap::ReadFields(orbis::FieldReader& fields)
{
    fields.ReadRef("Background", Background);
    fields.ReadRef("MatchCamera", MatchCamera);
    fields.ReadRef("TileTemplate", TileTemplate);
    fields.ReadRef("TileRootOnMatch", TileRootOnMatch);
    fields.ReadRef("TileHolder", TileHolder);
    fields.ReadRef("HolderBoard", HolderBoard);
    fields.ReadRef("TileRootOnHolder", TileRootOnHolder);
    // A theme list is replaced only when its field is present; otherwise it keeps what it already
    // held.
    if (fields.Has("TileIconTheme1"))
    {
        TileIconTheme1 = ResolveSprites(fields, "TileIconTheme1");
    }
    if (fields.Has("TileIconTheme2"))
    {
        TileIconTheme2 = ResolveSprites(fields, "TileIconTheme2");
    }
}

// MeasureTemplate reads TileTemplate and both theme lists, so ReadFields must have filled them by
// the time this runs.
void TileMap::Awake()
{
    orbis::TweenManager::Instance().SetCapacity(TWEEN_CAPACITY, TWEEN_CAPACITY);
    m_TilesOnMatch.clear();
    m_TilesOnHolder.clear();
    m_SameSpriteTilesOnHolder.clear();
    m_TilesToDissapear.clear();
    m_LastClickHistory.clear();
    MeasureTemplate();
}

void TileMap::MeasureTemplate()
{
    // The resource settings pick the picture set: 2 selects the second, anything else the first.
    constexpr int SECOND_THEME = 2;
    const ResourceManager* resources = ResourceManager::Instance();
    m_TileSprites =
        resources != nullptr && resources->TileIconTheme == SECOND_THEME ? TileIconTheme2 : TileIconTheme1;

    // The picture set is chosen before this check, so a bad template leaves the pictures available
    // but m_Measured false, and CreateByLevelInfo then refuses every level.
    const orbis::SceneObject* templ = TileTemplate.Get();
    const Tile* tile = templ != nullptr ? templ->GetComponent<Tile>() : nullptr;
    if (tile == nullptr)
    {
        orbis::Log::Error(
            "TileMap: the tile template is missing or has no Tile component; no board can be built");
        return;
    }
    m_Layout.MeasureTile(tile->GetPixcelSize());
    m_Measured = true;
}

// The lists hold raw Tile pointers, so all of them are emptied here together with the destruction
// of the tiles. A list left out would keep pointers to destroyed tiles.
void TileMap::ResetForCreating()
{
    m_MoveOrder = 1;
    m_TilesOnMatch.clear();
    m_CoverGrid.Clear();
    m_TilesOnHolder.clear();
    m_TilesToDissapear.clear();
    m_SameSpriteTilesOnHolder.clear();
    m_LastClickHistory.clear();
    m_EntryOrder.Clear();
    for (auto it = m_AllTiles.rbegin(); it != m_AllTiles.rend(); ++it)
    {
        orbis::SceneObject& object = (*it)->GetSceneObject();
        object.SetActive(false);
        orbis::Destroy(object);
    }
    m_AllTiles.clear();
    // Running sequences can hold raw tile pointers, as the clearing callback of HolderCheck_Co
    // does, so none may go on once the tiles are destroyed.
    orbis::TweenManager::Instance().KillAll(false);
    if (TileManager* manager = TileManager::Instance())
    {
        manager->IsMatchGameWin = false;
        manager->IsMatchGameLose = false;
    }
}

bool TileMap::CreateByLevelInfo(std::shared_ptr<const TileLevelInfo> levelInfo)
{
    // The reset comes before any check, so a refused level leaves an empty board and not the
    // previous one.
    ResetForCreating();
    if (!levelInfo || levelInfo->Width == 0 || levelInfo->Height == 0)
    {
        orbis::Log::Error(" levelInfo is null or wrong !");
        return false;
    }
    if (levelInfo->ConfigType != TileLevelInfo::CONFIG_TYPE_EXACT_COUNTS &&
        levelInfo->ConfigType != TileLevelInfo::CONFIG_TYPE_RANDOM_TRIPLES)
    {
        orbis::Log::Error(" cann't parse when levelInfo.ConfigType = " +
                          std::to_string(levelInfo->ConfigType));
        return false;
    }
    // Records made in code never passed the level reader's limits; the board's arithmetic relies on them.
    if (std::optional<std::string> fault = LevelLimits::FindFault(*levelInfo))
    {
        orbis::Log::Error(LevelLimits::RefusalMessage("of level " + std::to_string(levelInfo->LevelID), *fault));
        return false;
    }
    orbis::SceneObject* templ = TileTemplate.Get();
    orbis::Transform* root = TileRootOnMatch.Get();
    if (templ == nullptr || root == nullptr || !m_Measured)
    {
        orbis::Log::Error("TileMap: no tile template or tile root; the board of level " +
                          std::to_string(levelInfo->LevelID) + " is not built");
        return false;
    }
    // Stored before the tiles are made, because IsPosBackTile, which the tiles reach through a
    // callback, answers from this record.
    m_LevelInfo = levelInfo;
    const TileLevelInfo& level = *levelInfo;

    m_Layout.BeginCells();
    // Both maps collect tiles by the cell's Ele. Values above ELE_FIXED_BASE go to fixedTiles
    // under the difference: with the base of 100 that the log text below names, Ele 103 is stored
    // under key 3. Values below the base go to groupTiles unchanged.
    std::map<int, std::vector<Tile*>> fixedTiles;
    std::map<int, std::vector<Tile*>> groupTiles;
    m_AllTiles.reserve(level.Cells.size());
    m_CoverGrid.Reserve(level.Cells.size());

    TileTemplateCopier copier(*templ);
    for (const TileLevelCell& cell : level.Cells)
    {
        m_Layout.IncludeCell(cell.X, cell.Y, cell.Z);

        orbis::SceneObject* object = copier.Copy(root);
        Tile* tile = object != nullptr ? object->GetComponent<Tile>() : nullptr;
        if (tile == nullptr)
        {
            orbis::Log::Error("TileMap: the tile template could not be copied; the board stops");
            if (object != nullptr)
            {
                orbis::Destroy(*object);
            }
            return false;
        }
        tile->CellX = cell.X;
        tile->CellY = cell.Y;
        tile->CellZ = cell.Z;
        object->SetName(tile->GetName());
        // Tiles start with their collider off, so a tap cannot reach them until
        // SetAllTileColliderOnMatch turns the colliders on.
        if (auto* collider = tile->Collider.Get())
        {
            collider->SetEnabled(false);
        }
        object->SetActive(true);
        // The tile asks the board for its order, picture and position through these callbacks.
        // They capture this, so they may be called only while the board exists, and they have to
        // be set before the update calls of the second loop.
        tile->OnClicked = [this](Tile& t) { OnClickTile(t); };
        tile->GetSortingOrder = [this](bool isGetMax, int index) { return GetSortingOrder(isGetMax, index); };
        tile->GetIconSpirte = [this](int index) { return GetTileIconSprite(index); };
        tile->GetLocalPosOnMatch = [this](int x, int y, int z, bool back)
        { return GetTileLocalPos(x, y, z, back); };
        tile->CheckIsPosBackTile = [this](int y) { return IsPosBackTile(y); };

        // This must be asked before AddToMatch puts the tile into the grid; afterwards the tile
        // would find its own cell taken.
        if (m_CoverGrid.IsCellTaken(cell.X, cell.Y, cell.Z))
        {
            orbis::Log::Error("already has same tileData.Serial !! --> " + tile->GetName());
            // The copy never joined the board, so nothing else would remove it.
            object->SetActive(false);
            orbis::Destroy(*object);
            return false;
        }
        // From here on the tile belongs to m_AllTiles, so an early return further down leaves its
        // removal to the next ResetForCreating.
        m_AllTiles.push_back(tile);
        AddToMatch(*tile);

        if (cell.Ele > TileLevelInfo::ELE_FIXED_BASE)
        {
            fixedTiles[cell.Ele - TileLevelInfo::ELE_FIXED_BASE].push_back(tile);
        }
        else if (cell.Ele == TileLevelInfo::ELE_FIXED_BASE)
        {
            // A value equal to the base would give key 0, which is not accepted as a fixed
            // picture, so the build stops.
            orbis::Log::Error(std::to_string(level.LevelID) + " ele == 100 !");
            return false;
        }
        else
        {
            groupTiles[cell.Ele].push_back(tile);
        }
    }

    // Dealing waits until every cell is sorted into the two maps, since it works on complete
    // groups. It also receives the number of resolved pictures.
    if (!TilePictureDealer::Deal(level, fixedTiles, groupTiles, static_cast<int>(m_TileSprites.size())))
    {
        return false;
    }

    // Centring needs the bounds that IncludeCell gathered from every cell, and the positions
    // computed below need the centring, so it stands between the two loops.
    m_Layout.CentreCells();

    // The sorted place becomes OrderIndex, from which GetSortingOrder derives the drawing order.
    // With three tiles, places 0, 1 and 2 give orders 3, 2 and 1.
    std::sort(m_AllTiles.begin(), m_AllTiles.end(),
              [](const Tile* a, const Tile* b) { return a->CompareTo(*b) < 0; });
    float minX = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest();
    float minY = minX;
    float maxY = maxX;
    float lowestWorldY = minX;
    for (std::size_t k = 0; k < m_AllTiles.size(); ++k)
    {
        Tile* tile = m_AllTiles[k];
        tile->OrderIndex = static_cast<int>(k);
        tile->UpdateIconSpirte();
        tile->UpdateLocalPosOnMatch(true);
        tile->UpdateTileSortOrderAndSize(false);
        // Covering can be decided only now that the grid holds the whole board. In the first loop
        // a tile would miss the covers made after it.
        tile->SetCovered(IsTileBlocked(*tile));
        minX = std::min(minX, tile->LocalPosOnMatch.x);
        maxX = std::max(maxX, tile->LocalPosOnMatch.x);
        minY = std::min(minY, tile->LocalPosOnMatch.y);
        maxY = std::max(maxY, tile->LocalPosOnMatch.y);
        lowestWorldY = std::min(lowestWorldY, tile->GetTransform().GetPosition().y);
    }
    // Without tiles the extremes would still hold the limits of float and upset the fitting, so
    // they become zero.
    if (m_AllTiles.empty())
    {
        minX = maxX = minY = maxY = lowestWorldY = 0.0f;
    }

    m_Layout.FitToScreen(minX, maxX, minY, maxY);
    const orbis::Vec3 upRight = m_Layout.ScreenToWorld(orbis::Screen::Size());
    SetBackground(upRight);

    // Lifts the whole board by one amount, so its shape is kept for the fall. With the root at y
    // 0, the screen's top at 10, the lowest tile at -4 and a tile height of 1, the raise is 15,
    // which puts that tile at 11 under an unscaled root. LocalPosOnMatch keeps the resting place.
    const float raise = root->GetLocalPosition().y + (upRight.y - lowestWorldY + m_Layout.GetTileSize().y);
    for (Tile* tile : m_AllTiles)
    {
        orbis::Vec3 p = tile->GetTransform().GetLocalPosition();
        p.y += raise;
        tile->GetTransform().SetLocalPosition(p);
    }
    return true;
}

orbis::Vec3 TileMap::GetTileLocalPos(int cellX, int cellY, int cellZ, bool isPosBackTile) const
{
    return m_Layout.GetTileLocalPos(cellX, cellY, cellZ, isPosBackTile);
}

// With Height 10 and BackCardPos 3, rows up to and including 7 belong to the back-card area. A
// BackCardType of 0, or no level at all, means no row does.
bool TileMap::IsPosBackTile(int cellY) const
{
    return m_LevelInfo && m_LevelInfo->BackCardType != 0 &&
           m_LevelInfo->Height - m_LevelInfo->BackCardPos >= cellY;
}

// Resting tiles get at most the tile count, while a moved tile gets the count plus m_MoveOrder,
// which is at least 1. With 30 tiles the board uses 1 to 30 and the first moved tile at least 31,
// so moved tiles are drawn above the board.
int TileMap::GetSortingOrder(bool isGetMax, int tileOrderIndex) const
{
    const int count = static_cast<int>(m_AllTiles.size());
    return isGetMax ? count + m_MoveOrder : count - tileOrderIndex;
}

std::shared_ptr<orbis::Sprite> TileMap::GetTileIconSprite(int spriteIndex) const
{
    if (spriteIndex < 0 || spriteIndex >= static_cast<int>(m_TileSprites.size()))
    {
        orbis::Log::Error("not find tileSprite with index : " + std::to_string(spriteIndex));
        return nullptr;
    }
    return m_TileSprites[static_cast<std::size_t>(spriteIndex)];
}

std::vector<std::shared_ptr<orbis::Sprite>>
TileMap::GetRandomTileIconSprite(int randomCount,
                                 const std::vector<std::shared_ptr<orbis::Sprite>>& excludeSprites) const
{
    return TilePictureDealer::RandomPictures(m_TileSprites, randomCount, excludeSprites);
}

void TileMap::ResizeTileHolder(bool isOnCreateMap, int maxTileAmountInHolder)
{
    m_Layout.ResizeTileHolder(isOnCreateMap, maxTileAmountInHolder);
}

void TileMap::SetBackground(orbis::Vec3 screenUpRightPos)
{
    m_Layout.SetBackground(screenUpRightPos);
}

orbis::Routine TileMap::PerfromLevelStartAnimation_Co()
{
    orbis::Sequence seq = orbis::Sequence::Create();
    seq.SetTarget(*this);
    if (AudioManager* audio = AudioManager::Instance())
    {
        audio->PlaySound(AudioDefine::EnterLevelShowChess);
    }
    TileManager* manager = TileManager::Instance();
    const bool slideIn = manager != nullptr && manager->IsActivity() && !manager->IsPlayingLevel1;
    orbis::Transform* root = TileRootOnMatch.Get();
    for (Tile* tile : m_AllTiles)
    {
        // The tile's own picture is excluded from the reel, so the pictures rolling past differ
        // from the one it carries.
        std::vector<std::shared_ptr<orbis::Sprite>> current;
        if (auto* icon = tile->MainBoardIcon.Get())
        {
            current.push_back(icon->GetSprite());
        }
        orbis::Sequence fall = tile->GetFallSeq(GetRandomTileIconSprite(REEL_PICTURE_COUNT, current));
        // Delays count from the smallest column, row and layer in use. Three columns and two rows
        // from there, an ordinary tile starts after 0.06 + 0.08 = 0.14 s; a back-card tile one
        // layer up starts after 0.06 + 0.10 + 0.02 = 0.18 s.
        const float d = tile->IsPosBackTile
                            ? static_cast<float>(tile->CellY - m_Layout.GetMinCellY()) * FALL_DELAY_PER_ROW_BACK +
                                  static_cast<float>(tile->CellZ - m_Layout.GetMinCellZ()) * FALL_DELAY_PER_LAYER_BACK
                            : static_cast<float>(tile->CellY - m_Layout.GetMinCellY()) * FALL_DELAY_PER_ROW;
        const float t = static_cast<float>(tile->CellX - m_Layout.GetMinCellX()) * FALL_DELAY_PER_COLUMN + d;
        seq.Insert(t, fall);
        if (slideIn && root != nullptr)
        {
            // The root jumps to its start position at once, while the move back to x 0 begins no
            // earlier than SLIDE_IN_DELAY into the sequence.
            orbis::Vec3 p = root->GetLocalPosition();
            p.x = SLIDE_IN_START_X;
            root->SetLocalPosition(p);
            seq.Insert(t + SLIDE_IN_DELAY, orbis::Tween::LocalMoveX(*root, 0.0f, SLIDE_IN_TIME));
        }
    }
    // The manager may be destroyed during the wait, so it is held by a Ref and looked up again
    // afterwards. The board's own members are not touched after the wait.
    orbis::Ref<TileManager> managerRef(manager);
    co_await seq.Completion();
    if (TileManager* m = managerRef.Get(); m != nullptr && m->ReportsAnalytics)
    {
        if (Analysis* analysis = Analysis::Instance())
        {
            analysis->TrackLevelBegin2(m->GetAnalysisLevelId());
        }
    }
}

bool TileMap::IsTileBlocked(const Tile& tile) const
{
    return m_CoverGrid.IsTileBlocked(tile);
}

void TileMap::SetTileBlockBelow(const Tile& tile)
{
    m_CoverGrid.UpdateBelow(tile);
}

void TileMap::SetAllTileColliderOnMatch(bool isEnable)
{
    orbis::Transform* root = TileRootOnMatch.Get();
    for (Tile* tile : m_AllTiles)
    {
        // Whether a tile is on the board is judged by its parent and not by m_TilesOnMatch, so a
        // tile under another root keeps its collider state.
        if (tile->GetTransform().GetParent() != root)
        {
            continue;
        }
        if (auto* collider = tile->Collider.Get())
        {
            collider->SetEnabled(isEnable);
        }
    }
}

void TileMap::OnClickTile(Tile& clickedTile)
{
    if (TileManager* manager = TileManager::Instance(); manager != nullptr && manager->IsFirstSelectCardClick)
    {
        if (manager->ReportsAnalytics)
        {
            if (Analysis* analysis = Analysis::Instance())
            {
                analysis->TrackLevelBegin3(manager->GetAnalysisLevelId());
            }
        }
        // The flag is cleared even when analytics are off, so a later tap on the same board does
        // not count as the first.
        manager->IsFirstSelectCardClick = false;
    }
    SetTilesToHolder({&clickedTile});
}

// The layer lists and the cover grid describe the same set of tiles, so they change together here
// and in RemoveFromMatch. The lists decide the win, the grid decides the covering.
void TileMap::AddToMatch(Tile& tile)
{
    m_TilesOnMatch[tile.CellZ].push_back(&tile);
    m_CoverGrid.Add(tile);
}

void TileMap::RemoveFromMatch(Tile& tile)
{
    m_CoverGrid.Remove(tile);
    auto layer = m_TilesOnMatch.find(tile.CellZ);
    if (layer == m_TilesOnMatch.end())
    {
        return;
    }
    auto& list = layer->second;
    list.erase(std::remove(list.begin(), list.end(), &tile), list.end());
    // Empty layers must go, because SetGameResult takes an empty map as a cleared board; a
    // leftover empty list would prevent the win.
    if (list.empty())
    {
        m_TilesOnMatch.erase(layer);
    }
}

void TileMap::SetTilesToHolder(const std::vector<Tile*>& tiles)
{
    if (tiles.empty() || tiles.front() == nullptr)
    {
        orbis::Log::Error("no tiles !!!!");
        return;
    }
    const int picture = tiles.front()->SpriteIndex;
    // One entry is recorded per call and not per tile, and Undo_Co takes back one tile for each
    // entry it uses.
    m_LastClickHistory.push_back(picture);
    // The new tiles go right behind the last equal picture, else to the end. For a holder of A A B
    // C and a new A, the search stops at index 1 and inserts at 2, giving A A A B C.
    std::size_t insertAt = m_TilesOnHolder.size();
    for (std::size_t i = m_TilesOnHolder.size(); i-- > 0;)
    {
        if (m_TilesOnHolder[i]->SpriteIndex == picture)
        {
            insertAt = i + 1;
            break;
        }
    }
    orbis::Transform* holderRoot = TileRootOnHolder.Get();
    for (std::size_t k = 0; k < tiles.size(); ++k)
    {
        Tile* tile = tiles[k];
        if (tile == nullptr)
        {
            continue;
        }
        m_TilesOnHolder.insert(m_TilesOnHolder.begin() + static_cast<std::ptrdiff_t>(insertAt + k), tile);
        m_MoveOrder += 1;
        // The tile must leave the grid before the covers below it are evaluated again; otherwise
        // it would still count as covering them.
        RemoveFromMatch(*tile);
        SetTileBlockBelow(*tile);
        auto& same = m_SameSpriteTilesOnHolder[tile->SpriteIndex];
        // Only the first tile of a picture takes an entry; further tiles share it until the last
        // one has left and the entry is freed.
        if (same.empty())
        {
            m_EntryOrder.Take(tile->SpriteIndex);
        }
        same.push_back(tile);
        if (holderRoot != nullptr)
        {
            tile->SetToHolder(*holderRoot);
        }
    }
    // The result is foreseen here, while the tiles are still flying, only to block further input.
    // The win and lose flags and the end of the match are left to HolderCheck_Co, once the holder
    // rests.
    const auto [isLose, isWin] = SetGameResult();
    if (isLose || isWin)
    {
        if (TileManager* manager = TileManager::Instance())
        {
            manager->EnableOperate(false);
        }
    }
}

orbis::Vec3 TileMap::GetPosInHolder(int indexInHolder) const
{
    return m_Layout.GetPosInHolder(indexInHolder);
}

// Complete groups do not count, even while their tiles still lie in the holder. With a clear count
// of three, groups of 4, 2 and 3 tiles leave 1 + 2 + 0 = 3 unmatched. The game is lost when that
// number reaches the slot count.
std::pair<bool, bool> TileMap::SetGameResult() const
{
    int unmatched = 0;
    for (const auto& [picture, tiles] : m_SameSpriteTilesOnHolder)
    {
        unmatched += static_cast<int>(tiles.size()) % Constants::COUNT_TO_DISAPPEAR;
    }
    return {unmatched >= m_Layout.GetMaxTileAmountInHolder(), m_TilesOnMatch.empty()};
}

orbis::Routine TileMap::HolderCheck_Co()
{
    const float dt = orbis::Time::DeltaTime();
    // The lists are rebuilt in each pass, so they name only tiles standing in their slot right
    // now; a tile pushed aside by an insertion drops out until it arrives again.
    for (auto& [picture, list] : m_TilesToDissapear)
    {
        list.clear();
    }
    bool moving = false;
    const float step = dt * Constants::TILE_MOVE_SPEED;
    for (std::size_t i = 0; i < m_TilesOnHolder.size(); ++i)
    {
        Tile* tile = m_TilesOnHolder[i];
        // A clearing tile is not moved but keeps its slot until its sequence ends, and meanwhile
        // it counts as motion, which delays the result.
        if (tile->IsDissapear)
        {
            moving = true;
            continue;
        }
        orbis::Transform& transform = tile->GetTransform();
        // The target follows from the tile's current index, so insertions and removals elsewhere
        // make the neighbours slide without further bookkeeping.
        const orbis::Vec3 target = GetPosInHolder(static_cast<int>(i));
        const orbis::Vec3 position = transform.GetPosition();
        const float d = orbis::Vec2::Distance(position.XY(), target.XY());
        // Because the distance exceeds the step, the division below cannot be by zero. A distance
        // of 2 with a step of 0.5 moves the tile a quarter of the way; a tile within one step is
        // put exactly on its slot, so it cannot overshoot.
        if (d > step)
        {
            transform.SetPosition(orbis::Vec3::Lerp(position, target, std::min(1.0f, step / d)));
            moving = true;
        }
        else
        {
            transform.SetPosition(target);
            auto& standing = m_TilesToDissapear[tile->SpriteIndex];
            if (std::find(standing.begin(), standing.end(), tile) == standing.end())
            {
                standing.push_back(tile);
            }
        }
    }
    for (auto& [picture, standing] : m_TilesToDissapear)
    {
        if (static_cast<int>(standing.size()) < Constants::COUNT_TO_DISAPPEAR)
        {
            continue;
        }
        // The triple is copied because the callback runs in a later frame, when the standing lists
        // have been rebuilt. With four equal tiles standing, the first three clear and the fourth
        // stays.
        std::vector<Tile*> triple(standing.begin(), standing.begin() + Constants::COUNT_TO_DISAPPEAR);
        standing.erase(standing.begin(), standing.begin() + Constants::COUNT_TO_DISAPPEAR);
        orbis::Sequence seq = orbis::Sequence::Create();
        seq.SetTarget(*this);
        for (Tile* tile : triple)
        {
            seq.Join(tile->GetDissapearTween());
        }
        const int clearedPicture = picture;
        // The tiles stay in the holder's lists until the animation is over, and only then does the
        // gap close. The objects themselves remain in m_AllTiles until the next reset.
        seq.OnComplete(
            [this, triple, clearedPicture]
            {
                for (Tile* tile : triple)
                {
                    m_TilesOnHolder.erase(std::remove(m_TilesOnHolder.begin(), m_TilesOnHolder.end(), tile),
                                          m_TilesOnHolder.end());
                }
                auto same = m_SameSpriteTilesOnHolder.find(clearedPicture);
                if (same != m_SameSpriteTilesOnHolder.end())
                {
                    auto& list = same->second;
                    for (Tile* tile : triple)
                    {
                        list.erase(std::remove(list.begin(), list.end(), tile), list.end());
                    }
                    // A picture leaves the map only with its last tile. Undo_Co relies on this
                    // when it looks up whether a recorded picture is still in the holder.
                    if (list.empty())
                    {
                        m_SameSpriteTilesOnHolder.erase(same);
                        m_EntryOrder.Free(clearedPicture);
                    }
                }
            });
        // A triple that starts clearing now keeps the holder from resting in this pass, so the result
        // waits until the triple has gone.
        moving = true;
    }
    TileManager* manager = TileManager::Instance();
    if (manager != nullptr)
    {
        manager->IsTilesMove = moving;
    }

    // While anything moves no result is decided, since a pending triple may still free slots.
    // Without a manager there is nobody to receive a result.
    if (moving || manager == nullptr)
    {
        co_await orbis::NextFrame();
        co_return;
    }

    // Clearing the activity's first level leads on to its second board instead of reporting a win;
    // losing it ends the match as usual.
    if (manager->IsActivity() && manager->IsPlayingLevel1)
    {
        const auto [isLose, isWin] = SetGameResult();
        if (isLose)
        {
            manager->IsMatchGameLose = true;
            manager->IsMatchGameWin = false;
            manager->OnMatchLose();
            co_return;
        }
        if (isWin)
        {
            co_await manager->SwitchActivityLevel2();
            co_return;
        }
        co_await orbis::NextFrame();
        co_return;
    }
    const auto [isLose, isWin] = SetGameResult();
    manager->IsMatchGameLose = isLose;
    manager->IsMatchGameWin = isWin;
    // Loss is tested before the win, so a board emptied with too many unmatched tiles left in the
    // holder ends as a loss.
    if (isLose)
    {
        manager->OnMatchLose();
        co_return;
    }
    if (isWin)
    {
        manager->OnMatchWin();
        co_return;
    }
    co_await orbis::NextFrame();
}

// --- Boosters ---

std::vector<int> TileMap::GetSameSpriteOrder() const
{
    // The map itself is sorted by picture number, so the order in which pictures entered has to
    // come from m_EntryOrder.
    return m_EntryOrder.Order(m_SameSpriteTilesOnHolder);
}

orbis::Routine TileMap::Hint_Co(bool isUpdateInventoryItem)
{
    return TileBoosterMoves::Hint_Co(*this, isUpdateInventoryItem);
}

orbis::Routine TileMap::Undo_Co(bool isUpdateInventoryItem)
{
    if (m_TilesOnHolder.empty())
    {
        co_return;
    }
    // Insertions whose picture has left the holder (a cleared triple) are skipped.
    while (!m_LastClickHistory.empty() && !m_SameSpriteTilesOnHolder.contains(m_LastClickHistory.back()))
    {
        m_LastClickHistory.pop_back();
    }
    // Stays empty when the history has run out; the search below then accepts any picture and
    // takes the last tile in the holder.
    std::optional<int> picture;
    if (!m_LastClickHistory.empty())
    {
        picture = m_LastClickHistory.back();
        m_LastClickHistory.pop_back();
    }
    auto chosen = m_TilesOnHolder.end();
    // Searching from the back finds the newest tile of the picture, because insertions go behind
    // their equals. For a holder of A A B and a last entry of A, index 1 is chosen.
    for (auto it = m_TilesOnHolder.end(); it != m_TilesOnHolder.begin();)
    {
        --it;
        if (!picture || (*it)->SpriteIndex == *picture)
        {
            chosen = it;
            break;
        }
    }
    if (chosen == m_TilesOnHolder.end())
    {
        orbis::Log::Info("cann't find last click tile !!!!");
        co_return;
    }
    Tile* tile = *chosen;
    // Checked before the item is paid and before the holder changes, so a missing root costs the
    // player nothing and leaves the tile where it is.
    orbis::Transform* root = TileRootOnMatch.Get();
    if (root == nullptr)
    {
        orbis::Log::Error("TileMap: no board root to put the undone tile back on");
        co_return;
    }
    if (isUpdateInventoryItem)
    {
        if (PlayerDataManager* player = PlayerDataManager::Instance())
        {
            player->UpdateInventoryItem(InventoryItemType::Undo, -1, "tile");
        }
    }
    m_TilesOnHolder.erase(chosen);
    // Takes back the increase made by SetTilesToHolder, but never below the starting value of 1,
    // which keeps moved tiles above the board.
    m_MoveOrder = std::max(1, m_MoveOrder - 1);
    if (auto same = m_SameSpriteTilesOnHolder.find(tile->SpriteIndex);
        same != m_SameSpriteTilesOnHolder.end())
    {
        std::erase(same->second, tile);
        if (same->second.empty())
        {
            m_SameSpriteTilesOnHolder.erase(same);
            m_EntryOrder.Free(tile->SpriteIndex);
        }
    }
    // The tile counts as a board tile before its flight begins. HolderCheck_Co therefore no longer
    // pulls it to a slot, and an otherwise empty board is not taken as won meanwhile.
    AddToMatch(*tile);

    // The board may be rebuilt or destroyed during the flight, so both the board and the tile are
    // checked through Refs before either is used again.
    orbis::Ref<TileMap> self(this);
    orbis::Ref<Tile> tileRef(tile);
    orbis::Sequence seq = tile->GetUndoSeq(*root);
    orbis::Until flown = seq.Completion();
    co_await flown;
    if (!self || !tileRef)
    {
        co_return;
    }
    // The covers change only after landing: first the tile's own, since higher tiles may lie over
    // it, then those of the tiles it covers again.
    tile->SetCovered(IsTileBlocked(*tile));
    SetTileBlockBelow(*tile);
}

orbis::Routine TileMap::Shuffle_Co(bool isUpdateInventoryItem)
{
    return TileBoosterMoves::Shuffle_Co(*this, isUpdateInventoryItem);
}

} // namespace vorta
