// libFuzzer's entry for one target, chosen when the program is built (VORTA_FUZZ_TARGET).
#include <cstdlib>
#include <cstdio>
#include <string>

#include "fuzz/FuzzEnvironment.h"
#include "fuzz/FuzzTargets.h"

namespace
{
const vorta::fuzz::FuzzTarget* g_Target = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_Target = vorta::fuzz::FindTarget(VORTA_FUZZ_TARGET);
    // libFuzzer calls this once before the first input, so stopping here on an unknown name lets
    // LLVMFuzzerTestOneInput use g_Target without a null check.
    if (g_Target == nullptr)
    {
        std::fprintf(stderr, "fuzz: no target named %s\n", VORTA_FUZZ_TARGET);
        std::abort();
    }
    // Being the first Get(), this also makes the data folder.
    vorta::fuzz::FuzzEnvironment::Get().SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return g_Target->Entry(data, size);
}
