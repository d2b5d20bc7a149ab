/*
 * Picks the font source for each code point from an ordered chain, opening files only when they
 * are first needed. SourceFor walks the chain, lets IsUsable test a source once, probes it through
 * FontAt and remembers the answer for that code point. FontAt keeps one Font per source and size,
 * all sizes of a source resting on one shared FontFace. Both record failures in m_Usable, and a
 * source that has turned -1 stays out of use for the life of the family.
 */
#include "engine/text/FontFamily.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "engine/log/Log.h"

namespace orbis
{

namespace
{
// Size the presence of glyphs is checked at (it does not depend on the size).
constexpr int PROBE_SIZE = 16;
// A common Chinese character ("one"): a face that has it is a CJK face.
constexpr char32_t CJK_PROBE = U'\u4E00';
// Marks that Latin and CJK faces both have, each in its own design (width and placement differ).
constexpr char32_t SHARED_PUNCTUATION[] = {U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2026', U'\u2014', U'\u00B7'};

// The order here is the search order: emoji come last, so a symbol that both fonts contain is
// drawn from the CJK face. Bold changes only the CJK file.
std::vector<FontSource> Fallbacks(bool bold)
{
    return {
        FontSource{bold ? FontFamily::NOTO_CJK_BOLD : FontFamily::NOTO_CJK_REGULAR, FontFamily::NOTO_CJK_SC_FACE, 0,
                   "fonts-noto-cjk"},
        FontSource{FontFamily::NOTO_COLOR_EMOJI, 0, FontFamily::NOTO_EMOJI_STRIKE, "fonts-noto-color-emoji"},
    };
}
} // namespace

// The per-source vectors get the length of the chain here and are not resized later, so an index
// checked against m_Sources is valid in all of them. m_Sources must stay declared before the other
// two, because their sizes are read from it after chain has been moved away.
FontFamily::FontFamily(std::string name, std::vector<FontSource> chain)
    : m_Name(std::move(name)), m_Sources(std::move(chain)), m_Usable(m_Sources.size(), 0), m_Faces(m_Sources.size())
{
}

std::shared_ptr<FontFamily> FontFamily::Default()
{
    // Built on the first call and kept for the rest of the run, so all texts using the default
    // share its open faces and its cached lookups.
    static std::shared_ptr<FontFamily> family = WithDefaultFallbacks(
        "Noto Sans", FontSource{NOTO_SANS_REGULAR, 0, 0, "fonts-noto-core"}, false);
    return family;
}

std::shared_ptr<FontFamily> FontFamily::DefaultBold()
{
    static std::shared_ptr<FontFamily> family = WithDefaultFallbacks(
        "Noto Sans Bold", FontSource{NOTO_SANS_BOLD, 0, 0, "fonts-noto-core"}, true);
    return family;
}

std::shared_ptr<FontFamily> FontFamily::WithDefaultFallbacks(std::string name, FontSource primary, bool bold)
{
    std::vector<FontSource> chain{std::move(primary)};
    for (auto& source : Fallbacks(bold))
    {
        chain.push_back(std::move(source));
    }
    return std::make_shared<FontFamily>(std::move(name), std::move(chain));
}

bool FontFamily::IsUsable(int sourceIndex)
{
    if (sourceIndex < 0 || sourceIndex >= static_cast<int>(m_Sources.size()))
    {
        return false;
    }
    // A reference, because FontAt reads and writes the same element during the first test below.
    int& state = m_Usable[static_cast<std::size_t>(sourceIndex)];
    if (state == 0)
    {
        const FontSource& source = m_Sources[static_cast<std::size_t>(sourceIndex)];
        std::error_code error;
        if (!std::filesystem::exists(source.Path, error))
        {
            Log::Error("Text: font file '" + source.Path + "' of '" + m_Name + "' is missing" +
                       (source.Package.empty() ? std::string() : " (Debian package " + source.Package + ")") +
                       "; its characters fall back to the next font or draw as boxes");
            state = -1;
        }
        else
        {
            // FontAt turns away only negative states, so a source still at 0 can be opened here. A
            // bitmap source is tried at its strike, 109 for the emoji font, instead of 16.
            state = FontAt(sourceIndex, source.NativeBitmapSize > 0 ? source.NativeBitmapSize : PROBE_SIZE) != nullptr ? 1
                                                                                                                     : -1;
        }
    }
    return state == 1;
}

Font* FontFamily::FontAt(int sourceIndex, int pixelSize)
{
    // The -1 that SourceFor returns when nothing is usable ends here as nullptr, so callers can
    // pass it on unchecked. The state is tested before the cache, so a failed source gives nothing
    // even at a size made earlier.
    if (sourceIndex < 0 || sourceIndex >= static_cast<int>(m_Sources.size()) ||
        m_Usable[static_cast<std::size_t>(sourceIndex)] < 0)
    {
        return nullptr;
    }
    const auto key = std::make_pair(sourceIndex, pixelSize);
    if (auto it = m_Fonts.find(key); it != m_Fonts.end())
    {
        return it->second.get();
    }
    const FontSource& source = m_Sources[static_cast<std::size_t>(sourceIndex)];
    std::shared_ptr<FontFace>& face = m_Faces[static_cast<std::size_t>(sourceIndex)];
    if (!face)
    {
        face = FontFace::Open(source.Path, source.FaceIndex,
                              source.NativeBitmapSize > 0 ? source.NativeBitmapSize : pixelSize);
    }
    // When opening failed, face is null and Create returns nullptr, which marks the source as
    // broken for every size.
    std::unique_ptr<Font> font = Font::Create(face, pixelSize, source.NativeBitmapSize);
    if (!font)
    {
        m_Usable[static_cast<std::size_t>(sourceIndex)] = -1;
        return nullptr;
    }
    Font* raw = font.get();
    // The map owns the font. Moving the unique_ptr does not move the Font itself, so the raw
    // pointer stays valid as long as the family lives.
    m_Fonts.emplace(key, std::move(font));
    return raw;
}

int FontFamily::PrimarySource()
{
    for (int i = 0; i < static_cast<int>(m_Sources.size()); ++i)
    {
        if (IsUsable(i))
        {
            return i;
        }
    }
    return -1;
}

int FontFamily::OpenFaceCount() const
{
    int count = 0;
    for (const auto& face : m_Faces)
    {
        count += face ? 1 : 0;
    }
    return count;
}

bool FontFamily::IsSharedPunctuation(char32_t codePoint)
{
    return std::find(std::begin(SHARED_PUNCTUATION), std::end(SHARED_PUNCTUATION), codePoint) !=
           std::end(SHARED_PUNCTUATION);
}

int FontFamily::FirstSourceWith(char32_t first, char32_t second)
{
    for (int i = 0; i < static_cast<int>(m_Sources.size()); ++i)
    {
        if (!IsUsable(i))
        {
            continue;
        }
        const FontSource& source = m_Sources[static_cast<std::size_t>(i)];
        Font* probe = FontAt(i, source.NativeBitmapSize > 0 ? source.NativeBitmapSize : PROBE_SIZE);
        if (probe != nullptr && probe->HasGlyph(first) && probe->HasGlyph(second))
        {
            return i;
        }
    }
    return -1;
}

int FontFamily::SourceFor(char32_t codePoint)
{
    if (s_CjkPunctuation && IsSharedPunctuation(codePoint))
    {
        // CJK answers have their own table, so switching the setting needs no clearing of either
        // cache. With the default chain, U+2019 normally comes from source 0, but here from source
        // 1, the first with both the probe character and the mark.
        auto it = m_CjkSourceOf.find(codePoint);
        if (it == m_CjkSourceOf.end())
        {
            // A result of -1 is stored too, so the chain is searched only once per mark; such a
            // mark then takes the ordinary path below.
            it = m_CjkSourceOf.emplace(codePoint, FirstSourceWith(CJK_PROBE, codePoint)).first;
        }
        if (it->second >= 0)
        {
            return it->second;
        }
    }
    if (auto it = m_SourceOf.find(codePoint); it != m_SourceOf.end())
    {
        return it->second;
    }
    int found = -1;
    for (int i = 0; i < static_cast<int>(m_Sources.size()); ++i)
    {
        if (!IsUsable(i))
        {
            continue;
        }
        const FontSource& source = m_Sources[static_cast<std::size_t>(i)];
        Font* probe = FontAt(i, source.NativeBitmapSize > 0 ? source.NativeBitmapSize : PROBE_SIZE);
        if (probe != nullptr && probe->HasGlyph(codePoint))
        {
            found = i;
            break;
        }
    }
    if (found < 0)
    {
        // Without a glyph anywhere, the primary source is cached as the answer, or -1 when no
        // source is usable.
        found = PrimarySource();
    }
    m_SourceOf.emplace(codePoint, found);
    return found;
}

} // namespace orbis
