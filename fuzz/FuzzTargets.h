// The fuzz targets: one entry function per loader of outside data, shared by libFuzzer and the replay test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vorta::fuzz
{

// Feeds one input to one loader. Must not crash, hang or trip a sanitizer whatever the bytes are.
using FuzzEntry = int (*)(const uint8_t* data, size_t size);

// One target: its name (the folder of its corpus) and its entry.
struct FuzzTarget
{
    const char* Name;
    FuzzEntry Entry;
};

int FuzzJson(const uint8_t* data, size_t size);
int FuzzLevel(const uint8_t* data, size_t size);
int FuzzConfigTables(const uint8_t* data, size_t size);
int FuzzLocalization(const uint8_t* data, size_t size);
int FuzzSave(const uint8_t* data, size_t size);
int FuzzSettings(const uint8_t* data, size_t size);
int FuzzPrefab(const uint8_t* data, size_t size);
int FuzzBundle(const uint8_t* data, size_t size);
int FuzzServerAnswer(const uint8_t* data, size_t size);
int FuzzXlsx(const uint8_t* data, size_t size);
int FuzzSkeleton(const uint8_t* data, size_t size);

// Every target, in the order ./dev fuzz runs them.
std::span<const FuzzTarget> AllTargets();

// The target of that name, or nullptr.
const FuzzTarget* FindTarget(const std::string& name);

} // namespace vorta::fuzz
