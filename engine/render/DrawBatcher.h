// Gathers a pass's triangles into few geometry calls, moving a draw into an earlier call of its texture when that changes no pixel.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include <SDL.h>

namespace orbis
{

// Draws arrive in painting order. Each goes to the newest open batch of its texture, provided nothing in
// the batches after that one overlaps it; otherwise it opens a new batch. A draw that overlaps
// something drawn in between therefore stays after it, and one that overlaps nothing in between
// would have landed on the same pixels either way: the picture is the same as drawing every call in
// its original order. Overlap is judged by bounding boxes in target pixels grown by a pixel, which
// covers every pixel a triangle can touch.
// The look-back is bounded: at most MAX_OPEN_BATCHES batches stay open (the oldest is handed on when a
// new one is needed), a batch keeps the boxes of its first MAX_BOXES_PER_BATCH draws and only their
// union after that, and a draw tests at most MAX_BOX_TESTS boxes before it settles for a new batch.
// Batches are handed to the sink in drawing order.
class DrawBatcher final
{
public:
    static constexpr std::size_t MAX_OPEN_BATCHES = 16;
    static constexpr std::size_t MAX_BOXES_PER_BATCH = 64;
    static constexpr int MAX_BOX_TESTS = 256;
    // Pixels added on every side of a draw's bounding box before overlap tests.
    static constexpr float OVERLAP_MARGIN = 1.0f;

    // Receives one finished batch: its texture (nullptr: plain colour) and triangles.
    using Sink = std::function<void(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                                    const std::vector<int>& indices)>;

    explicit DrawBatcher(Sink sink);

    // Adds triangles (indices into vertices) drawn with texture.
    void Add(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);
    // Hands every open batch to the sink, oldest first.
    void Flush();
    // Batches waiting for Flush (diagnostics, tests).
    std::size_t OpenBatches() const { return m_OpenCount; }

private:
    // A bounding box in target pixels.
    struct Box
    {
        float X0, Y0, X1, Y1;
        bool Overlaps(const Box& other) const
        {
            return X0 < other.X1 && other.X0 < X1 && Y0 < other.Y1 && other.Y0 < Y1;
        }
        void Include(const Box& other);
    };
    struct Batch
    {
        SDL_Texture* Texture = nullptr;
        std::vector<SDL_Vertex> Vertices;
        std::vector<int> Indices;
        Box Bounds{};
        // Boxes of the first draws; past MAX_BOXES_PER_BATCH only Bounds stands for them.
        std::vector<Box> Boxes;
        bool Coarse = false;
    };

    static Box BoundsOf(const SDL_Vertex* vertices, int vertexCount);
    // The open batch the draw can join, or nullptr when it needs a new one.
    Batch* FindBatch(SDL_Texture* texture, const Box& box);
    // True when the draw may not move before this batch; counts the box tests against the budget.
    static bool Blocks(const Batch& batch, const Box& box, int& testsLeft);
    Batch& OpenBatch(SDL_Texture* texture);
    void Submit(Batch& batch);

    Sink m_Sink;
    // m_Batches[0 .. m_OpenCount) are open, oldest first; the rest keep their storage for reuse.
    std::vector<Batch> m_Batches;
    std::size_t m_OpenCount = 0;
};

} // namespace orbis
