/*
 * Builds the complete WAVE image of a clip in memory, header then samples, before one atomic
 * write. Numbers go out low byte first by shifting, whatever the host's byte order.
 */
#include "engine/audio/WavFile.h"

#include "engine/audio/AudioClip.h"
#include "engine/io/FileIO.h"

#include <cstdint>

namespace td {

namespace {
void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xff));
}
void Put16(std::string& s, uint16_t v) {
    s.push_back(char(v & 0xff));
    s.push_back(char(v >> 8));
}
} // namespace

std::string EncodeWav(const AudioClip& clip) {
    const uint32_t dataBytes = uint32_t(clip.data().size() * 2);
    std::string s;
    s.reserve(44 + dataBytes);
    s += "RIFF";
    // The RIFF size leaves out the tag and itself: 44 header bytes less 8, so 100 samples give 36
    // + 200 = 236.
    Put32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 1);  // PCM
    Put16(s, 1);  // mono
    Put32(s, uint32_t(clip.frequency()));
    Put32(s, uint32_t(clip.frequency()) * 2);
    Put16(s, 2);
    Put16(s, 16);
    s += "data";
    Put32(s, dataBytes);
    for (int16_t v : clip.data()) Put16(s, uint16_t(v));
    return s;
}

bool WriteWav(const std::string& path, const AudioClip& clip) { return WriteFileAtomic(path, EncodeWav(clip)); }

} // namespace td
