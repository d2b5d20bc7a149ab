// The UI's part in the frame: canvases fitted and laid out before drawing, and drawn in the render passes.
#pragma once

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/render/DrawQueue.h"
#include "engine/ui/GraphicRaycaster.h"

namespace orbis
{

// Add it to the engine with the render and input modules (it registers itself as the render module's
// draw source and as the input module's first raycaster). Once per frame, before the first canvas is drawn, every root canvas is fitted to its screen
// or camera and every canvas is laid out (LayoutRebuilder). Overlay canvases join the overlay pass;
// camera canvases join their camera's pass and sort with its sprites by sorting layer, order and
// depth; world-space canvases join the pass of every camera that sees their layer. Canvases that
// override sorting below another canvas are items of their own.
class UiModule final : public EngineModule, public DrawSource
{
public:
    UiModule();
    ~UiModule() override;

    // The UI module alive now, or nullptr.
    static UiModule* Instance();

    // Fits the root canvases and lays out every canvas now.
    static void UpdateCanvases();

    // Without a render module (logic tests) the canvases are still laid out every frame here.
    void Render() override { UpdateOncePerFrame(); }
    void Shutdown() override;
    void CollectCameraItems(const Camera& camera, DrawQueue& queue) override;
    void CollectOverlayItems(DrawQueue& queue) override;
    // True when an enabled RawImage shows the texture.
    bool ShowsTexture(const Texture& texture) override;

private:
    // Runs UpdateCanvases once per frame.
    void UpdateOncePerFrame();

    GraphicRaycaster m_Raycaster;
    std::int64_t m_UpdatedFrame = -2;
    bool m_Registered = false;
};

} // namespace orbis
