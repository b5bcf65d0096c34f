/*
 * Packs a clip's samples behind a fixed 40-byte header and checks them again on the way back.
 * Encode records the key, rate, count and checksum; Decode compares them with what the caller
 * expects before it copies any sample out. The header is copied as raw memory, so its layout is
 * the file format.
 */
#include "engine/audio/ClipCacheFile.h"

#include <cstring>

namespace td {

namespace {
constexpr char kMagic[8] = {'T', 'D', 'C', 'L', 'I', 'P', '\0', '\1'};
// Bumped whenever the layout below changes, so old files read as stale.
constexpr uint32_t kFormatVersion = 1;

struct Header {
    char magic[8];
    uint32_t format;
    uint32_t frequency;  // Hz
    uint64_t key;
    uint64_t samples;
    uint64_t checksum;
};
// Catches padding or a changed field that would silently alter the files.
static_assert(sizeof(Header) == 40, "the header is written as its bytes");
} // namespace

uint64_t ClipCacheFile::Hash(const void* data, size_t size, uint64_t seed) {
    const auto* p = static_cast<const unsigned char*>(data);
    uint64_t h = seed;
    for (size_t i = 0; i < size; ++i) {
        // FNV-1a order: xor the byte first, then multiply; swapping the two gives different
        // hashes.
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

std::string ClipCacheFile::Encode(uint64_t key, int frequency, const std::vector<int16_t>& pcm) {
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.format = kFormatVersion;
    h.frequency = uint32_t(frequency);
    h.key = key;
    h.samples = pcm.size();
    h.checksum = Hash(pcm.data(), pcm.size() * sizeof(int16_t));
    std::string bytes(sizeof h + pcm.size() * sizeof(int16_t), '\0');
    std::memcpy(bytes.data(), &h, sizeof h);
    if (!pcm.empty()) std::memcpy(bytes.data() + sizeof h, pcm.data(), pcm.size() * sizeof(int16_t));
    return bytes;
}

ClipCacheVerdict ClipCacheFile::Decode(std::string_view bytes, uint64_t key, int frequency, int samples,
                                       std::vector<int16_t>& pcm) {
    // Cleared first, so every refusal below returns an empty vector.
    pcm.clear();
    if (bytes.empty()) return ClipCacheVerdict::Missing;
    Header h{};
    if (bytes.size() < sizeof h) return ClipCacheVerdict::Damaged;
    std::memcpy(&h, bytes.data(), sizeof h);
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) return ClipCacheVerdict::Damaged;
    // Checked before the size, so a file for another length reads as stale rather than damaged.
    if (h.format != kFormatVersion || h.key != key || h.frequency != uint32_t(frequency) ||
        h.samples != uint64_t(samples))
        return ClipCacheVerdict::Stale;
    const size_t dataBytes = size_t(samples) * sizeof(int16_t);
    // The size must match exactly: 1000 samples need 40 + 2000 = 2040 bytes. This also keeps the
    // hash and the copy below within the buffer.
    if (bytes.size() != sizeof h + dataBytes) return ClipCacheVerdict::Damaged;
    if (Hash(bytes.data() + sizeof h, dataBytes) != h.checksum) return ClipCacheVerdict::Damaged;
    pcm.resize(size_t(samples));
    if (dataBytes > 0) std::memcpy(pcm.data(), bytes.data() + sizeof h, dataBytes);
    return ClipCacheVerdict::Ok;
}

} // namespace td
