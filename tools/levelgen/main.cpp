// levelgen: generates the main levels, the challenge boards, their table and the report.
#include "engine/log/Log.h"
#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/LevelWriter.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace vorta::levelgen;

namespace
{

constexpr int MAIN_LEVELS = 120;
// Each pair is two boards, so challenge boards are numbered 1 to 120.
constexpr int CHALLENGE_PAIRS = 60;
constexpr int DEFAULT_THREADS = 4;

void Usage()
{
    std::printf("usage: levelgen [--resources DIR] [--report FILE] [--threads N] [--main FIRST-LAST]\n"
                "                [--challenge FIRST-LAST] [--dry-run]\n"
                "  Writes DIR/LevelInfo/<n>.txt, DIR/LevelInfo1/<n>.txt, DIR/Config/DailyLevelConfig.txt and the\n"
                "  report. Ranges pick the boards to generate (the report then lists only those).\n"
                "  LEVELGEN_VERBOSE=1 prints every candidate plan with its measured win rate.\n");
}

// Accepts ranges such as 5-12. sscanf may already have stored a number when this returns false, so
// callers must reset both ends on failure.
bool ParseRange(const char* text, int& first, int& last)
{
    return std::sscanf(text, "%d-%d", &first, &last) == 2 && first >= 1 && last >= first;
}

} // namespace

int main(int argc, char** argv)
{
    std::string resources = std::string(ORBIS_DEFAULT_ASSETS) + "/Resources";
    std::string report = LEVELGEN_SOURCE_DIR "/REPORT.md";
    int threads = DEFAULT_THREADS;
    int mainFirst = 1, mainLast = MAIN_LEVELS;
    int challengeFirst = 1, challengeLast = 2 * CHALLENGE_PAIRS;
    bool dryRun = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // An option without its value matches no branch below and ends in the usage text with exit
        // code 2.
        const bool hasValue = i + 1 < argc;
        if (arg == "--resources" && hasValue)
            resources = argv[++i];
        else if (arg == "--report" && hasValue)
            report = argv[++i];
        else if (arg == "--threads" && hasValue)
            threads = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--main" && hasValue)
        {
            // A rejected range becomes 1 to 0, which the spec loops treat as empty, so no
            // half-parsed numbers are used.
            if (!ParseRange(argv[++i], mainFirst, mainLast))
                mainFirst = 1, mainLast = 0;
        }
        else if (arg == "--challenge" && hasValue)
        {
            if (!ParseRange(argv[++i], challengeFirst, challengeLast))
                challengeFirst = 1, challengeLast = 0;
        }
        else if (arg == "--dry-run")
            dryRun = true;
        else
        {
            Usage();
            return arg == "--help" ? 0 : 2;
        }
    }
    // Only the upper end is cut; a range starting beyond the limit simply yields no boards.
    mainLast = std::min(mainLast, MAIN_LEVELS);
    challengeLast = std::min(challengeLast, 2 * CHALLENGE_PAIRS);

    std::vector<LevelSpec> specs;
    for (int n = mainFirst; n <= mainLast; ++n)
        specs.push_back(LevelGenerator::MainSpec(n));
    for (int b = challengeFirst; b <= challengeLast; ++b)
        specs.push_back(LevelGenerator::ChallengeSpec(b));

    // Larger boards first so the workers finish together.
    std::vector<size_t> order(specs.size());
    for (size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    // Sorting indices leaves the specs in number order, so the results and the report keep that
    // order too.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return specs[a].Tiles > specs[b].Tiles; });

    // Sized before the threads start, so each worker writes its own element without a lock and
    // nothing is reallocated.
    std::vector<LevelOutcome> outcomes(specs.size());
    std::atomic<size_t> next{0};
    std::mutex printMutex;
    std::vector<std::thread> workers;
    for (int w = 0; w < threads; ++w)
    {
        workers.emplace_back([&] {
            // The atomic increment hands each position to exactly one worker; a worker stops once
            // its number passes the end.
            for (size_t k = next++; k < order.size(); k = next++)
            {
                const size_t index = order[k];
                outcomes[index] = LevelGenerator::Generate(specs[index]);
                const LevelOutcome& o = outcomes[index];
                // Taken after generation, so boards are computed in parallel and only the progress
                // lines wait for each other.
                std::lock_guard<std::mutex> lock(printMutex);
                std::printf("%s %3d  %-10s tiles %3zu  layers %2d  win %.2f (target %.2f)  nodes %7llu  %s %s\n",
                            o.Brief.Challenge ? "challenge" : "level    ", o.Brief.Number, o.Board.Shape.c_str(),
                            o.Level.Cells.size(), o.Board.Layers, o.Difficulty.WinRate, o.Brief.TargetWinRate,
                            static_cast<unsigned long long>(o.ProofNodes), o.Ok ? "ok" : "FAILED", o.Note.c_str());
                std::fflush(stdout);
            }
        });
    }
    // Joining makes all results complete and visible before they are read below.
    for (std::thread& t : workers)
        t.join();

    std::vector<LevelOutcome> mainLevels;
    std::vector<LevelOutcome> challengeBoards;
    bool allOk = true;
    for (const LevelOutcome& o : outcomes)
    {
        allOk = allOk && o.Ok;
        (o.Brief.Challenge ? challengeBoards : mainLevels).push_back(o);
    }
    // A dry run writes neither levels nor report; its exit code still tells whether every board
    // succeeded.
    if (dryRun)
        return allOk ? 0 : 1;

    bool written = true;
    for (const LevelOutcome& o : outcomes)
    {
        if (!o.Ok)
            continue;
        const std::string folder = o.Brief.Challenge ? "/LevelInfo1/" : "/LevelInfo/";
        // The write stands left of the &&, so later files are still attempted after one fails,
        // while the failure is remembered.
        written = LevelWriter::WriteFile(resources + folder + std::to_string(o.Brief.Number) + ".txt",
                                         o.Level.ToJsonText()) && written;
    }
    // A run over part of the challenge boards leaves the table alone, since it describes all the
    // pairs.
    if (challengeFirst == 1 && challengeLast == 2 * CHALLENGE_PAIRS)
        written = LevelWriter::WriteFile(resources + "/Config/DailyLevelConfig.txt",
                                         LevelWriter::DailyLevelConfigText(CHALLENGE_PAIRS)) && written;
    // Failed boards were skipped above but are still passed to the report.
    written = LevelWriter::WriteFile(report, LevelWriter::ReportText(mainLevels, challengeBoards)) && written;
    if (!allOk)
        orbis::Log::Error("levelgen: some boards could not be proven solvable; they were not written");
    return allOk && written ? 0 : 1;
}
