/*
 * Draws uniform numbers from one mutex-guarded Mersenne Twister and fetches cryptographic bytes
 * from the system. The global draws take the lock and go through SeededEngine(), which seeds the
 * engine on first use unless Seed came earlier. The byte functions use neither the engine nor its
 * lock, which is why seeding can call them while the lock is held.
 */
#include "engine/random/Random.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/random.h>
#include <unistd.h>

#include "engine/log/Log.h"

namespace orbis
{

namespace
{
// 2^32 - 1: the largest raw output, which maps to exactly 1.0 in Value().
constexpr double MAX_UINT32 = 4294967295.0;

struct Generator
{
    std::mutex Mutex;
    std::mt19937 Engine;
    bool Seeded = false;
};

Generator& Global()
{
    static Generator generator;
    return generator;
}

// Seeds the global engine from cryptographic bytes the first time it is used without an explicit seed.
std::mt19937& SeededEngine(Generator& generator)
{
    // The caller holds the lock. An explicit Seed also sets the flag, so a chosen sequence is not
    // replaced here.
    if (!generator.Seeded)
    {
        std::uint32_t words[8];
        Random::FillCryptoBytes(reinterpret_cast<std::uint8_t*>(words), sizeof(words));
        // Spreads the 256 random bits over the engine's much larger state.
        std::seed_seq sequence(std::begin(words), std::end(words));
        generator.Engine.seed(sequence);
        generator.Seeded = true;
    }
    return generator.Engine;
}

// A read may deliver fewer bytes than asked for, so it repeats until the buffer is full. An
// interrupted read is retried; another error or an end of file gives false.
bool ReadUrandom(std::uint8_t* buffer, std::size_t count)
{
    int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        return false;
    }
    std::size_t done = 0;
    while (done < count)
    {
        ssize_t got = ::read(fd, buffer + done, count - done);
        if (got < 0 && errno == EINTR)
        {
            continue;
        }
        if (got <= 0)
        {
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    return true;
}
} // namespace

void Random::Seed(std::uint32_t seed)
{
    auto& generator = Global();
    std::lock_guard lock(generator.Mutex);
    generator.Engine.seed(seed);
    generator.Seeded = true;
}

// Takes no lock: a caller passing the global engine must already hold it.
std::uint32_t Random::Below(std::mt19937& generator, std::uint32_t bound)
{
    if (bound == 0)
    {
        return 0;
    }
    // Rejects the top partial block of outputs so every result is equally likely.
    const std::uint32_t limit = static_cast<std::uint32_t>(-bound) % bound; // 2^32 mod bound
    // With bound 3 the limit is 1: only output 0 is redrawn, and the other 4294967295 outputs give
    // each result 1431655765 times. A power of two has limit 0 and redraws nothing. Because of
    // redraws, one call may advance the engine by more than one step.
    while (true)
    {
        std::uint32_t value = static_cast<std::uint32_t>(generator());
        if (value >= limit)
        {
            return value % bound;
        }
    }
}

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive)
    {
        return minInclusive;
    }
    // Subtracts in 64 bits, since the distance can exceed an int: from the lowest int to the
    // highest it is 4294967295, which still fits the unsigned span.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    auto& generator = Global();
    std::lock_guard lock(generator.Mutex);
    std::uint32_t offset = Below(SeededEngine(generator), span);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + offset);
}

std::uint32_t Random::NextUInt32()
{
    auto& generator = Global();
    std::lock_guard lock(generator.Mutex);
    return static_cast<std::uint32_t>(SeededEngine(generator)());
}

float Random::Value()
{
    // Divides in double; the largest outputs round to 1.0f when narrowed.
    return static_cast<float>(static_cast<double>(NextUInt32()) / MAX_UINT32);
}

float Random::Range(float min, float max)
{
    double t = static_cast<double>(NextUInt32()) / MAX_UINT32;
    // In double, max - min cannot overflow even for the two extreme floats.
    return static_cast<float>(static_cast<double>(min) + (static_cast<double>(max) - min) * t);
}

void Random::FillCryptoBytes(std::uint8_t* buffer, std::size_t count)
{
    std::size_t done = 0;
    bool fallback = false;
    while (done < count)
    {
        // May return fewer bytes than requested, hence the loop. With flags 0 it waits until the
        // kernel's random pool is initialised.
        ssize_t got = ::getrandom(buffer + done, count - done, 0);
        if (got < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            fallback = true;
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    if (!fallback)
    {
        return;
    }
    // Bytes already obtained are kept; each fallback fills only the rest, from done onwards.
    if (ReadUrandom(buffer + done, count - done))
    {
        return;
    }
    Log::Error("Random: neither getrandom nor /dev/urandom gave cryptographic bytes (" +
               std::string(std::strerror(errno)) + "); using std::random_device");
    std::random_device device;
    for (std::size_t i = done; i < count; ++i)
    {
        buffer[i] = static_cast<std::uint8_t>(device());
    }
}

std::vector<std::uint8_t> Random::CryptoBytes(std::size_t count)
{
    std::vector<std::uint8_t> bytes(count);
    FillCryptoBytes(bytes.data(), count);
    return bytes;
}

} // namespace orbis
