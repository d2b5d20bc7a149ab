// A picture the renderer can draw: decoded pixels on the CPU side, uploaded to the GPU on first use.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Image.h"

struct SDL_Texture;
struct SDL_Renderer;

namespace orbis
{

// A texture is made from a file, from encoded bytes (a PNG inside a bundle), from pixels, or as a
// render target. Creating one only decodes (safe on a worker thread); the GPU copy is made on the main
// thread the first time the renderer draws it. When the renderer goes away (a test that builds a new
// window), file and pixel textures upload themselves again on their next use; render targets come back
// empty.
// Release textures on the main thread (their GPU copy is destroyed with them).
// Decoded files keep no CPU copy once uploaded (they decode again if needed); textures made from
// pixels keep them, so they can be updated in place (the glyph atlas).
class Texture final
{
public:
    enum class FilterMode
    {
        Linear,
        Nearest,
    };

    // Decodes a picture file (PNG, SVG...). nullptr with a log line on failure.
    static std::shared_ptr<Texture> LoadFile(const std::string& path);
    // Decodes encoded bytes, which it keeps to decode again after a renderer change. name is for logs.
    // AlreadyBled says the picture's transparent border was already bled when it was built (an atlas page),
    // so decoding skips that pass.
    enum class Edges
    {
        Bleed,
        AlreadyBled,
    };
    static std::shared_ptr<Texture> LoadMemory(std::vector<std::uint8_t> encoded, std::string name, Edges edges = Edges::Bleed);
    // A texture of the given pixels (kept; see UpdatePixels).
    static std::shared_ptr<Texture> FromImage(Image image, std::string name);
    // An empty render target of the given size in pixels (cameras draw into it; UI can show it).
    static std::shared_ptr<Texture> CreateRenderTarget(int width, int height, std::string name);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    const std::string& Name() const { return m_Name; }
    bool IsRenderTarget() const { return m_Kind == Kind::Target; }
    // True when the texture holds premultiplied colour and is drawn with a premultiplied blend: render
    // targets, once uploaded to a renderer that supports it (straight-alpha drawing into a transparent
    // target leaves premultiplied pixels behind; drawing them straight again would darken soft edges).
    bool IsPremultiplied() const { return m_Premultiplied; }

    FilterMode GetFilter() const { return m_Filter; }
    void SetFilter(FilterMode filter);

    // Replaces the pixels of a region (only textures made with FromImage). The GPU copy of that region
    // is refreshed on the next draw.
    void UpdatePixels(int x, int y, const Image& pixels);
    // The CPU pixels, decoding the source again when they were dropped after the upload; nothing for
    // render targets or on a decode failure.
    std::optional<Image> ReadPixels() const;
    // A new texture with the same picture in grey (luminance); nullptr when the pixels cannot be read.
    std::shared_ptr<Texture> MakeGreyscaleCopy() const;

    // For the renderer: this texture on the given SDL renderer, uploading it first if needed.
    // Main thread only. nullptr when it cannot be created (logged once).
    SDL_Texture* Acquire(SDL_Renderer* renderer);
    // For the renderer: drops every GPU copy made on this renderer (called right before it is destroyed).
    static void ReleaseAll(SDL_Renderer* renderer);
    // Number of textures that hold a GPU copy (diagnostics, tests).
    static int UploadedCount();

private:
    enum class Kind
    {
        File,
        Encoded,
        Pixels,
        Target,
    };

    Texture(Kind kind, std::string name, int width, int height);
    void DropGpu();
    bool Upload(SDL_Renderer* renderer);
    std::optional<Image> Decode() const;

    Kind m_Kind;
    std::string m_Name;
    int m_Width = 0;
    int m_Height = 0;
    FilterMode m_Filter = FilterMode::Linear;
    std::string m_Path;
    std::vector<std::uint8_t> m_Encoded;
    // Pixels waiting for upload (File, Encoded) or the kept pixels (Pixels).
    std::optional<Image> m_Pixels;
    SDL_Texture* m_Sdl = nullptr;
    SDL_Renderer* m_Owner = nullptr;
    // Region of m_Pixels changed since the last upload (x0, y0, x1, y1); empty when x1 <= x0.
    int m_DirtyX0 = 0, m_DirtyY0 = 0, m_DirtyX1 = 0, m_DirtyY1 = 0;
    bool m_FailureLogged = false;
    bool m_Premultiplied = false;
    Edges m_Edges = Edges::Bleed;
};

} // namespace orbis
