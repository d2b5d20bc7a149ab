// Cost of one tween step with a board's worth of tweens: 5000 moves and 300 fall sequences.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace
{
// Every heap allocation of the program, so a step can be checked to allocate nothing.
std::atomic<long long> g_Allocations{0};
} // namespace

// Kept out of line, like the deletes below: inlined into callers, the compiler pairs malloc and free
// with new and delete and warns about a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
    {
        return p;
    }
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* p) noexcept
{
    std::free(p);
}

[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace
{

constexpr int MOVE_TWEENS = 5000;
constexpr int FALL_SEQUENCES = 300;
constexpr float FRAME = 1.0f / 60.0f;
constexpr float LONG_SECONDS = 3600.0f;

// A tile's colour, tweened through the generic accessor like a sprite's.
class Tint final : public orbis::Component
{
public:
    orbis::Color Value = orbis::Color::White();
};

// An engine with a board of tiles: every tile under one board transform, as the match scene has.
class Board
{
public:
    Board()
    {
        orbis::Time::SetClock(std::make_unique<orbis::VirtualClock>(1.0 / 60.0));
        m_Engine = std::make_unique<orbis::Engine>(orbis::EngineConfig{});
        orbis::TweenManager::Instance().SetCapacity(10000, 10000);
        m_Root = &orbis::SceneObject::Create("TileRootOnMatch").GetTransform();
        m_Root->SetLocalScale(0.8f);
    }
    ~Board()
    {
        m_Engine.reset();
        orbis::Time::SetClock(nullptr);
    }

    orbis::Transform& AddTile(int i)
    {
        orbis::SceneObject& tile = orbis::SceneObject::Create("Tile", m_Root);
        tile.GetTransform().SetLocalPosition(
            {static_cast<float>(i % 20) * 0.5f, static_cast<float>(i / 20) * 0.5f, 0});
        return tile.GetTransform();
    }

private:
    std::unique_ptr<orbis::Engine> m_Engine;
    orbis::Transform* m_Root = nullptr;
};

void AddMoves(Board& board, int count)
{
    for (int i = 0; i < count; ++i)
    {
        orbis::Transform& t = board.AddTile(i);
        const orbis::Vec3 to = t.GetPosition() + orbis::Vec3{0.0f, -3.0f, 0.0f};
        // Long enough that the same tweens stay active for every measured frame.
        orbis::Tween::Move(t, to, LONG_SECONDS).SetEase(orbis::Ease::OutBack, 0.3f);
    }
}

void AddFallSequences(Board& board, int count)
{
    for (int i = 0; i < count; ++i)
    {
        orbis::Transform& t = board.AddTile(i);
        Tint& tint = t.GetSceneObject().AddComponent<Tint>();
        orbis::Sequence seq = orbis::Sequence::Create();
        seq.Append(orbis::Tween::LocalMove(t, t.GetLocalPosition() + orbis::Vec3{0, 5, 0}, LONG_SECONDS)
                       .SetEase(orbis::Ease::OutBack, 0.3f)
                       .From())
            .Join(orbis::Tween::Fade(
                tint, [&tint] { return tint.Value; }, [&tint](orbis::Color c) { tint.Value = c; }, 1.0f,
                LONG_SECONDS))
            .InsertCallback(LONG_SECONDS, [&tint] { tint.Value.a = 0.0f; });
    }
}

// One frame's step; arguments: standalone moves, fall sequences.
void BM_StepBoard(benchmark::State& state)
{
    Board board;
    AddMoves(board, static_cast<int>(state.range(0)));
    AddFallSequences(board, static_cast<int>(state.range(1)));
    orbis::TweenManager& manager = orbis::TweenManager::Instance();
    manager.Update(FRAME, FRAME); // first step: start values are read
    const long long before = g_Allocations.load();
    long long frames = 0;
    for (auto _ : state)
    {
        manager.Update(FRAME, FRAME);
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(g_Allocations.load() - before) / static_cast<double>(frames);
    state.counters["tweens"] = manager.TotalActive();
}
BENCHMARK(BM_StepBoard)
    ->Args({MOVE_TWEENS, FALL_SEQUENCES})
    ->Args({0, FALL_SEQUENCES})
    ->Unit(benchmark::kMicrosecond);

// Building the board's fall: one sequence holding one sub-sequence per tile, then finishing it.
void BM_BuildAndCompleteFall(benchmark::State& state)
{
    Board board;
    std::vector<orbis::Transform*> tiles;
    for (int i = 0; i < FALL_SEQUENCES; ++i)
    {
        tiles.push_back(&board.AddTile(i));
    }
    for (auto _ : state)
    {
        orbis::Sequence fall = orbis::Sequence::Create();
        for (int i = 0; i < FALL_SEQUENCES; ++i)
        {
            orbis::Transform& t = *tiles[static_cast<std::size_t>(i)];
            orbis::Sequence one = orbis::Sequence::Create();
            one.Append(
                   orbis::Tween::LocalMove(t, t.GetLocalPosition(), 0.4f).SetEase(orbis::Ease::OutBack, 0.3f))
                .Insert(0.4f, orbis::Tween::Scale(t, 1.0f, 0.5f));
            fall.Insert(static_cast<float>(i % 20) * 0.02f + static_cast<float>(i / 20) * 0.04f, one);
        }
        fall.Complete();
        benchmark::DoNotOptimize(fall.IsActive());
    }
}
BENCHMARK(BM_BuildAndCompleteFall)->Unit(benchmark::kMicrosecond);

} // namespace
