// The batcher on its own: which draws move into an earlier batch of their texture, which keep their place
// behind what they overlap, and the bounds of its look-back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/render/DrawBatcher.h"

namespace orbis
{
namespace
{

// Stand-ins for SDL textures: the batcher only compares the pointers.
char g_TextureTags[DrawBatcher::MAX_OPEN_BATCHES + 4];
SDL_Texture* FakeTexture(int index)
{
    return index < 0 ? nullptr : reinterpret_cast<SDL_Texture*>(&g_TextureTags[index]);
}

// One draw: a rectangle of target pixels in a texture (-1: plain colour).
struct Draw
{
    int Texture;
    float X, Y, W, H;
};

// The batches as the sink got them: per batch, the numbers of the draws in it, in order.
using Batches = std::vector<std::vector<int>>;

// Feeds draws to a batcher, numbering each through its vertex colour, and reads the batches back.
class Recorder
{
public:
    Recorder()
        : m_Batcher([this](SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
              std::vector<int> draws;
              for (std::size_t i = 0; i < vertices.size(); i += 4)
              {
                  draws.push_back(vertices[i].color.r + 256 * vertices[i].color.g);
              }
              Got.push_back(draws);
              Textures.push_back(texture);
              Indices += static_cast<int>(indices.size());
          })
    {
    }

    void Add(const Draw& d)
    {
        const auto r = static_cast<Uint8>(m_Next % 256);
        const auto g = static_cast<Uint8>(m_Next / 256);
        ++m_Next;
        const SDL_Color tag{r, g, 0, 255};
        const SDL_Vertex quad[4] = {{{d.X, d.Y}, tag, {0, 0}},
                                    {{d.X + d.W, d.Y}, tag, {1, 0}},
                                    {{d.X + d.W, d.Y + d.H}, tag, {1, 1}},
                                    {{d.X, d.Y + d.H}, tag, {0, 1}}};
        static constexpr int QUAD[6] = {0, 1, 2, 0, 2, 3};
        m_Batcher.Add(FakeTexture(d.Texture), quad, 4, QUAD, 6);
    }
    void Flush() { m_Batcher.Flush(); }

    Batches Got;
    std::vector<SDL_Texture*> Textures;
    int Indices = 0;

private:
    DrawBatcher m_Batcher;
    int m_Next = 0;
};

struct BatcherCase
{
    std::string Label;
    std::vector<Draw> Draws;
    Batches Expected;
};

// ctest lists the case by its name.
inline void PrintTo(const BatcherCase& c, std::ostream* os)
{
    *os << c.Label;
}

class BatcherMoves : public ::testing::TestWithParam<BatcherCase>
{
};

TEST_P(BatcherMoves, DrawsJoinAnEarlierBatchOnlyOverWhatTheyDoNotTouch)
{
    Recorder recorder;
    for (const Draw& d : GetParam().Draws)
    {
        recorder.Add(d);
    }
    recorder.Flush();
    EXPECT_EQ(recorder.Got, GetParam().Expected);
    EXPECT_EQ(recorder.Indices, static_cast<int>(GetParam().Draws.size()) * 6) << "every triangle arrives once";
}

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Sequences, BatcherMoves,
    ::testing::Values(
        // A button is a picture with its label on it; two buttons side by side.
        BatcherCase{"ImageAndLabelPairsSideBySide",
                    {{0, 0, 0, 40, 20}, {1, 5, 5, 30, 10}, {0, 60, 0, 40, 20}, {1, 65, 5, 30, 10}},
                    {{0, 2}, {1, 3}}},
        BatcherCase{"ADrawOverWhatCameBetweenKeepsItsPlace",
                    {{0, 0, 0, 20, 20}, {1, 10, 10, 20, 20}, {0, 20, 20, 20, 20}},
                    {{0}, {1}, {2}}},
        BatcherCase{"AGapUnderAPixelCountsAsTouching",
                    {{0, 0, 0, 10, 10}, {1, 10.5f, 0, 10, 10}, {0, 21, 0, 10, 10}},
                    {{0}, {1}, {2}}},
        BatcherCase{"AGapOfTwoPixelsIsApart",
                    {{0, 0, 0, 10, 10}, {1, 12, 0, 10, 10}, {0, 24, 0, 10, 10}},
                    {{0, 2}, {1}}},
        BatcherCase{"ADrawMovesBackPastSeveralBatches",
                    {{0, 0, 0, 10, 10}, {1, 20, 0, 10, 10}, {2, 40, 0, 10, 10}, {0, 0, 30, 10, 10}},
                    {{0, 3}, {1}, {2}}},
        BatcherCase{"ADrawJoinsTheNewestBatchOfItsTexture",
                    {{0, 0, 0, 10, 10}, {1, 0, 0, 10, 10}, {0, 0, 0, 10, 10}, {0, 30, 0, 10, 10}},
                    {{0}, {1}, {2, 3}}},
        BatcherCase{"ABatchFurtherBackStillStopsTheMove",
                    {{0, 0, 0, 10, 10}, {1, 30, 0, 10, 10}, {2, 60, 0, 10, 10}, {0, 30, 0, 10, 10}},
                    {{0}, {1}, {2}, {3}}},
        BatcherCase{"PlainColourBatchesLikeATexture",
                    {{-1, 0, 0, 10, 10}, {0, 20, 0, 10, 10}, {-1, 40, 0, 10, 10}},
                    {{0, 2}, {1}}},
        // The batch in between spans the middle, but none of its own draws is there.
        BatcherCase{"EachDrawOfABatchInBetweenIsTested",
                    {{0, 50, 50, 10, 10}, {1, 0, 0, 10, 10}, {1, 100, 100, 10, 10}, {0, 50, 30, 10, 10}},
                    {{0, 3}, {1, 2}}},
        BatcherCase{"CornersThatAreNotNumbersTouchEverything",
                    {{0, 0, 0, 10, 10}, {1, NaN, 0, 10, 10}, {0, 500, 500, 10, 10}},
                    {{0}, {1}, {2}}}),
    [](const ::testing::TestParamInfo<BatcherCase>& info) { return info.param.Label; });

TEST(BatcherBounds, TheOldestBatchGoesOutWhenTooManyAreOpenAndNothingJoinsItLater)
{
    Recorder recorder;
    const int open = static_cast<int>(DrawBatcher::MAX_OPEN_BATCHES);
    // A row of squares, each of its own texture, none touching.
    for (int t = 0; t <= open; ++t)
    {
        recorder.Add({t, t * 20.0f, 0, 10, 10});
    }
    ASSERT_EQ(recorder.Got.size(), 1u) << "one batch too many: the oldest went out";
    EXPECT_EQ(recorder.Textures.front(), FakeTexture(0));
    // The first texture again, touching nothing: its batch is gone, so it starts a new one.
    recorder.Add({0, 0, 100, 10, 10});
    recorder.Flush();
    EXPECT_EQ(recorder.Got.size(), static_cast<std::size_t>(open + 2));
    EXPECT_EQ(recorder.Got.back(), std::vector<int>{open + 1});
}

TEST(BatcherBounds, AHoleAmongManyDrawsOfABatchIsJudgedByTheirUnion)
{
    // A ring of squares of texture 1 around an empty middle, then texture 0 in the middle. With a few
    // squares the middle is found free; past the batch's count of kept boxes only their union counts.
    for (const int ring : {8, static_cast<int>(DrawBatcher::MAX_BOXES_PER_BATCH) + 8})
    {
        Recorder recorder;
        recorder.Add({0, 1000, 1000, 10, 10});
        for (int i = 0; i < ring; ++i)
        {
            const float angle = static_cast<float>(i) * 6.2831853f / static_cast<float>(ring);
            recorder.Add({1, 200 + 150 * std::cos(angle), 200 + 150 * std::sin(angle), 4, 4});
        }
        recorder.Add({0, 200, 200, 10, 10});
        recorder.Flush();
        const bool few = ring < static_cast<int>(DrawBatcher::MAX_BOXES_PER_BATCH);
        EXPECT_EQ(recorder.Got.size(), few ? 2u : 3u) << ring << " squares in the ring";
    }
}

// Random scenes of overlapping rectangles in four textures: whatever the batches, two draws that touch
// reach the screen in the order they were drawn, so the picture is the same.
TEST(BatcherOrder, DrawsThatTouchKeepTheirOrderInRandomScenes)
{
    constexpr int SCENES = 50;
    constexpr int DRAWS = 300;
    constexpr int TEXTURES = 4;
    std::mt19937 random(20261225);
    std::uniform_real_distribution<float> position(0.0f, 700.0f);
    std::uniform_real_distribution<float> size(2.0f, 80.0f);
    std::uniform_int_distribution<int> texture(-1, TEXTURES - 2);
    int calls = 0;
    for (int scene = 0; scene < SCENES; ++scene)
    {
        Recorder recorder;
        std::vector<Draw> draws;
        for (int i = 0; i < DRAWS; ++i)
        {
            draws.push_back({texture(random), position(random), position(random), size(random), size(random)});
            recorder.Add(draws.back());
        }
        recorder.Flush();
        std::map<int, int> placeOf;
        int place = 0;
        for (const auto& batch : recorder.Got)
        {
            for (const int d : batch)
            {
                placeOf[d] = place++;
            }
        }
        ASSERT_EQ(place, DRAWS);
        for (int a = 0; a < DRAWS; ++a)
        {
            for (int b = a + 1; b < DRAWS; ++b)
            {
                const Draw& p = draws[static_cast<std::size_t>(a)];
                const Draw& q = draws[static_cast<std::size_t>(b)];
                const bool touch = p.X <= q.X + q.W && q.X <= p.X + p.W && p.Y <= q.Y + q.H && q.Y <= p.Y + p.H;
                if (touch)
                {
                    ASSERT_LT(placeOf[a], placeOf[b]) << "scene " << scene << ": draw " << b << " went under draw " << a;
                }
            }
        }
        calls += static_cast<int>(recorder.Got.size());
    }
    // Not a budget, a sign of life: moving draws back saves calls even in a scene this crowded.
    EXPECT_LT(calls, SCENES * DRAWS * 3 / 4);
}

} // namespace
} // namespace orbis
