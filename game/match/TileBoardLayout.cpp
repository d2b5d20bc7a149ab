/*
 * Turns cell numbers into places and fits the board, holder and background to the screen. The
 * steps build on one another: MeasureTile gives the cell step; BeginCells, IncludeCell and
 * CentreCells find the board's extent; only then can GetTileLocalPos place a tile. FitToScreen
 * sizes the holder, sets the camera and works out the one scale that the board and holder share
 * and GetPosInHolder reads. The scene objects are reached through the map and may be absent, so
 * they are checked before use.
 */
#include "game/match/TileBoardLayout.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiModule.h"
#include "game/app/Constants.h"
#include "game/dress/OrnamentManager.h"
#include "game/match/TileLevelInfo.h"
#include "game/match/TileMap.h"
#include "game/player/PlayerDataManager.h"
#include "game/res/ResourceManager.h"
#include "game/story/ChapterConfig.h"
#include "game/ui/AdaptationCamera2D.h"
#include "game/ui/UIManager.h"

namespace vorta
{

TileBoardLayout::TileBoardLayout(TileMap& map) : m_Map(map)
{
}

void TileBoardLayout::MeasureTile(orbis::Vec2 pixels)
{
    if (pixels.x <= 0.0f || pixels.y <= 0.0f)
    {
        orbis::Log::Error(
            "TileMap: the tile template's face has no picture; the board uses a tile of one unit");
    }
    else
    {
        m_TileSize = pixels / Constants::PIXEL_PER_UNIT;
    }
    // A cell is about half a tile, so tiles two cells apart lie side by side. When the picture is
    // missing, the step comes from the tile size already held.
    m_CellOffset = {m_TileSize.x * 0.5f - TileMap::CELL_OFFSET_SHRINK_X,
                    m_TileSize.y * 0.5f - TileMap::CELL_OFFSET_SHRINK_Y};
}

void TileBoardLayout::BeginCells()
{
    // Reversed limits let the first IncludeCell set both ends. Without this call before a new
    // board, the old board's cells would widen it.
    m_MinCellX = m_MinCellY = m_MinCellZ = INT_MAX;
    m_MaxCellX = m_MaxCellY = m_MaxCellZ = INT_MIN;
}

void TileBoardLayout::IncludeCell(int x, int y, int z)
{
    m_MinCellX = std::min(m_MinCellX, x);
    m_MinCellY = std::min(m_MinCellY, y);
    m_MinCellZ = std::min(m_MinCellZ, z);
    m_MaxCellX = std::max(m_MaxCellX, x);
    m_MaxCellY = std::max(m_MaxCellY, y);
    m_MaxCellZ = std::max(m_MaxCellZ, z);
}

void TileBoardLayout::CentreCells()
{
    // IncludeCell widens all three axes together, so the X limits alone tell whether there was a
    // tile. Untouched limits would also overflow in the subtraction below.
    if (m_MinCellX > m_MaxCellX)
    {
        // A board without tiles spans nothing: its extent is the origin, not the sentinels of the search.
        m_MinCellX = m_MinCellY = m_MinCellZ = 0;
        m_MaxCellX = m_MaxCellY = m_MaxCellZ = 0;
    }
    // Puts the middle of the extent at the origin: columns 2 to 6 with a step of 0.5 start at -1,
    // and GetTileLocalPos then places column 6 at 1.
    m_DownLeftCellPos = {-static_cast<float>(m_MaxCellX - m_MinCellX) * 0.5f * m_CellOffset.x,
                         -static_cast<float>(m_MaxCellY - m_MinCellY) * 0.5f * m_CellOffset.y};
}

orbis::Vec3 TileBoardLayout::ScreenToWorld(orbis::Vec2 screen) const
{
    const AdaptationCamera2D* adaptation = m_Map.MatchCamera.Get();
    const orbis::Camera* camera = adaptation != nullptr ? adaptation->GetCamera() : nullptr;
    if (camera == nullptr)
    {
        camera = orbis::Camera::GetMain();
    }
    if (camera == nullptr)
    {
        // With no camera at all, pixels are converted at the fixed ratio, with screen position (0,
        // 0) at the world origin.
        return {screen.x / Constants::PIXEL_PER_UNIT, screen.y / Constants::PIXEL_PER_UNIT, 0.0f};
    }
    return camera->ScreenToWorldPoint(orbis::Vec3{screen.x, screen.y, 0.0f});
}

void TileBoardLayout::FitToScreen(float minX, float maxX, float minY, float maxY)
{
    const float w = (maxX - minX) + 2.0f * m_TileSize.x;
    // The order matters: the camera's view is set from the holder's width, and the ScreenToWorld
    // calls below depend on that view.
    ResizeTileHolder(true, Constants::MAX_COUNT_IN_HOLDER);
    if (AdaptationCamera2D* camera = m_Map.MatchCamera.Get())
    {
        camera->ResetCamera(std::max(m_HolderWidth, w));
    }
    else
    {
        orbis::Log::Error("TileMap: no board camera to fit; the board keeps the camera's view");
    }

    // The bars sit on a canvas drawn by the board camera: lay it out for the camera's new view first.
    orbis::UiModule::UpdateCanvases();
    // Without a UIManager both stay at zero, so top and bottom come out equal and the whole-screen
    // fallback takes over.
    orbis::Vec2 topScreen;
    orbis::Vec2 bottomScreen;
    if (UIManager* ui = UIManager::Instance())
    {
        topScreen = ui->GetUISideScreenPos(Constants::UI_SIDE_TOP);
        bottomScreen = ui->GetUISideScreenPos(Constants::UI_SIDE_BOTTOM);
    }
    float top = ScreenToWorld(topScreen).y;
    float bottom = ScreenToWorld(bottomScreen).y;
    if (top - bottom <= 0.0f)
    {
        // Without the match screen's bars the board takes the whole screen.
        orbis::Log::Warning(
            "TileMap: the match screen's top and bottom bars were not found; the board fits the screen");
        top = ScreenToWorld(orbis::Screen::Size()).y;
        bottom = ScreenToWorld(orbis::Vec2{}).y;
    }
    const float available = top - bottom;
    const float needed = 0.5f * m_TileSize.y + (maxY - minY) + 2.0f * m_TileSize.y + m_HolderHeight;
    // A view wider than the board (a tablet, the column of a landscape window) lets the board and the holder
    // grow into it, as far as the room between the bars allows; a phone's view is the board's width.
    const float viewWidth = ScreenToWorld(orbis::Screen::Size()).x - ScreenToWorld(orbis::Vec2{}).x;
    const float boardWidth = std::max(m_HolderWidth, w);
    const float widest = boardWidth > 0.0f ? std::max(1.0f, viewWidth / boardWidth) : 1.0f;
    // Height decides and width caps the growth. With 24 units available, 16 needed, a view of 12
    // and a board of 10, the height allows 1.5 but the result is 1.2. With 12 available it is
    // 0.75; the cap is at least 1, so only a lack of height shrinks the board.
    m_PixcelScale = needed > 0.0f ? std::min(available / needed, widest) : 1.0f;
    const float s = m_PixcelScale;
    if (orbis::Transform* holder = m_Map.TileHolder.Get())
    {
        holder->SetLocalScale(orbis::Vec3{s, s, 1.0f});
        // Half the scaled height above the bottom, so the holder's lower edge rests there.
        holder->SetPosition(orbis::Vec3{0.0f, bottom + 0.5f * m_HolderHeight * s, 0.0f});
    }
    if (orbis::Transform* root = m_Map.TileRootOnMatch.Get())
    {
        root->SetLocalScale(orbis::Vec3{s, s, 1.0f});
        // The middle between the holder's upper edge and the top, raised by a quarter tile. With
        // top 10, bottom -10, holder height 4, tile height 2 and scale 1, the middle is 2 and the
        // root stands at 2.5.
        root->SetPosition(
            orbis::Vec3{0.0f, (top + bottom + m_HolderHeight * s + 0.5f * m_TileSize.y * s) / 2.0f, 0.0f});
    }
}

orbis::Vec3 TileBoardLayout::GetTileLocalPos(int cellX, int cellY, int cellZ, bool isPosBackTile) const
{
    // Depth falls as the layer rises: with 3 as the highest layer, a tile of layer 3 lies at 0 and
    // one of layer 1 at 2.
    orbis::Vec3 pos{m_DownLeftCellPos.x + m_CellOffset.x * static_cast<float>(cellX - m_MinCellX),
                    m_DownLeftCellPos.y + m_CellOffset.y * static_cast<float>(cellY - m_MinCellY),
                    static_cast<float>(m_MaxCellZ - cellZ)};
    const TileLevelInfo* level = m_Map.GetLevelInfo();
    if (!isPosBackTile || level == nullptr)
    {
        return pos;
    }
    const int width = level->Width;
    const float z = static_cast<float>(cellZ);
    // Spreads the stacks of the back-card area. The shift grows with the layer, so layer 0 stays
    // put and each higher card lies one offset further; unlisted types are not shifted.
    switch (level->BackCardType)
    {
    case 1:
        pos.y -= Constants::_LAYER_BACKCARD_OFFSET_Y * z;
        break;
    case 2:
        // The two halves shift in opposite directions: with a width of 8, columns 0 to 3 add the
        // offset and 4 to 7 subtract it.
        pos.x += (cellX < width / 2 ? 1.0f : -1.0f) * Constants::_LAYER_BACKCARD_OFFSET_X * z;
        break;
    case 3:
        // With a width of 8, columns up to 2 add the sideways offset, 3 to 5 shift in y, and 6
        // onwards subtract the sideways offset.
        if (cellX <= width / 4)
        {
            pos.x += Constants::_LAYER_BACKCARD_OFFSET_X * z;
        }
        else if (cellX < width * 3 / 4)
        {
            pos.y -= Constants::_LAYER_BACKCARD_OFFSET_Y * z;
        }
        else
        {
            pos.x -= Constants::_LAYER_BACKCARD_OFFSET_X * z;
        }
        break;
    default:
        break;
    }
    return pos;
}

void TileBoardLayout::ResizeTileHolder(bool isOnCreateMap, int maxTileAmountInHolder)
{
    orbis::SpriteRenderer* bar = m_Map.HolderBoard.Get();
    if (isOnCreateMap || m_MaxTileAmountInHolder != maxTileAmountInHolder)
    {
        m_MaxTileAmountInHolder = std::max(0, maxTileAmountInHolder);
        orbis::Vec2 size{0.0f, Constants::HOLDER_BOARD_HEIGHT};
        if (m_MaxTileAmountInHolder > 0)
        {
            // Each slot takes two cell steps, about one tile. A count of zero or less leaves a bar
            // of no width and switches the slot root off.
            size.x = m_CellOffset.x * 2.0f * static_cast<float>(m_MaxTileAmountInHolder) +
                     Constants::HOLDER_BOARD_EDGE;
        }
        if (orbis::Transform* slots = m_Map.TileRootOnHolder.Get())
        {
            slots->GetSceneObject().SetActive(m_MaxTileAmountInHolder > 0);
        }
        if (bar != nullptr)
        {
            bar->SetSize(size);
        }
    }
    else
    {
        orbis::Log::Info("Holder not resize");
    }
    // Read back from the bar, so the measurements hold even when nothing was resized; without a
    // bar only the extra margins remain. The shared scale is not renewed here, only in
    // FitToScreen.
    const orbis::Vec2 barSize = bar != nullptr ? bar->GetSize() : orbis::Vec2{};
    m_HolderWidth = barSize.x + TileMap::HOLDER_EXTRA_WIDTH;
    m_HolderHeight = barSize.y + TileMap::HOLDER_EXTRA_HEIGHT;
}

void TileBoardLayout::SetBackground(orbis::Vec3 screenUpRightPos)
{
    orbis::SpriteRenderer* background = m_Map.Background.Get();
    if (background == nullptr)
    {
        return;
    }
    FitBackground(*background, screenUpRightPos);
    // One step beyond the depth of layer 0, which is m_MaxCellZ, so CentreCells must have run for
    // this board.
    background->GetTransform().SetLocalPosition(orbis::Vec3{0.0f, 0.0f, static_cast<float>(m_MaxCellZ + 1)});
    // The dress-up chapter's own board background replaces the picture once it has loaded.
    PlayerDataManager* player = PlayerDataManager::Instance();
    const int chapterID = player != nullptr ? player->GetOrnamentSavaData().CurrentChapter : 1;
    std::optional<ChapterConfig> chapter = OrnamentManager::FindChapterConfig(chapterID);
    UIManager* ui = UIManager::Instance();
    ResourceManager* resources = ResourceManager::Instance();
    // Without the resource service (a level author's run of one level file) the board keeps its picture.
    if (!chapter || chapter->TileSceneBackground.empty() || ui == nullptr || resources == nullptr ||
        !resources->IsInitialized())
    {
        return;
    }
    // The picture arrives later, when the background may be gone, so the callback checks a
    // reference and uses nothing of the layout object.
    orbis::Ref<orbis::SpriteRenderer> target(background);
    const std::string name = chapter->TileSceneBackground;
    ui->StartUICoroutine(
        [resources, name, target, screenUpRightPos]() -> orbis::Routine {
            return resources->LoadImage_Co(name, false, [target, screenUpRightPos](std::vector<std::shared_ptr<orbis::Sprite>> sprites) {
                orbis::SpriteRenderer* renderer = target.Get();
                if (renderer == nullptr || sprites.empty())
                {
                    return;
                }
                renderer->SetSprite(sprites.front());
                // The chapter's picture has its own size: fit it to the screen again.
                FitBackground(*renderer, screenUpRightPos);
            });
        },
        false);
}

void TileBoardLayout::FitBackground(orbis::SpriteRenderer& background, orbis::Vec3 screenUpRightPos)
{
    const orbis::Vec2 size = background.GetSize();
    if (size.x > 0.0f && size.y > 0.0f)
    {
        const orbis::Vec2 screen = orbis::Screen::Size();
        const float screenRatio = screen.y > 0.0f ? screen.x / screen.y : 0.0f;
        // Fills the screen and lets the picture overhang in one direction. This takes the corner
        // as half the view, with the view centred on the origin. A 1080 x 1920 screen with corner
        // (5.4, 9.6) is wider in ratio than a 10 x 20 picture, so the width sets the scale: 5.4 /
        // 5 = 1.08, and the height of 21.6 covers the 19.2 needed.
        const float scale = screenRatio > size.x / size.y ? screenUpRightPos.x / (size.x / 2.0f)
                                                          : screenUpRightPos.y / (size.y / 2.0f);
        background.GetTransform().SetLocalScale(orbis::Vec3{scale, scale, 1.0f});
    }
}

orbis::Vec3 TileBoardLayout::GetPosInHolder(int indexInHolder) const
{
    const orbis::Transform* root = m_Map.TileRootOnHolder.Get();
    const orbis::Vec3 p = root != nullptr ? root->GetPosition() : orbis::Vec3{};
    const float s = m_PixcelScale;
    // Gives a world place, so the shared scale is multiplied in by hand. Slots lie two scaled cell
    // steps apart, counted from the holder's left edge. With the root at x = 0, a width of 9,
    // scale 1 and a step of 0.5, index 0 lies at -3.5 plus the inset and index 1 at -2.5 plus the
    // inset.
    return {p.x - (m_HolderWidth * s / 2.0f - TileMap::HOLDER_SLOT_INSET) +
                2.0f * s * m_CellOffset.x * static_cast<float>(indexInHolder + 1),
            p.y, p.z};
}

} // namespace vorta
