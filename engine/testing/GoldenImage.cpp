/*
 * Checks a rendered picture against a stored PNG and reports the outcome as a GoldenResult.
 * Compare first settles the cases that need no pixel comparison: an empty picture, a requested
 * rewrite, a golden that is missing or unreadable, and a difference in size. After that
 * CountDifferences counts the pixels beyond the threshold and paints the diff in the same pass,
 * and the share of such pixels decides. A result starts out as failed, so the early failure
 * returns need little more than a message.
 */
#include "engine/testing/GoldenImage.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/log/Log.h"

namespace orbis::testing
{

bool GoldenImage::UpdateRequested()
{
    const char* value = std::getenv(UPDATE_VARIABLE);
    // The null test comes first, because a std::string must not be made from a null pointer. The
    // text has to be exactly 1; "true" or "01" does not count.
    return value != nullptr && std::string(value) == "1";
}

int GoldenImage::CountDifferences(const Image& a, const Image& b, int channelThreshold, Image* diff)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
    {
        // The whole pixel count of a stands for a complete mismatch, and diff is left untouched.
        return a.Width() * a.Height();
    }
    if (diff != nullptr)
    {
        *diff = Image(a.Width(), a.Height());
    }
    int count = 0;
    for (int y = 0; y < a.Height(); ++y)
    {
        for (int x = 0; x < a.Width(); ++x)
        {
            const Rgba8 p = a.At(x, y);
            const Rgba8 q = b.At(x, y);
            // The 8-bit channels are promoted to int before the subtraction, so a negative
            // difference does not wrap around. With a threshold of 16, 100 against 116 still
            // matches and 100 against 117 differs.
            const bool differs = std::abs(p.r - q.r) > channelThreshold || std::abs(p.g - q.g) > channelThreshold ||
                                 std::abs(p.b - q.b) > channelThreshold || std::abs(p.a - q.a) > channelThreshold;
            if (differs)
            {
                ++count;
            }
            if (diff != nullptr)
            {
                if (differs)
                {
                    diff->Set(x, y, {255, 0, 0, 255});
                }
                else
                {
                    // The golden, faded towards white, as context.
                    const int lum = (q.r * 299 + q.g * 587 + q.b * 114) / 1000;
                    // The weights add up to 1000, so lum lies between 0 and 255 and a quarter of
                    // it between 0 and 63. The grey therefore stays within 192 to 255, which fits
                    // the byte and lets the red pixels stand out.
                    const auto faded = static_cast<std::uint8_t>(192 + lum / 4);
                    diff->Set(x, y, {faded, faded, faded, 255});
                }
            }
        }
    }
    return count;
}

GoldenResult GoldenImage::Compare(const Image& actual, const std::string& goldenPath, const GoldenTolerance& tolerance,
                                  const std::string& diffFolder)
{
    GoldenResult result;
    namespace fs = std::filesystem;
    if (actual.Empty())
    {
        result.Message = "the actual picture is empty";
        return result;
    }
    // Tested before the golden's existence, so that a first golden can be made where there is none
    // yet.
    if (UpdateRequested())
    {
        std::error_code error;
        // The error code keeps this call from throwing; a folder that could not be made shows up
        // as a failed SavePng.
        fs::create_directories(fs::path(goldenPath).parent_path(), error);
        if (!actual.SavePng(goldenPath))
        {
            result.Message = "could not write the golden image '" + goldenPath + "'";
            return result;
        }
        Log::Info("GoldenImage: rewrote '" + goldenPath + "'");
        result.Passed = true;
        result.Updated = true;
        result.Message = "golden image rewritten";
        return result;
    }
    if (!fs::exists(goldenPath))
    {
        result.Message = "no golden image '" + goldenPath + "'; make it with ./dev golden (VORTA_UPDATE_GOLDEN=1)";
        return result;
    }
    std::optional<Image> golden = Image::LoadFile(goldenPath);
    if (!golden)
    {
        result.Message = "the golden image '" + goldenPath + "' cannot be read";
        return result;
    }
    // The file name without folder and extension: tests/golden/menu.png gives menu.actual.png and
    // menu.diff.png. Goldens with the same name in different folders therefore need different diff
    // folders.
    const std::string stem = fs::path(goldenPath).stem().string();
    // A lambda, so that the picture is written when a comparison fails and a match leaves no files
    // behind.
    auto writeActual = [&]() {
        std::error_code error;
        fs::create_directories(diffFolder, error);
        const std::string actualPath = (fs::path(diffFolder) / (stem + ".actual.png")).string();
        actual.SavePng(actualPath);
        return actualPath;
    };
    if (golden->Width() != actual.Width() || golden->Height() != actual.Height())
    {
        std::ostringstream text;
        text << "size differs: golden " << golden->Width() << " x " << golden->Height() << ", actual " << actual.Width()
             << " x " << actual.Height() << " (actual written to " << writeActual() << ")";
        result.Message = text.str();
        // Set by hand as a complete mismatch; DifferingPixels stays 0, since no pixels were
        // compared.
        result.DifferingFraction = 1.0;
        return result;
    }
    Image diff;
    result.DifferingPixels = CountDifferences(actual, *golden, tolerance.ChannelThreshold, &diff);
    // The size is multiplied as double, so it cannot overflow an int. With the default limit of
    // 0.002, a 100 x 100 picture passes with 20 differing pixels and fails with 21.
    result.DifferingFraction =
        static_cast<double>(result.DifferingPixels) / (static_cast<double>(actual.Width()) * actual.Height());
    result.Passed = result.DifferingFraction <= tolerance.MaxDifferingFraction;
    std::ostringstream text;
    text << result.DifferingPixels << " pixels (" << result.DifferingFraction * 100.0 << "%) differ by more than "
         << tolerance.ChannelThreshold << "; allowed " << tolerance.MaxDifferingFraction * 100.0 << "%";
    if (!result.Passed)
    {
        // Goes before the diff is saved, because writeActual is what creates diffFolder.
        const std::string actualPath = writeActual();
        result.DiffPath = (fs::path(diffFolder) / (stem + ".diff.png")).string();
        diff.SavePng(result.DiffPath);
        text << "; actual: " << actualPath << ", diff: " << result.DiffPath;
    }
    result.Message = text.str();
    return result;
}

} // namespace orbis::testing
