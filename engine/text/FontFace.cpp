/*
 * Owns one SDL2_ttf handle and moves it between sizes on request. m_Size mirrors the handle's
 * current size, so asking for the same size again costs only a comparison, while a change affects
 * everyone holding the handle.
 */
#include "engine/text/FontFace.h"

#include <SDL_ttf.h>

#include "engine/log/Log.h"

namespace orbis
{

std::shared_ptr<FontFace> FontFace::Open(const std::string& path, int faceIndex, int pixelSize)
{
    if (TTF_WasInit() == 0 && TTF_Init() != 0)
    {
        Log::Error(std::string("Font: SDL2_ttf could not start: ") + TTF_GetError());
        return nullptr;
    }
    TTF_Font* ttf = TTF_OpenFontIndex(path.c_str(), pixelSize, faceIndex);
    if (ttf == nullptr)
    {
        Log::Error("Font: cannot open '" + path + "' (face " + std::to_string(faceIndex) + "): " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontKerning(ttf, 1);
    TTF_SetFontHinting(ttf, TTF_HINTING_LIGHT);
    auto face = std::shared_ptr<FontFace>(new FontFace());
    face->m_Font = ttf;
    face->m_Path = path;
    face->m_Size = pixelSize;
    return face;
}

FontFace::~FontFace()
{
    // A font can be closed only while SDL2_ttf is running; a face destroyed after TTF_Quit skips
    // the call.
    if (m_Font != nullptr && TTF_WasInit() > 0)
    {
        TTF_CloseFont(m_Font);
    }
}

TTF_Font* FontFace::Use(int pixelSize)
{
    if (pixelSize != m_Size)
    {
        if (TTF_SetFontSize(m_Font, pixelSize) == 0)
        {
            // Recorded only on success, so a refused size is tried again next time.
            m_Size = pixelSize;
        }
        else
        {
            Log::Error("Font: cannot size '" + m_Path + "' to " + std::to_string(pixelSize) + " px: " + TTF_GetError());
        }
    }
    return m_Font;
}

} // namespace orbis
