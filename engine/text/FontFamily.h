// A fallback chain of font faces: each code point is drawn by the first face that has a glyph for it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/FontFace.h"

namespace orbis
{

// One face of a font file in a chain.
struct FontSource
{
    std::string Path;
    // Face inside a collection (.ttc).
    int FaceIndex = 0;
    // Size of the only bitmap strike of a bitmap font (the colour emoji font: 109); 0 for outline fonts.
    int NativeBitmapSize = 0;
    // The Debian package that ships the file, named in the log line when it is missing.
    std::string Package;
};

// Which font draws each code point. SDL2_ttf does no fallback of its own, so layout asks
// SourceFor(code point) and draws with that face. Code points no face has are drawn by the first face
// (its missing-glyph box). Faces whose files are missing are logged once and skipped.
// The default chain is Noto Sans (Latin, Greek, Cyrillic), Noto Sans CJK SC (Chinese, Japanese kana,
// Korean) and Noto Color Emoji, from Debian's fonts-noto-core, fonts-noto-cjk and fonts-noto-color-emoji.
// Punctuation both scripts share (curly quotes, the ellipsis, the dash) has a Latin and a CJK design; in CJK
// text (SetCjkPunctuation) it is drawn by the first face that also draws Chinese. Main thread only.
class FontFamily final
{
public:
    static constexpr const char* NOTO_SANS_REGULAR = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
    static constexpr const char* NOTO_SANS_BOLD = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
    static constexpr const char* NOTO_CJK_REGULAR = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    static constexpr const char* NOTO_CJK_BOLD = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
    static constexpr const char* NOTO_COLOR_EMOJI = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    // Face of the simplified-Chinese design in the Noto CJK collections.
    static constexpr int NOTO_CJK_SC_FACE = 2;
    static constexpr int NOTO_EMOJI_STRIKE = 109;

    FontFamily(std::string name, std::vector<FontSource> chain);

    // The shared default chains (regular and bold).
    static std::shared_ptr<FontFamily> Default();
    static std::shared_ptr<FontFamily> DefaultBold();
    // A chain that starts with the given face and falls back to the default CJK and emoji faces.
    static std::shared_ptr<FontFamily> WithDefaultFallbacks(std::string name, FontSource primary, bool bold = false);

    const std::string& Name() const { return m_Name; }
    const std::vector<FontSource>& Sources() const { return m_Sources; }
    // Index of the first usable source with a glyph for the code point; the first usable source when
    // none has it; -1 when no source is usable at all. With CJK punctuation on, a shared punctuation mark
    // comes from the first face that draws Chinese as well, when there is one.
    int SourceFor(char32_t codePoint);
    // Whether the text on screen is CJK text (the game's language), for every family.
    static void SetCjkPunctuation(bool cjk) { s_CjkPunctuation = cjk; }
    static bool CjkPunctuation() { return s_CjkPunctuation; }
    // The punctuation marks with a Latin and a CJK design: ‘ ’ “ ” … — ·
    static bool IsSharedPunctuation(char32_t codePoint);
    // The face of a source at a size in pixels per em (opened on first use); nullptr when its file
    // is missing or broken.
    Font* FontAt(int sourceIndex, int pixelSize);
    // The first usable source (-1: none).
    int PrimarySource();
    // Faces open now: at most one per source, whatever the number of sizes in use (a CJK face costs
    // megabytes).
    int OpenFaceCount() const;

private:
    bool IsUsable(int sourceIndex);
    // The first usable source with glyphs for both code points; -1 when none.
    int FirstSourceWith(char32_t first, char32_t second);

    static inline bool s_CjkPunctuation = false;

    std::string m_Name;
    std::vector<FontSource> m_Sources;
    // Per source: 0 unknown, 1 usable, -1 missing or broken.
    std::vector<int> m_Usable;
    // Per source: its open face, shared by all its sizes.
    std::vector<std::shared_ptr<FontFace>> m_Faces;
    std::map<std::pair<int, int>, std::unique_ptr<Font>> m_Fonts;
    std::unordered_map<char32_t, int> m_SourceOf;
    // Shared punctuation in CJK text: the source drawing it (-1: no face draws Chinese and it).
    std::unordered_map<char32_t, int> m_CjkSourceOf;
};

} // namespace orbis
