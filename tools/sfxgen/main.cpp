// sfxgen: synthesises the game's sound effects and music loops into WAV files.
//   sfxgen <output folder> [file name ...]
// Without names every clip is written. The build runs it into StreamingAssets/Audio.

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "tools/sfxgen/SoundBank.h"

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: sfxgen <output folder> [file name ...]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (code)
    {
        std::fprintf(stderr, "sfxgen: cannot create %s: %s\n", folder.c_str(), code.message().c_str());
        return 1;
    }
    std::set<std::string> wanted;
    for (int i = 2; i < argc; ++i)
    {
        wanted.insert(argv[i]);
    }
    int written = 0;
    for (const auto& design : vorta::sfxgen::SoundBank::All())
    {
        if (!wanted.empty() && !wanted.contains(design.FileName))
        {
            continue;
        }
        const vorta::sfxgen::AudioBuffer clip = design.Make();
        std::string error;
        if (!clip.WriteWav((folder / design.FileName).string(), error))
        {
            std::fprintf(stderr, "sfxgen: %s\n", error.c_str());
            return 1;
        }
        ++written;
    }
    std::printf("sfxgen: wrote %d clips to %s\n", written, folder.c_str());
    return 0;
}
