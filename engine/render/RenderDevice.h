// The SDL renderer behind every draw: render targets, clipping, batched triangles and frame read-back.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/core/Color.h"
#include "engine/render/DrawBatcher.h"
#include "engine/render/Image.h"

namespace orbis
{

class Texture;

// Owns an SDL_Renderer. Triangles are gathered into batches by texture (DrawBatcher) and handed to
// SDL_RenderGeometry one batch per call: a draw joins an earlier batch of its texture only when nothing
// drawn since overlaps it, so batching never changes what ends up on top. The blend mode goes with the
// texture (straight alpha, or premultiplied for render targets; plain colour blends straight), so the
// texture stands for both. The clip does not split batches: triangles reaching outside it are cut to it
// here, with their texture coordinates and colours interpolated, which covers the same pixels a scissor
// rectangle would. Target changes, clears, copies and read-backs hand over what was gathered first.
// Positions are in pixels of the current target, origin top-left, y down. Main thread only.
class RenderDevice final
{
public:
    // Takes ownership of an SDL renderer.
    explicit RenderDevice(SDL_Renderer* renderer);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // A renderer for the window: SDL's OpenGL renderer unless preferSoftware, falling back to the
    // software renderer with a log line. nullptr (logged) when no renderer can be made.
    static std::unique_ptr<RenderDevice> CreateForWindow(SDL_Window* window, bool preferSoftware, bool vsync);

    SDL_Renderer* GetSdlRenderer() const { return m_Renderer; }
    // SDL's name of the driver ("opengl", "software", ...).
    const std::string& DriverName() const { return m_DriverName; }
    bool IsSoftware() const { return m_DriverName == "software"; }

    // Draws into a render target texture from now on (nullptr: the window). False (logged) on failure.
    bool SetTarget(Texture* target);
    Texture* GetTarget() const { return m_Target; }
    // Size in pixels of the current target.
    int TargetWidth() const;
    int TargetHeight() const;
    // Size in pixels of the window's drawable area.
    void GetOutputSize(int& width, int& height) const;

    // Fills the whole current target (ignores the clip).
    void Clear(Color color);
    // Limits the triangles drawn from now on to a rectangle of target pixels; nothing = no limit.
    void SetClip(std::optional<SDL_Rect> clip);
    std::optional<SDL_Rect> GetClip() const { return m_Clip; }
    // Queues triangles; texture nullptr draws plain colour.
    void DrawTriangles(Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);
    // Hands the queued triangles to SDL.
    void Flush();
    // Reads the whole current target into an RGBA picture (rows from the top). False (logged) on failure.
    bool ReadPixels(Image& out);
    // Copies a texture over the whole current target without blending.
    void CopyWhole(Texture& texture);
    // Copies a texture into a rectangle of target pixels (from the top left) without blending.
    void CopyInto(Texture& texture, const SDL_Rect& into);
    // Shows the window's contents.
    void Present();

    // SDL_RenderGeometry calls since the last Present (benchmarks, diagnostics).
    int DrawCallsThisFrame() const { return m_DrawCalls; }

    // One SDL_RenderGeometry call as it was made.
    struct RecordedBatch
    {
        SDL_Texture* Texture = nullptr;
        std::vector<SDL_Vertex> Vertices;
        std::vector<int> Indices;
    };
    // Keeps a copy of every call from now on, or stops and forgets them (benchmarks replay a frame's
    // geometry outside the engine).
    void SetRecording(bool record);
    const std::vector<RecordedBatch>& Recorded() const { return m_Recorded; }

private:
    // Copies a texture without blending over the whole target (into nullptr) or a rectangle of it.
    void Copy(Texture& texture, const SDL_Rect* into);
    bool AllInsideClip(const SDL_Vertex* vertices, int vertexCount) const;
    // Cuts the triangles to the clip into m_ClippedVertices / m_ClippedIndices.
    void CutToClip(const SDL_Vertex* vertices, const int* indices, int indexCount);
    // Makes one SDL_RenderGeometry call of a finished batch.
    void Submit(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);

    SDL_Renderer* m_Renderer;
    std::string m_DriverName;
    Texture* m_Target = nullptr;
    std::optional<SDL_Rect> m_Clip;
    DrawBatcher m_Batcher;
    std::vector<SDL_Vertex> m_ClippedVertices;
    std::vector<int> m_ClippedIndices;
    int m_DrawCalls = 0;
    bool m_Recording = false;
    std::vector<RecordedBatch> m_Recorded;
};

} // namespace orbis
