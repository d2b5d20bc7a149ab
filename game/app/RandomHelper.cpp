/*
 * Builds a 32-bit seed from cryptographic random bytes, for weighted draws that are given no
 * generator.
 */
#include "game/app/RandomHelper.h"

#include <array>

namespace vorta
{

std::int32_t RandomHelper::GetRandomSeed()
{
    std::array<std::uint8_t, 4> bytes{};
    orbis::Random::FillCryptoBytes(bytes.data(), bytes.size());
    // Each byte is widened to unsigned first, so shifting a high byte by 24 cannot overflow a
    // signed int.
    const std::uint32_t value = static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
                                (static_cast<std::uint32_t>(bytes[2]) << 16) |
                                (static_cast<std::uint32_t>(bytes[3]) << 24);
    return static_cast<std::int32_t>(value);
}

} // namespace vorta
