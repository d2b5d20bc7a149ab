/*
 * Groups triangles by texture so that many small draws reach the sink in fewer calls. Add boxes
 * the draw, FindBatch looks back for a batch it may join, and OpenBatch starts a new one when
 * there is none. Submit passes a batch on when OpenBatch needs its slot or when Flush empties the
 * list, so a pass has to end with Flush for its last batches to appear.
 */
#include "engine/render/DrawBatcher.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace orbis
{

void DrawBatcher::Box::Include(const Box& other)
{
    X0 = std::min(X0, other.X0);
    Y0 = std::min(Y0, other.Y0);
    X1 = std::max(X1, other.X1);
    Y1 = std::max(Y1, other.Y1);
}

DrawBatcher::DrawBatcher(Sink sink) : m_Sink(std::move(sink)) { m_Batches.reserve(MAX_OPEN_BATCHES); }

DrawBatcher::Box DrawBatcher::BoundsOf(const SDL_Vertex* vertices, int vertexCount)
{
    constexpr float INF = std::numeric_limits<float>::infinity();
    Box box{INF, INF, -INF, -INF};
    for (int i = 0; i < vertexCount; ++i)
    {
        const SDL_FPoint& p = vertices[i].position;
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
        {
            // Where such a triangle lands is anyone's guess: it overlaps everything.
            return Box{-INF, -INF, INF, INF};
        }
        box.X0 = std::min(box.X0, p.x);
        box.Y0 = std::min(box.Y0, p.y);
        box.X1 = std::max(box.X1, p.x);
        box.Y1 = std::max(box.Y1, p.y);
    }
    return box;
}

bool DrawBatcher::Blocks(const Batch& batch, const Box& box, int& testsLeft)
{
    if (!batch.Bounds.Overlaps(box))
    {
        return false;
    }
    if (batch.Coarse)
    {
        return true;
    }
    for (const Box& drawn : batch.Boxes)
    {
        // Running out of tests counts as a hit, which costs an extra batch but keeps the painting
        // order. The budget is shared by the whole look-back: four full batches of 64 boxes use up
        // all 256.
        if (--testsLeft < 0 || drawn.Overlaps(box))
        {
            return true;
        }
    }
    return false;
}

DrawBatcher::Batch* DrawBatcher::FindBatch(SDL_Texture* texture, const Box& box)
{
    int testsLeft = MAX_BOX_TESTS;
    for (std::size_t i = m_OpenCount; i-- > 0;)
    {
        Batch& batch = m_Batches[i];
        // The texture is compared before any overlap, because a draw appended to its own texture's
        // batch is painted after what it covers there.
        if (batch.Texture == texture)
        {
            return &batch;
        }
        if (Blocks(batch, box, testsLeft))
        {
            return nullptr;
        }
    }
    return nullptr;
}

DrawBatcher::Batch& DrawBatcher::OpenBatch(SDL_Texture* texture)
{
    if (m_OpenCount == MAX_OPEN_BATCHES)
    {
        // Nothing can join the oldest batch any more: it goes out, and its storage comes back as the newest.
        Submit(m_Batches.front());
        // With A, B, C open this gives B, C, A, and the decrement leaves A as the first closed
        // slot, which is taken again below.
        std::rotate(m_Batches.begin(), m_Batches.begin() + 1, m_Batches.begin() + static_cast<std::ptrdiff_t>(m_OpenCount));
        --m_OpenCount;
    }
    if (m_OpenCount == m_Batches.size())
    {
        // Batches keep their storage when reused, so after the first frames nothing is allocated here.
        m_Batches.emplace_back();
        m_Batches.back().Boxes.reserve(MAX_BOXES_PER_BATCH);
    }
    Batch& batch = m_Batches[m_OpenCount++];
    batch.Texture = texture;
    batch.Vertices.clear();
    batch.Indices.clear();
    batch.Boxes.clear();
    batch.Coarse = false;
    return batch;
}

void DrawBatcher::Add(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount)
{
    if (vertexCount <= 0 || indexCount <= 0)
    {
        return;
    }
    const Box box = BoundsOf(vertices, vertexCount);
    // Only the query box is grown; batches store the plain one, so the margin counts once. Boxes
    // 10..20 and 20..30 do not overlap as they are, but 19..31 meets 10..20.
    const Box grown{box.X0 - OVERLAP_MARGIN, box.Y0 - OVERLAP_MARGIN, box.X1 + OVERLAP_MARGIN, box.Y1 + OVERLAP_MARGIN};
    Batch* found = FindBatch(texture, grown);
    Batch& batch = found != nullptr ? *found : OpenBatch(texture);

    const int base = static_cast<int>(batch.Vertices.size());
    batch.Vertices.insert(batch.Vertices.end(), vertices, vertices + vertexCount);
    for (int i = 0; i < indexCount; ++i)
    {
        batch.Indices.push_back(base + indices[i]);
    }
    // Each draw brings at least one vertex, so base is 0 only for a fresh batch, whose Bounds mean
    // nothing yet.
    if (base == 0)
    {
        batch.Bounds = box;
    }
    else
    {
        batch.Bounds.Include(box);
    }
    if (batch.Boxes.size() < MAX_BOXES_PER_BATCH)
    {
        batch.Boxes.push_back(box);
    }
    else
    {
        batch.Coarse = true;
    }
}

void DrawBatcher::Submit(Batch& batch)
{
    if (!batch.Indices.empty())
    {
        m_Sink(batch.Texture, batch.Vertices, batch.Indices);
    }
    // The sink gets references to these vectors and they are emptied as soon as it returns, so it
    // has to use or copy them during the call.
    batch.Vertices.clear();
    batch.Indices.clear();
}

void DrawBatcher::Flush()
{
    for (std::size_t i = 0; i < m_OpenCount; ++i)
    {
        Submit(m_Batches[i]);
    }
    m_OpenCount = 0;
}

} // namespace orbis
