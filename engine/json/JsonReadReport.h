// What a read of one JSON document met that did not fit its type, for callers that must know, not just log.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace orbis
{

// Handed to Json::FromTreeInto by a caller that repairs or keeps aside what did not fit (the save loader).
// Every value the reader refused or took only in part is listed here, besides its warning in the log.
class JsonReadReport final
{
public:
    // One value that did not fit, at its place in the document ("PlayerData.LevelSave.CurrentIndex").
    struct Problem
    {
        std::string Path;
        // What was found and what became of it, as in the log line.
        std::string What;
    };

    // When set, a number with a fraction where an integer belongs gives its whole part (5.5 gives 5, -2.7
    // gives -2) instead of being refused; it is still listed as a problem.
    bool TakeWholePartOfFractions = false;

    // Lists one problem.
    void Add(std::string path, std::string what) { m_Problems.push_back({std::move(path), std::move(what)}); }
    // Everything listed, in document order.
    const std::vector<Problem>& Problems() const { return m_Problems; }
    bool IsClean() const { return m_Problems.empty(); }

private:
    std::vector<Problem> m_Problems;
};

} // namespace orbis
