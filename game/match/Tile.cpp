/*
 * Carries one tile through its life: falling into place, being pressed, moving to the holder and
 * back, shuffling, and shrinking away. The board supplies the cell, the picture index and the
 * function members, and the tile derives its place, drawing order and picture from them. Pointer
 * events meet in HandleClick, which wobbles a covered tile or passes a free one to OnClicked. The
 * methods returning a sequence or tween change some state at the call and leave the rest to the
 * animation, so the cell and cover must be settled beforehand.
 */
#include "game/match/Tile.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/app/Constants.h"
#include "game/match/TileManager.h"
#include "game/res/AudioManager.h"
#include "game/ui/UIManager.h"

namespace vorta
{

namespace
{
// Weights that keep the three coordinates apart in the hash: cell (2, 3, 1) adds 2003001 to the
// hash of its name.
constexpr int CELL_X_HASH_FACTOR = 1000000;
constexpr int CELL_Y_HASH_FACTOR = 1000;
// Drawing-order steps of one tile: face, picture, cover.
constexpr int ORDER_STEP = 10;
constexpr int ICON_ORDER_OFFSET = 1;
constexpr int MASK_ORDER_OFFSET = 2;
} // namespace

void Tile::ReadFields(orbis::FieldReader& fields)
{
    fields.ReadRef("Collider", Collider);
    fields.ReadRef("MainBoard", MainBoard);
    fields.ReadRef("MainBoardIconSortingGroup", MainBoardIconSortingGroup);
    fields.ReadRef("MainBoardIconRoot", MainBoardIconRoot);
    fields.ReadRef("MainBoardIcon", MainBoardIcon);
    fields.ReadRef("MainBoardMask", MainBoardMask);
}

void Tile::Awake()
{
    if (auto* icon = MainBoardIcon.Get())
    {
        // GetFallSeq multiplies this scale by the face height to get the distance between two reel
        // pictures. Without a picture it stays 1.
        m_IconScaleY = icon->GetTransform().GetLocalScale().y;
    }
    m_SlotIcons.clear();
}

std::string Tile::GetName() const
{
    return std::to_string(CellX) + "_" + std::to_string(CellY) + "_" + std::to_string(CellZ);
}

// Compares the cell alone, so tiles with different pictures in one cell count as equal.
// GetHashCode uses the same three numbers; the two must change together.
bool Tile::Equals(const Tile& other) const
{
    return CellX == other.CellX && CellY == other.CellY && CellZ == other.CellZ;
}

std::size_t Tile::GetHashCode() const
{
    return std::hash<std::string>{}(GetName()) + static_cast<std::size_t>(CellX) * CELL_X_HASH_FACTOR +
           static_cast<std::size_t>(CellY) * CELL_Y_HASH_FACTOR + static_cast<std::size_t>(CellZ);
}

// Goes on to the next coordinate only on a tie. Cell (0, 5, 2) comes before (0, 0, 1) by its
// layer, (0, 1, 1) before (0, 2, 1) by its row, and (3, 2, 1) before (2, 2, 1) by its column.
int Tile::CompareTo(const Tile& other) const
{
    if (CellZ != other.CellZ)
    {
        return CellZ > other.CellZ ? -1 : 1;
    }
    if (CellY != other.CellY)
    {
        return CellY < other.CellY ? -1 : 1;
    }
    if (CellX != other.CellX)
    {
        return CellX > other.CellX ? -1 : 1;
    }
    return 0;
}

orbis::Vec2 Tile::GetPixcelSize() const
{
    const orbis::SpriteRenderer* face = MainBoard.Get();
    if (face == nullptr || !face->GetSprite())
    {
        // A zero size stands for a missing face or picture. In GetFallSeq it makes the reel step
        // zero, so all the copies lie on top of the real picture.
        return {};
    }
    return face->GetSprite()->GetPixelSize();
}

void Tile::UpdateIconSpirte()
{
    if (!GetIconSpirte)
    {
        return;
    }
    if (auto sprite = GetIconSpirte(SpriteIndex))
    {
        if (auto* icon = MainBoardIcon.Get())
        {
            icon->SetSprite(std::move(sprite));
        }
    }
}

void Tile::UpdateLocalPosOnMatch(bool isSetPosAtOnce)
{
    // The flag comes first because the place lookup takes it as an argument. Without a lookup
    // function the last LocalPosOnMatch stays.
    IsPosBackTile = CheckIsPosBackTile ? CheckIsPosBackTile(CellY) : false;
    if (GetLocalPosOnMatch)
    {
        LocalPosOnMatch = GetLocalPosOnMatch(CellX, CellY, CellZ, IsPosBackTile);
    }
    if (isSetPosAtOnce)
    {
        GetTransform().SetLocalPosition(LocalPosOnMatch);
    }
}

void Tile::SetSortOrder(bool isHigher)
{
    // The factor leaves room for a tile's parts between two neighbours: board order 7 gives face
    // 70, picture 71 and cover 72, all below the face of order 8 at 80.
    const int order = (GetSortingOrder ? GetSortingOrder(isHigher, OrderIndex) : 0) * ORDER_STEP;
    if (auto* face = MainBoard.Get())
    {
        face->SetSortingOrder(order);
    }
    if (auto* group = MainBoardIconSortingGroup.Get())
    {
        group->SetSortingOrder(order + ICON_ORDER_OFFSET);
    }
    if (auto* icon = MainBoardIcon.Get())
    {
        icon->SetSortingOrder(order + ICON_ORDER_OFFSET);
    }
    if (auto* mask = MainBoardMask.Get())
    {
        mask->SetSortingOrder(order + MASK_ORDER_OFFSET);
    }
}

bool Tile::IsInCoverArea(int x, int y) const
{
    // A tile is about two cells wide and high, so tiles one cell apart still overlap. For a tile
    // at (4, 4), one at (5, 3) counts, while one at (6, 4) merely lies beside it. Layers are not
    // compared and the tile's own cell counts too, so the caller must sort out which tile lies on
    // top.
    const int dx = x - CellX;
    const int dy = y - CellY;
    return dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
}

bool Tile::IsCovered() const
{
    // The active flag of the cover object is the state, whatever its colour: while an animation
    // has the cover transparent, the tile still counts as covered. A tile without a cover object
    // is never covered.
    const orbis::SpriteRenderer* mask = MainBoardMask.Get();
    return mask != nullptr && mask->GetSceneObject().IsActiveSelf();
}

void Tile::SetCovered(bool covered)
{
    if (auto* mask = MainBoardMask.Get())
    {
        if (mask->GetSceneObject().IsActiveSelf() != covered)
        {
            mask->GetSceneObject().SetActive(covered);
        }
    }
}

void Tile::ClearSlotIcons()
{
    for (auto& copy : m_SlotIcons)
    {
        if (orbis::SceneObject* object = copy.Get())
        {
            // Hidden before it is destroyed, so the copy cannot be seen even if its removal takes
            // effect later.
            object->SetActive(false);
            orbis::Destroy(*object);
        }
    }
    m_SlotIcons.clear();
}

// Moves the tile from wherever the caller has put it to LocalPosOnMatch; after the landing the
// cover fades in and, in the back-card area, the picture appears. How it appears is chosen while
// the sequence is built, from IsPosBackTile and IsCovered, so both must be up to date at the call.
orbis::Sequence Tile::GetFallSeq(const std::vector<std::shared_ptr<orbis::Sprite>>& randomSprites)
{
    orbis::SpriteRenderer* mask = MainBoardMask.Get();
    orbis::SpriteRenderer* icon = MainBoardIcon.Get();
    orbis::Transform* iconRoot = MainBoardIconRoot.Get();
    if (mask != nullptr)
    {
        mask->SetColor(orbis::Color::White().WithAlpha(0.0f));
    }
    if (icon != nullptr)
    {
        // Pictures of the back-card area stay invisible during the fall; the others fall face up.
        icon->SetColor(IsPosBackTile ? orbis::Color::White().WithAlpha(0.0f) : orbis::Color::White());
    }

    orbis::Sequence seq = orbis::Sequence::Create();
    seq.SetTarget(*this);
    seq.Insert(0.0f, orbis::Tween::LocalMove(GetTransform(), LocalPosOnMatch, Constants::TILE_FLY_TIME)
                         .SetEase(orbis::Ease::OutBack, FALL_OVERSHOOT));
    if (mask != nullptr)
    {
        seq.Insert(Constants::TILE_FLY_TIME,
                   orbis::Tween::Fade(
                       *mask, [mask] { return mask->GetColor(); },
                       [mask](orbis::Color c) { mask->SetColor(c); }, 1.0f, COVER_FADE_TIME));
    }
    if (IsPosBackTile && icon != nullptr)
    {
        // Under a cover a reel would be wasted, so the picture simply fades in along with the
        // cover.
        if (IsCovered())
        {
            seq.Insert(Constants::TILE_FLY_TIME,
                       orbis::Tween::Fade(
                           *icon, [icon] { return icon->GetColor(); },
                           [icon](orbis::Color c) { icon->SetColor(c); }, 1.0f, COVER_FADE_TIME));
        }
        else if (iconRoot != nullptr)
        {
            // The top card of a stack rolls through random pictures and stops on its own.
            icon->SetColor(orbis::Color::White());
            iconRoot->SetLocalScale(orbis::Vec3{REEL_ICON_SCALE, REEL_ICON_SCALE, 1.0f});
            // Drops copies left by an earlier fall that did not reach its completion callback;
            // otherwise two reels would overlap.
            ClearSlotIcons();
            const float faceHeight = GetPixcelSize().y / Constants::PIXEL_PER_UNIT;
            const float h = m_IconScaleY * faceHeight;
            const int n = static_cast<int>(randomSprites.size());
            const orbis::Vec3 iconPos = icon->GetTransform().GetLocalPosition();
            for (int i = 0; i < n; ++i)
            {
                const bool last = i == n - 1;
                orbis::SceneObject& copy = orbis::SceneObject::Create(
                    icon->GetSceneObject().GetName() + "_Reel" + std::to_string(i), iconRoot);
                copy.SetLayer(icon->GetSceneObject().GetLayer());
                auto& renderer = copy.AddComponent<orbis::SpriteRenderer>();
                // The last copy repeats the tile's own picture, so a list of n sprites gives n - 1
                // random pictures and its last entry is not shown.
                renderer.SetSprite(last ? icon->GetSprite() : randomSprites[static_cast<std::size_t>(i)]);
                renderer.SetColor(icon->GetColor());
                renderer.SetSortingLayerName(icon->GetSortingLayerName());
                renderer.SetSortingOrder(icon->GetSortingOrder());
                copy.GetTransform().SetLocalScale(icon->GetTransform().GetLocalScale());
                // With four sprites the copies lie at -h, -2h and -3h below the real picture, and
                // the last at +h above it. As the root slides down, the lowest copy passes first
                // and the real picture comes to rest. The copy above fills the gap while the
                // OutBack ease carries the root a little below its goal.
                const float offset = last ? h : -h * static_cast<float>(i + 1);
                copy.GetTransform().SetLocalPosition(iconPos + orbis::Vec3{0.0f, offset, 0.0f});
                m_SlotIcons.emplace_back(&copy);
            }
            // Starts n - 1 steps up, or at 0 for a list of one or none. With four sprites, h = 1
            // and the picture at the root's origin, the root starts at 3. At scale 0.8 the copy at
            // -3 crosses the rest place when the root is at 2.4, the next at 1.6 and the next at
            // 0.8.
            iconRoot->SetLocalPosition(orbis::Vec3{0.0f, h * static_cast<float>(std::max(0, n - 1)), 0.0f});
            seq.Insert(Constants::TILE_FLY_TIME, orbis::Tween::LocalMove(*iconRoot, orbis::Vec3{}, REEL_TIME)
                                                     .SetEase(orbis::Ease::OutBack, REEL_OVERSHOOT));
            seq.Insert(Constants::TILE_FLY_TIME + REEL_TIME,
                       orbis::Tween::Scale(*iconRoot, 1.0f, REEL_SCALE_BACK_TIME));
        }
    }
    // The tile may be destroyed before the sequence ends, so the callback holds a reference it can
    // check. It also runs for tiles that had no reel.
    orbis::Ref<Tile> self(this);
    seq.OnComplete(
        [self]
        {
            if (Tile* tile = self.Get())
            {
                if (orbis::Transform* root = tile->MainBoardIconRoot.Get())
                {
                    root->SetLocalScale(1.0f);
                    root->SetLocalPosition(orbis::Vec3{});
                }
                tile->ClearSlotIcons();
            }
        });
    return seq;
}

// The sound belongs to the press; a release, an accepted tap and the end of an undo call this with
// false and stay silent.
void Tile::UpdateTileSortOrderAndSize(bool isClickDown)
{
    IsClickDown = isClickDown;
    if (isClickDown)
    {
        if (AudioManager* audio = AudioManager::Instance())
        {
            audio->PlayMultiSound(AudioDefine::UIButtonClick);
        }
    }
    GetTransform().SetLocalScale(isClickDown ? PRESSED_SCALE : 1.0f);
    SetSortOrder(isClickDown);
}

bool Tile::IsGameEnded()
{
    TileManager* manager = TileManager::Instance();
    return manager != nullptr && manager->IsGameEnd();
}

void Tile::OnPointerDown(const orbis::PointerEventData& /*eventData*/)
{
    m_PushTime = orbis::Time::RealtimeSinceStartup();
    // Nothing else clears this mark, so without this line HandleClick would accept a single tap in
    // the tile's whole life. A covered tile gets no pressed look below, yet its tap is still
    // handled.
    m_BeClicked = false;
    if (!IsCovered() && !IsGameEnded())
    {
        UpdateTileSortOrderAndSize(true);
    }
}

void Tile::OnPointerUp(const orbis::PointerEventData& /*eventData*/)
{
    // A press of 0.2 s is handled here; one of 0.5 s is left to OnPointerClick.
    if (orbis::Time::RealtimeSinceStartup() - m_PushTime < PUSH_INTERVAL)
    {
        HandleClick();
    }
    // Still set after a long press or when HandleClick turned the tap away. An accepted tap has
    // cleared it already, so a drawing order set during OnClicked is not overwritten.
    if (IsClickDown)
    {
        UpdateTileSortOrderAndSize(false);
    }
}

void Tile::OnPointerClick(const orbis::PointerEventData& /*eventData*/)
{
    HandleClick();
}

void Tile::HandleClick()
{
    if (m_BeClicked)
    {
        return;
    }
    // Set before the checks, so a refused tap uses up its press as well: a quick tap that arrives
    // through both OnPointerUp and OnPointerClick wobbles a covered tile once.
    m_BeClicked = true;
    if (!UIManager::IsUIClickable || IsGameEnded())
    {
        return;
    }
    if (IsCovered())
    {
        // Not free yet: it says so with a wobble.
        ShakeCovered();
        return;
    }
    // Normal size and order come back before the board is told, because a handler that moves the
    // tile with SetToHolder raises the order again.
    UpdateTileSortOrderAndSize(false);
    if (OnClicked)
    {
        OnClicked(*this);
    }
}

void Tile::ShakeCovered()
{
    if (m_IsShaking)
    {
        return;
    }
    m_IsShaking = true;
    orbis::Transform& root = GetTransform();
    orbis::Sequence shake = orbis::Sequence::Create();
    shake.SetTarget(*this);
    // The angles are goals, not turns added up: 8, -8, 4 and 0 degrees, 0.05 s each, 0.2 s in all.
    for (float degrees : {COVERED_SHAKE_DEGREES, -COVERED_SHAKE_DEGREES, COVERED_SHAKE_DEGREES / 2.0f, 0.0f})
    {
        shake.Append(orbis::Tween::LocalRotate(root, degrees, COVERED_SHAKE_STEP_SECONDS));
    }
    const orbis::Ref<Tile> self(this);
    // Clears the flag along with the angle; if it stayed set, later taps would no longer wobble
    // the tile. Running it twice changes nothing.
    auto straighten = [self] {
        if (Tile* tile = self.Get())
        {
            tile->GetTransform().SetLocalRotation(0.0f);
            tile->m_IsShaking = false;
        }
    };
    // Ends straight also when the tweens are stopped wholesale (a board reset).
    shake.OnComplete(straighten);
    shake.OnKill(straighten);
}

void Tile::SetToHolder(orbis::Transform& tileRootOnHolder)
{
    IsDissapear = false;
    if (auto* collider = Collider.Get())
    {
        // A tile in the holder takes no taps; GetUndoSeq switches the collider on again after the
        // flight back.
        collider->SetEnabled(false);
    }
    GetTransform().SetParent(&tileRootOnHolder, true);
    SetCovered(false);
    orbis::Tween::Scale(GetTransform(), 1.0f, HOLDER_SCALE_TIME);
    SetSortOrder(true);
}

orbis::Tween Tile::GetDissapearTween()
{
    // The flag, order and cover change at the call, before the tween runs, so other code can tell
    // at once that the tile is leaving. The InBack ease swells the tile slightly before it
    // shrinks; the object itself is not destroyed here.
    IsDissapear = true;
    SetSortOrder(true);
    SetCovered(false);
    return orbis::Tween::Scale(GetTransform(), 0.0f, Constants::TILE_DISSAPEAR_TIME)
        .SetEase(orbis::Ease::InBack);
}

orbis::Sequence Tile::GetUndoSeq(orbis::Transform& tileRootOnMatch)
{
    // The parent changes first because LocalPosOnMatch is relative to the board root. The place is
    // then recomputed without moving the tile, which leaves the distance for the tween to fly.
    GetTransform().SetParent(&tileRootOnMatch, true);
    UpdateLocalPosOnMatch(false);
    orbis::Sequence seq = orbis::Sequence::Create();
    seq.SetTarget(*this);
    seq.Insert(0.0f, orbis::Tween::LocalMove(GetTransform(), LocalPosOnMatch, UNDO_TIME));
    orbis::Ref<Tile> self(this);
    // Until the landing the tile takes no taps and keeps its raised order from the holder, so it
    // is drawn above the tiles it crosses. Its cover is not worked out here.
    seq.InsertCallback(UNDO_TIME,
                       [self]
                       {
                           if (Tile* tile = self.Get())
                           {
                               if (auto* collider = tile->Collider.Get())
                               {
                                   collider->SetEnabled(true);
                               }
                               tile->UpdateTileSortOrderAndSize(false);
                           }
                       });
    return seq;
}

// The place at the call is where the tile returns to, so it must be at rest: in the middle of
// another move it would settle wherever it happened to be. The new SpriteIndex must be dealt
// before the swap at 1.5 s.
orbis::Sequence Tile::GetShuffleSeq(float targetRadius)
{
    orbis::SpriteRenderer* mask = MainBoardMask.Get();
    if (mask != nullptr)
    {
        mask->SetColor(orbis::Color::White().WithAlpha(0.0f));
    }
    orbis::Transform& transform = GetTransform();
    const orbis::Vec3 start = transform.GetLocalPosition();
    // The circling state, shared by the updates of the clock tween.
    struct Circle
    {
        float Ax = 0.0f;
        float Ay = 0.0f;
        float R = 0.0f;
    };
    const float r0 = std::sqrt(start.x * start.x + start.y * start.y);
    // Shared, since the step function may be copied and all copies must advance the same angles.
    auto circle = std::make_shared<Circle>();
    // Both angles are measured from the upward axis, with x = R sin Ax and y = R cos Ay. From (3,
    // 4) both are about 36.9 degrees; from (3, -4) they are 36.9 and 143.1, as asin and acos cover
    // different half turns. The clamp keeps rounding from pushing a ratio past 1, which would give
    // NaN.
    circle->Ax = std::asin(r0 > 0.0f ? std::clamp(start.x / r0, -1.0f, 1.0f) : 0.0f);
    circle->Ay = std::acos(r0 > 0.0f ? std::clamp(start.y / r0, -1.0f, 1.0f) : 0.0f);
    circle->R = r0;
    constexpr float HALF = 0.5f;
    const float circleEnd = SHUFFLE_TIME - HALF;
    orbis::Ref<Tile> self(this);
    auto step = [self, circle, start, r0, targetRadius, circleEnd](float t)
    {
        Tile* tile = self.Get();
        if (tile == nullptr)
        {
            return;
        }
        orbis::Transform& tr = tile->GetTransform();
        orbis::Vec3 p = tr.GetLocalPosition();
        const float a = SHUFFLE_DEGREES_PER_TIME * t * std::numbers::pi_v<float> / 180.0f;
        auto lerp = [](float from, float to, float k) { return from + (to - from) * k; };
        if (t < HALF)
        {
            // Blends from the start place into the circle. Both angles are drawn towards their
            // mean, since only a common angle gives a true circle. The weight is t itself, except
            // at t = 0, where 1 makes the angles equal at once.
            const float k = t == 0.0f ? 1.0f : t;
            const float m = (circle->Ax + circle->Ay) / 2.0f;
            circle->Ax = lerp(circle->Ax, m + a, k);
            circle->Ay = lerp(circle->Ay, m + a, k);
            circle->R = lerp(r0, targetRadius, k);
            p.x = lerp(p.x, circle->R * std::sin(circle->Ax), k);
            p.y = lerp(p.y, circle->R * std::cos(circle->Ay), k);
        }
        else if (t <= circleEnd)
        {
            // The turn grows with the clock, 6 degrees an update at t = 1 and 12 at t = 2, so the
            // circling speeds up. The radius stays as the first stage left it.
            circle->Ax += 2.0f * a;
            circle->Ay += 2.0f * a;
            p.x = circle->R * std::sin(circle->Ax);
            p.y = circle->R * std::cos(circle->Ay);
        }
        else
        {
            // Each update closes the share k of the remaining way home, with k rising from 0
            // towards 0.5. At t = 3 the remainder wraps to 0 and becomes 1, which puts the last
            // update exactly on the start.
            float k = std::fmod(t - circleEnd, HALF);
            if (k == 0.0f)
            {
                k = 1.0f;
            }
            p.x = lerp(p.x, start.x, k);
            p.y = lerp(p.y, start.y, k);
        }
        p.z = start.z;
        tr.SetLocalPosition(p);
    };
    orbis::Sequence seq = orbis::Sequence::Create();
    seq.SetTarget(*this);
    // The linear ease makes the clock's value equal to the elapsed seconds, which the stages of
    // the step and the swap time count on.
    seq.Insert(0.0f, orbis::Tween::Value<float>(*this, 0.0f, SHUFFLE_TIME, SHUFFLE_TIME, step)
                         .SetEase(orbis::Ease::Linear));
    seq.InsertCallback(SHUFFLE_SWAP_TIME,
                       [self]
                       {
                           if (Tile* tile = self.Get())
                           {
                               tile->UpdateIconSpirte();
                           }
                       });
    if (mask != nullptr)
    {
        seq.Insert(SHUFFLE_TIME,
                   orbis::Tween::Fade(
                       *mask, [mask] { return mask->GetColor(); },
                       [mask](orbis::Color c) { mask->SetColor(c); }, 1.0f, SHUFFLE_SETTLE_TIME));
    }
    seq.Insert(SHUFFLE_TIME, orbis::Tween::LocalMove(transform, start, SHUFFLE_SETTLE_TIME));
    return seq;
}

} // namespace vorta
