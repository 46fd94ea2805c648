// Unsigned numbers stored lowest byte first, as RIFF WAVE and the Vorbis headers store them.
#pragma once
#include <cstdint>

// The number in the `count` bytes (at most 8) at `bytes`; the caller has checked they are there.
constexpr std::uint64_t ReadLittleEndian(const unsigned char* bytes, int count)
{
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
    return value;
}
