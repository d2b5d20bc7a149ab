// One open face of a font file, shared by every size it is used at (SDL2_ttf switches the size).
#pragma once

#include <memory>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace orbis
{

// Opening a face once and changing its size is much lighter than a face per size (a CJK face costs
// megabytes each). Fonts call Use(size) before every SDL2_ttf call. Main thread only.
class FontFace final
{
public:
    // Opens face faceIndex of the file; nullptr (logged) on failure.
    static std::shared_ptr<FontFace> Open(const std::string& path, int faceIndex, int pixelSize);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& Path() const { return m_Path; }
    // The face set to a size in pixels per em; returns the SDL2_ttf font.
    TTF_Font* Use(int pixelSize);

private:
    FontFace() = default;

    TTF_Font* m_Font = nullptr;
    std::string m_Path;
    int m_Size = 0;
};

} // namespace orbis
