// A level file as the solver, the level generator and the autoplay bot read it (no scene objects).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorta::solver
{

// One tile of a level file: grid cell, layer and picture code.
struct SolverLevelCell
{
    int X = 0;
    int Y = 0;
    int Z = 0;
    // 101 and above: fixed picture Ele - 100; 100: invalid; 99 and below: a picture group.
    int Ele = 0;

    bool operator==(const SolverLevelCell& other) const = default;
};

// One picture of a group with its count (exact dealing) or weight (random triples).
struct SolverLevelEleItem
{
    int ID = 0;
    int Ratio = 0;

    bool operator==(const SolverLevelEleItem& other) const = default;
};

// One entry of a picture group; several entries with the same GroupID form one group.
struct SolverLevelEle
{
    int GroupID = 0;
    std::vector<SolverLevelEleItem> Items;

    bool operator==(const SolverLevelEle& other) const = default;
};

// The members of a level file. Absent members read as 0 or as an empty array.
struct SolverLevel
{
    // Picture codes at and above this value name a fixed picture (code - FIXED_PICTURE_BASE).
    static constexpr int FIXED_PICTURE_BASE = 100;
    // How group pictures are dealt: exact counts after a shuffle.
    static constexpr int CONFIG_EXACT_COUNTS = 1;
    // How group pictures are dealt: weighted random triples.
    static constexpr int CONFIG_RANDOM_TRIPLES = 2;

    int ConfigType = 0;
    int LevelID = 0;
    int Width = 0;
    int Height = 0;
    int Depth = 0;
    int BackCardType = 0;
    int BackCardPos = 0;
    std::vector<SolverLevelCell> Cells;
    std::vector<SolverLevelEle> Eles;

    // Parses a level text. Line feeds, carriage returns and tabs are removed first, as the game does.
    // Malformed text or a member of the wrong type gives none, with the reason in error (when given)
    // and in the log.
    static std::optional<SolverLevel> Parse(std::string_view text, std::string* error = nullptr);
    // Reads and parses a level file; none (with a log line) when it is missing or malformed.
    static std::optional<SolverLevel> LoadFile(const std::string& path, std::string* error = nullptr);

    // Readable multi-line JSON: one member per line, one cell per line.
    std::string ToJsonText() const;
    // True when the cell lies in the back-card area (the rule the board uses to stagger it).
    bool IsBackCardRow(int cellY) const;
    // True when some group entry is dealt at play time (the level has group cells).
    bool HasGroups() const;

    bool operator==(const SolverLevel& other) const = default;
};

} // namespace vorta::solver
