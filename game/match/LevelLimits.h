// The values a level file may hold: what the board, the dealer and the solver can use without overflow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vorta
{

// Limits of a level file, checked where a level text is read (the game's reader and the solver's). A level
// outside them is refused with one log line naming the file, the member and the value, and is not built.
// The largest shipped level has 300 cells on a 16 x 20 grid of 12 layers and 30 pictures, and the level
// generator makes none larger: every limit is well beyond any level a designer makes, and far below where
// the board's arithmetic could overflow.
class LevelLimits final
{
public:
    // A level text longer than this is refused before it is parsed.
    static constexpr std::size_t MAX_FILE_BYTES = 1u << 20;
    // Cells (tiles) of one level: twice the largest level we ship or generate (300). The board makes a scene
    // object tree per tile and has 2 ms to build the largest one (bench_board, BM_CreateBoardOfCells gives
    // the curve); a file of thousands of cells would stall the frame its board is built in.
    static constexpr std::size_t MAX_CELLS = 600;
    // Cell coordinates X, Y, Z lie in [-MAX_COORDINATE, MAX_COORDINATE]; Width and Height in [0, MAX_COORDINATE].
    static constexpr int MAX_COORDINATE = 10000;
    // Back-card layouts 0 (none) to 3.
    static constexpr int MAX_BACK_CARD_TYPE = 3;
    // Picture IDs of group items and of fixed cells (Ele - 100) lie in [0, MAX_PICTURE_ID].
    static constexpr int MAX_PICTURE_ID = 9999;
    // Picture codes of cells: fixed pictures run from FIXED_BASE + 1 up.
    static constexpr int FIXED_BASE = 100;
    // A group item's count or weight lies in [0, MAX_RATIO], and so does the sum of one group's.
    static constexpr int MAX_RATIO = 1000000;

    // The first value of the level outside the limits, as "Cells[3].X = 2147483647 (allowed -10000 to
    // 10000)"; none when every value fits. Works on any level record with the level file's members.
    template <class Level> static std::optional<std::string> FindFault(const Level& level)
    {
        if (level.Cells.size() > MAX_CELLS)
        {
            return "Cells holds " + std::to_string(level.Cells.size()) + " cells (allowed up to " +
                   std::to_string(MAX_CELLS) + ")";
        }
        if (auto fault = OutOf("Width", level.Width, 0, MAX_COORDINATE))
            return fault;
        if (auto fault = OutOf("Height", level.Height, 0, MAX_COORDINATE))
            return fault;
        if (auto fault = OutOf("BackCardType", level.BackCardType, 0, MAX_BACK_CARD_TYPE))
            return fault;
        if (auto fault = OutOf("BackCardPos", level.BackCardPos, -MAX_COORDINATE, MAX_COORDINATE))
            return fault;
        for (std::size_t k = 0; k < level.Cells.size(); ++k)
        {
            const auto& cell = level.Cells[k];
            const std::string at = "Cells[" + std::to_string(k) + "].";
            if (auto fault = OutOf(at + "X", cell.X, -MAX_COORDINATE, MAX_COORDINATE))
                return fault;
            if (auto fault = OutOf(at + "Y", cell.Y, -MAX_COORDINATE, MAX_COORDINATE))
                return fault;
            if (auto fault = OutOf(at + "Z", cell.Z, -MAX_COORDINATE, MAX_COORDINATE))
                return fault;
            if (cell.Ele > FIXED_BASE)
            {
                if (auto fault = OutOf(at + "Ele", cell.Ele, FIXED_BASE + 1, FIXED_BASE + MAX_PICTURE_ID))
                    return fault;
            }
        }
        std::map<int, std::int64_t> groupTotals;
        for (std::size_t e = 0; e < level.Eles.size(); ++e)
        {
            const auto& ele = level.Eles[e];
            for (std::size_t i = 0; i < ele.Items.size(); ++i)
            {
                const auto& item = ele.Items[i];
                const std::string at = "Eles[" + std::to_string(e) + "].Items[" + std::to_string(i) + "].";
                if (auto fault = OutOf(at + "ID", item.ID, 0, MAX_PICTURE_ID))
                    return fault;
                if (auto fault = OutOf(at + "Ratio", item.Ratio, 0, MAX_RATIO))
                    return fault;
                std::int64_t& total = groupTotals[ele.GroupID];
                total += item.Ratio;
                if (total > MAX_RATIO)
                {
                    return "the ratios of group " + std::to_string(ele.GroupID) + " add up to " +
                           std::to_string(total) + " (allowed up to " + std::to_string(MAX_RATIO) + ")";
                }
            }
        }
        return std::nullopt;
    }

    // The log line of a refused level: "Level file LevelInfo/12 refused: <fault>; the level is not built".
    static std::string RefusalMessage(std::string_view source, std::string_view fault)
    {
        return "Level file " + std::string(source) + " refused: " + std::string(fault) + "; the level is not built";
    }

private:
    static std::optional<std::string> OutOf(const std::string& member, int value, int low, int high)
    {
        if (value >= low && value <= high)
        {
            return std::nullopt;
        }
        return member + " = " + std::to_string(value) + " (allowed " + std::to_string(low) + " to " +
               std::to_string(high) + ")";
    }
};

} // namespace vorta
