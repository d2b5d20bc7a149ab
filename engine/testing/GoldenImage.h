// Compares a rendered picture with a stored golden image, with a tolerance, and writes a diff on failure.
#pragma once

#include <string>

#include "engine/render/Image.h"

namespace orbis::testing
{

// How different two pictures may be and still match.
struct GoldenTolerance
{
    // A pixel differs when any channel (R, G, B or A) differs by more than this (0..255).
    int ChannelThreshold = 16;
    // The pictures match while at most this fraction of pixels differ (0..1).
    double MaxDifferingFraction = 0.002;
};

// The outcome of a comparison.
struct GoldenResult
{
    bool Passed = false;
    // True when the golden file was (re)written instead of compared.
    bool Updated = false;
    double DifferingFraction = 0.0;
    int DifferingPixels = 0;
    // What happened, for a test's failure message.
    std::string Message;
    // Where the diff picture went (empty when none was written).
    std::string DiffPath;
};

// Golden images are PNG files kept in the repository (tests/golden). With the environment variable
// VORTA_UPDATE_GOLDEN=1 (what "./dev golden" sets) Compare rewrites the golden file from the actual
// picture and passes. On a mismatch it writes "<name>.actual.png" and "<name>.diff.png" (differing
// pixels red over a faded copy of the golden) into diffFolder.
class GoldenImage final
{
public:
    static constexpr const char* UPDATE_VARIABLE = "VORTA_UPDATE_GOLDEN";

    static GoldenResult Compare(const Image& actual, const std::string& goldenPath, const GoldenTolerance& tolerance,
                                const std::string& diffFolder);
    // True when VORTA_UPDATE_GOLDEN is set to 1.
    static bool UpdateRequested();
    // Counts the pixels of a and b (same size) that differ beyond the threshold; fills diff when given.
    static int CountDifferences(const Image& a, const Image& b, int channelThreshold, Image* diff);
};

} // namespace orbis::testing
