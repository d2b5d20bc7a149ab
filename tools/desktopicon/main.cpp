// desktopicon: the game's desktop icon, drawn from its own logo. The logo's tiles are set on a rounded
// square in the colours of the story screen's sky, written as a scalable SVG and rasterised to PNGs, in
// the layout of an icon theme folder:
//   desktopicon <logo svg> <icon name> <theme folder> <size>...
// writes <theme folder>/scalable/apps/<icon name>.svg and <theme folder>/<n>x<n>/apps/<icon name>.png.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/BundleBuilder.h"
#include "engine/platform/FileSystem.h"

namespace
{
// The icon's own canvas, and the share of it the logo's tiles may fill.
constexpr double ICON_SIDE = 256.0;
constexpr double LOGO_SHARE = 0.9;
constexpr double CORNER_RADIUS = 52.0;

// The box of the logo's viewBox ("x y width height").
struct ViewBox
{
    double X = 0.0;
    double Y = 0.0;
    double Width = 0.0;
    double Height = 0.0;
};

std::optional<double> Number(std::string_view text, std::size_t& at)
{
    while (at < text.size() && (text[at] == ' ' || text[at] == ','))
    {
        ++at;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (error != std::errc())
    {
        return std::nullopt;
    }
    at = static_cast<std::size_t>(end - text.data());
    return value;
}

// The logo's view box and the drawing inside its svg element; none when the file is not such a document.
std::optional<std::pair<ViewBox, std::string>> ReadLogo(const std::string& svg, std::string& error)
{
    const std::size_t open = svg.find("<svg");
    const std::size_t openEnd = open == std::string::npos ? open : svg.find('>', open);
    const std::size_t close = svg.rfind("</svg>");
    if (openEnd == std::string::npos || close == std::string::npos || close < openEnd)
    {
        error = "it holds no <svg> element";
        return std::nullopt;
    }
    const std::string head = svg.substr(open, openEnd - open);
    const std::string key = "viewBox=\"";
    const std::size_t box = head.find(key);
    if (box == std::string::npos)
    {
        error = "its <svg> element has no viewBox";
        return std::nullopt;
    }
    std::size_t at = box + key.size();
    const auto x = Number(head, at);
    const auto y = Number(head, at);
    const auto width = Number(head, at);
    const auto height = Number(head, at);
    if (!x || !y || !width || !height || *width <= 0.0 || *height <= 0.0)
    {
        error = "its viewBox is not four numbers with a positive size";
        return std::nullopt;
    }
    return std::make_pair(ViewBox{*x, *y, *width, *height}, svg.substr(openEnd + 1, close - openEnd - 1));
}

std::string Format(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}

// The icon: the sky's gradient on a rounded square, the logo scaled to fit and centred on it.
std::string IconSvg(const ViewBox& box, const std::string& drawing)
{
    const double scale = ICON_SIDE * LOGO_SHARE / std::max(box.Width, box.Height);
    const double left = (ICON_SIDE - box.Width * scale) / 2.0 - box.X * scale;
    const double top = (ICON_SIDE - box.Height * scale) / 2.0 - box.Y * scale;
    const std::string side = Format(ICON_SIDE);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + side + "\" height=\"" + side +
           "\" viewBox=\"0 0 " + side + " " + side + "\">\n"
           "  <defs>\n"
           "    <linearGradient id=\"icon_sky\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\">\n"
           "      <stop offset=\"0%\" stop-color=\"#4A58A8\"/>\n"
           "      <stop offset=\"55%\" stop-color=\"#34407F\"/>\n"
           "      <stop offset=\"100%\" stop-color=\"#1B2048\"/>\n"
           "    </linearGradient>\n"
           "  </defs>\n"
           "  <rect x=\"0\" y=\"0\" width=\"" + side + "\" height=\"" + side + "\" rx=\"" + Format(CORNER_RADIUS) +
           "\" ry=\"" + Format(CORNER_RADIUS) + "\" fill=\"url(#icon_sky)\"/>\n"
           "  <g transform=\"translate(" + Format(left) + " " + Format(top) + ") scale(" + Format(scale) + ")\">" +
           drawing + "</g>\n"
           "</svg>\n";
}

bool Write(const std::string& path, std::string_view bytes)
{
    if (!orbis::FileSystem::CreateDirectories(orbis::FileSystem::ParentFolder(path)) ||
        !orbis::FileSystem::WriteFileAtomic(path, bytes))
    {
        std::fprintf(stderr, "desktopicon: could not write '%s'\n", path.c_str());
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 5)
    {
        std::fprintf(stderr, "usage: desktopicon <logo svg> <icon name> <theme folder> <size>...\n");
        return 2;
    }
    const std::string logoPath = argv[1];
    const std::string name = argv[2];
    const std::string theme = argv[3];
    std::vector<int> sizes;
    for (int i = 4; i < argc; ++i)
    {
        const std::string_view text = argv[i];
        int size = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
        if (error != std::errc() || end != text.data() + text.size() || size <= 0)
        {
            std::fprintf(stderr, "desktopicon: '%s' is not an icon size in pixels\n", argv[i]);
            return 2;
        }
        sizes.push_back(size);
    }
    const auto logo = orbis::FileSystem::ReadFile(logoPath);
    std::string error;
    const auto parts = logo ? ReadLogo(*logo, error) : std::nullopt;
    if (!parts)
    {
        std::fprintf(stderr, "desktopicon: cannot use the logo '%s': %s\n", logoPath.c_str(),
                     logo ? error.c_str() : "it cannot be read");
        return 1;
    }
    const std::string icon = IconSvg(parts->first, parts->second);
    if (!Write(theme + "/scalable/apps/" + name + ".svg", icon))
    {
        return 1;
    }
    for (int size : sizes)
    {
        std::string png;
        if (!orbis::BundleBuilder::RasteriseSvg(icon, size, size, png, error))
        {
            std::fprintf(stderr, "desktopicon: the %dx%d icon cannot be drawn: %s\n", size, size, error.c_str());
            return 1;
        }
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        if (!Write(theme + "/" + folder + "/apps/" + name + ".png", png))
        {
            return 1;
        }
    }
    std::printf("desktopicon: %s at %zu sizes and scalable\n", name.c_str(), sizes.size());
    return 0;
}
