#pragma once
// ClipCacheFile: the on-disk form of a finished clip, so a later start loads it instead of
// making it again.
// [X] 16-bit mono PCM with its rate, length, the maker's key and a checksum of the samples
// [X] a file whose key, rate or length differ from what is asked for is stale; a file that is
//     cut short, too long, or whose samples do not match the checksum is damaged: both are
//     refused, so the caller makes the clip again and never plays a broken one
// [X] pure functions on bytes: safe on any thread, no file access of their own
// [ ] little-endian machines only write what they read (every target of the game is)
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace td {

/// Why a cached file was refused (or Ok).
enum class ClipCacheVerdict {
    Ok,       // the samples are the clip asked for
    Missing,  // no bytes at all
    Stale,    // made by another version of the clip's maker, or another rate or length
    Damaged,  // not a clip file, cut short, or its samples fail the checksum
};

class ClipCacheFile {
public:
    /// The file's bytes for `pcm`, made by the maker version `key` at `frequency` Hz.
    static std::string Encode(uint64_t key, int frequency, const std::vector<int16_t>& pcm);
    /// Reads `bytes` into `pcm` when they hold `samples` samples at `frequency` Hz made by
    /// `key`; otherwise `pcm` is left empty and the verdict says why.
    static ClipCacheVerdict Decode(std::string_view bytes, uint64_t key, int frequency, int samples,
                                   std::vector<int16_t>& pcm);
    /// FNV-1a over `size` bytes: the checksum of the samples, also handy for keys.
    static uint64_t Hash(const void* data, size_t size, uint64_t seed = kHashSeed);

    static constexpr uint64_t kHashSeed = 0xcbf29ce484222325ull;
};

} // namespace td
