// The ordered list of sorting layers: renderers on a later layer draw over those on an earlier one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orbis
{

// Sorting layers by name. "Default" always exists; the game registers its own names at start. A layer
// has a stable id (what components keep) and a rank (its place in the drawing order, which SetOrder may
// change). Unknown names are logged once and draw on "Default". Main thread only.
class SortingLayers final
{
public:
    static constexpr const char* DEFAULT = "Default";
    static constexpr int DEFAULT_ID = 0;

    // Adds a layer drawn over every existing one; an existing name keeps its place. Returns its id.
    static int Add(std::string_view name);
    // Sets the whole drawing order (back to front). Names not yet known are added; known layers left out
    // of the list keep their relative order and go after the listed ones.
    static void SetOrder(const std::vector<std::string>& backToFront);
    // Id of a layer, or -1 when the name is unknown.
    static int FindId(std::string_view name);
    // Id of a layer; an unknown name logs a warning (once per name) and gives DEFAULT_ID.
    static int IdOf(std::string_view name);
    // Place in the drawing order (0 = drawn first) of a layer id; unknown ids rank as "Default".
    static int RankOf(int id);
    static const std::string& NameOf(int id);
    // Layer names back to front.
    static std::vector<std::string> Names();
    // Only "Default" left (tests).
    static void Reset();
};

} // namespace orbis
