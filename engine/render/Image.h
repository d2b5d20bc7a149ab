// CPU-side RGBA pixels: decoded pictures, read-back frames and golden images.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"

struct SDL_Surface;

namespace orbis
{

// One pixel of an Image, 8 bits per channel, straight alpha.
struct Rgba8
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
};

// A picture in memory: Width x Height pixels, rows from the top, 4 bytes per pixel in R, G, B, A order.
// Decoding (PNG, SVG) may run on any thread; nothing here touches the renderer.
class Image final
{
public:
    Image() = default;
    // A picture of the given size filled with one colour.
    Image(int width, int height, Rgba8 fill = {});

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    bool Empty() const { return m_Width <= 0 || m_Height <= 0; }
    // Bytes per row (always Width * 4).
    int Pitch() const { return m_Width * 4; }
    std::uint8_t* Data() { return m_Pixels.data(); }
    const std::uint8_t* Data() const { return m_Pixels.data(); }

    Rgba8 At(int x, int y) const;
    void Set(int x, int y, Rgba8 pixel);
    // Copies src into this picture with its top-left corner at (x, y); parts outside are cut off.
    void Blit(const Image& src, int x, int y);

    // Decodes a PNG, SVG or any other format SDL2_image reads. Logs and returns nothing on failure.
    static std::optional<Image> LoadFile(const std::string& path);
    // Decodes encoded file bytes (a PNG from a bundle); name is used in log lines.
    static std::optional<Image> LoadMemory(const void* bytes, std::size_t size, const std::string& name);
    // Converts any SDL surface (copies the pixels).
    static Image FromSurface(SDL_Surface* surface);
    // Writes a PNG file; false (logged) when the file cannot be written.
    bool SavePng(const std::string& path) const;

    // Gives fully transparent pixels next to visible ones the colour of their visible neighbours, so
    // filtering a scaled or rotated sprite does not pull dark fringes in from its transparent border.
    void BleedTransparentEdges();
    // A copy scaled down (or up) to the given size with area averaging (box filter).
    Image Resized(int width, int height) const;
    // Replaces every pixel by its luminance, alpha kept (greyed-out pictures).
    void ToGreyscale();

private:
    int m_Width = 0;
    int m_Height = 0;
    std::vector<std::uint8_t> m_Pixels;
};

} // namespace orbis
