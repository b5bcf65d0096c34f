/*
 * Keeps one generator state for the whole process, and every draw advances it. InitState expands a
 * seed into the four state words, NextU32 steps them, and the ranges and shapes are built on its
 * output. Adding, removing or reordering a draw therefore shifts all later results for the same
 * seed.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace td {

namespace {
uint32_t gState[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x12345678u};

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return uint32_t((z ^ (z >> 31)) >> 16);
}
} // namespace

void Random::InitState(uint32_t seed) {
    uint64_t x = seed;
    for (uint32_t& s : gState) s = SplitMix(x);
    // An all-zero state would only ever produce zeros, since the step is made of shifts, rotations
    // and xors.
    if (!(gState[0] | gState[1] | gState[2] | gState[3])) gState[0] = 1;
}

uint32_t Random::NextU32() {
    uint32_t result = Rotl(gState[1] * 5, 7) * 9;
    uint32_t t = gState[1] << 9;
    gState[2] ^= gState[0];
    gState[3] ^= gState[1];
    gState[1] ^= gState[2];
    gState[0] ^= gState[3];
    gState[2] ^= t;
    gState[3] = Rotl(gState[3], 11);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The 64-bit difference cannot overflow even for the full int range. Scaling then keeps the
    // high word: with span 6, a draw of 0x80000000 gives min + 3.
    uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    return int(int64_t(min) + int64_t((uint64_t(NextU32()) * span) >> 32));
}

// 24 bits fit a float exactly, and dividing by 2^24 - 1 makes both 0 and 1 reachable.
float Random::value() { return float(NextU32() >> 8) / float((1u << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

Vec3 Random::onUnitSphere() {
    // Equal slices of height cover equal areas of a sphere, so a uniform z spreads points evenly.
    float z = Range(-1.0f, 1.0f);
    float a = Range(0.0f, 2.0f * kPi);
    float r = std::sqrt(1 - z * z);
    return Vec3(r * std::cos(a), r * std::sin(a), z);
}

Vec3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Vec2 Random::insideUnitCircle() {
    float a = Range(0.0f, 2.0f * kPi);
    float r = std::sqrt(value());
    return Vec2(r * std::cos(a), r * std::sin(a));
}

} // namespace td
