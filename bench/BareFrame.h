// A frame's recorded triangles drawn again by a bare SDL loop: one SDL_RenderGeometry call, no engine.
#pragma once

#include <cstddef>
#include <vector>

#include <SDL.h>

#include "engine/render/RenderDevice.h"

namespace bench
{

// The frame's triangles as one batch, drawn from the texture most of them use.
struct BareFrame
{
    SDL_Texture* Texture = nullptr;
    std::vector<SDL_Vertex> Vertices;
    std::vector<int> Indices;
};

inline BareFrame Flatten(const std::vector<orbis::RenderDevice::RecordedBatch>& batches)
{
    BareFrame bare;
    std::size_t most = 0;
    for (const auto& batch : batches)
    {
        const int base = static_cast<int>(bare.Vertices.size());
        bare.Vertices.insert(bare.Vertices.end(), batch.Vertices.begin(), batch.Vertices.end());
        for (int index : batch.Indices)
        {
            bare.Indices.push_back(base + index);
        }
        if (batch.Texture != nullptr && batch.Vertices.size() > most)
        {
            most = batch.Vertices.size();
            bare.Texture = batch.Texture;
        }
    }
    return bare;
}

// The bare loop's frame into the window: clear, the one call, present. The caller waits for it.
inline void DrawBare(SDL_Renderer* renderer, const BareFrame& bare)
{
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderGeometry(renderer, bare.Texture, bare.Vertices.data(), static_cast<int>(bare.Vertices.size()),
                       bare.Indices.data(), static_cast<int>(bare.Indices.size()));
    SDL_RenderPresent(renderer);
}

} // namespace bench
