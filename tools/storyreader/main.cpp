// storyreader: prints the story as a script, chapter by chapter, in playing order.
//   storyreader [--lang EN|CN] [--chapter N] [--assets DIR]
// Without --chapter every chapter is printed. DIR defaults to the source tree's Assets folder.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tools/storyreader/StoryReader.h"

int main(int argc, char** argv)
{
    std::string language = "EN";
    std::string assets = ORBIS_DEFAULT_ASSETS;
    int chapter = 0;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--lang" && hasValue)
        {
            language = argv[++i];
        }
        else if (arg == "--chapter" && hasValue)
        {
            chapter = std::atoi(argv[++i]);
        }
        else if (arg == "--assets" && hasValue)
        {
            assets = argv[++i];
        }
        else
        {
            std::fprintf(stderr, "usage: storyreader [--lang EN|CN] [--chapter N] [--assets DIR]\n");
            return 2;
        }
    }
    if (language != "EN" && language != "CN")
    {
        std::fprintf(stderr, "storyreader: the language is EN or CN, not '%s'\n", language.c_str());
        return 2;
    }
    vorta::tools::StoryReader reader;
    std::string error;
    if (!reader.Load(assets, language, error))
    {
        std::fprintf(stderr, "storyreader: %s\n", error.c_str());
        return 1;
    }
    if (chapter != 0)
    {
        if (!reader.PrintChapter(chapter, std::cout))
        {
            std::fprintf(stderr, "storyreader: no chapter %d\n", chapter);
            return 1;
        }
        return 0;
    }
    for (int id : reader.ChapterIDs())
    {
        reader.PrintChapter(id, std::cout);
    }
    return 0;
}
