// The engine's global uniform random source (seedable) and the system's cryptographic random bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace orbis
{

// One process-wide Mersenne Twister. Until Seed is called it is seeded once from cryptographic bytes;
// tests and the harness seed it for repeatable runs. Safe to call from any thread.
class Random final
{
public:
    // Restarts the global sequence from the given seed.
    static void Seed(std::uint32_t seed);

    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max], both ends included (also when min > max).
    static float Range(float min, float max);
    // Uniform float in [0, 1], both ends included.
    static float Value();
    // The next raw 32-bit output of the global generator.
    static std::uint32_t NextUInt32();

    // Uniform integer in [0, bound) drawn from any 32-bit generator, without modulo bias. 0 when bound is 0.
    static std::uint32_t Below(std::mt19937& generator, std::uint32_t bound);

    // n bytes from the system's cryptographic source (getrandom, else /dev/urandom). If both fail, which
    // a working system never does, the failure is logged and std::random_device fills the bytes.
    static std::vector<std::uint8_t> CryptoBytes(std::size_t count);
    // Fills the buffer with cryptographic bytes, as CryptoBytes.
    static void FillCryptoBytes(std::uint8_t* buffer, std::size_t count);
};

} // namespace orbis
