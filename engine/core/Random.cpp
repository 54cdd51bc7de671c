/*
 * Backs the static Random functions with one shared generator, created on first use with seed 0.
 * Integer ranges go through Below, float ranges scale Value, and the sphere functions draw from
 * the float Range until a point fits. All of them advance the same state, so one extra draw
 * anywhere shifts every later result of a seeded run.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {

// xoshiro256**: small state, fast, good statistical quality; seeded through splitmix64.
struct Generator {
    std::uint64_t s[4];

    explicit Generator(std::uint64_t seed) { Seed(seed); }

    // Four distinct splitmix64 steps cannot all give 0, so even seed 0 avoids the all-zero state,
    // which xoshiro could never leave.
    void Seed(std::uint64_t seed) {
        for (std::uint64_t& word : s) {
            seed += 0x9e3779b97f4a7c15ULL;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
            word = z ^ (z >> 31);
        }
    }

    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t Next() {
        std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
        std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

Generator& Rng() {
    static Generator generator(0);
    return generator;
}

// Uniform in 0..n-1 without modulo bias (Lemire's multiply-and-reject).
std::uint64_t Below(std::uint64_t n) {
    std::uint64_t x = Rng().Next();
    unsigned __int128 m = static_cast<unsigned __int128>(x) * n;
    std::uint64_t low = static_cast<std::uint64_t>(m);
    // Only a low half below n can be biased, so the modulo is rarely needed for small n. threshold
    // is 2^64 mod n: for n = 6 it is 4, so low values 0 to 3 are drawn again.
    if (low < n) {
        std::uint64_t threshold = -n % n;
        while (low < threshold) {
            x = Rng().Next();
            m = static_cast<unsigned __int128>(x) * n;
            low = static_cast<std::uint64_t>(m);
        }
    }
    return static_cast<std::uint64_t>(m >> 64);
}

} // namespace

void Random::Seed(std::uint64_t seed) {
    Rng().Seed(seed);
}

std::uint64_t Random::NextBits() {
    return Rng().Next();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, because the span of two ints can reach 2^32 - 1. Range(-2, 3)
    // gives span 5 and results -2 to 2.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(Below(span)));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    return static_cast<float>(Rng().Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        // About 52% of the cube's points lie in the ball; the others are redrawn, which keeps the
        // density even.
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        float m = p.Magnitude();
        // Redraws points near the centre, where the division would magnify rounding or divide by
        // zero.
        if (m > 1e-3f) return p / m;
    }
}

} // namespace engine
