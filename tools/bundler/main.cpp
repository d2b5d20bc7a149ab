// bundler: builds asset bundle files from their source folders.
//   bundler <source folder> <bundle file>
//   bundler --packed <source folder> <bundle file>
//   bundler --atlas <page bundle file> <source folder> <bundle file> [<source folder> <bundle file> ...]
// SVG art is rasterised to PNG; --packed puts the bundle's pictures onto atlas pages inside it, and
// --atlas packs the pictures of several bundles onto shared pages in a page bundle beside them. See
// engine/assets/BundleBuilder.h for what goes into a bundle.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/BundleBuilder.h"

namespace
{
int Usage()
{
    std::fprintf(stderr, "usage: bundler [--packed] <source folder> <bundle file>\n"
                         "       bundler --atlas <page bundle file> <source folder> <bundle file> [...]\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    orbis::BundleBuildResult result;
    std::string what;
    if (args.size() == 2)
    {
        result = orbis::BundleBuilder::Build(args[0], args[1]);
        what = args[1];
    }
    else if (args.size() == 3 && args[0] == "--packed")
    {
        result = orbis::BundleBuilder::BuildPacked(args[1], args[2]);
        what = args[2];
    }
    else if (args.size() >= 4 && args.size() % 2 == 0 && args[0] == "--atlas")
    {
        std::vector<orbis::BundleSource> bundles;
        for (std::size_t i = 2; i + 1 < args.size(); i += 2)
        {
            bundles.push_back({args[i], args[i + 1]});
        }
        result = orbis::BundleBuilder::BuildAtlas(bundles, args[1]);
        what = args[1] + " and " + std::to_string(bundles.size()) + " bundle(s)";
    }
    else
    {
        return Usage();
    }
    if (!result.Ok)
    {
        std::fprintf(stderr, "bundler: %s\n", result.Error.c_str());
        return 1;
    }
    std::printf("bundler: %s (%zu entries)\n", what.c_str(), result.Entries.size());
    return 0;
}
