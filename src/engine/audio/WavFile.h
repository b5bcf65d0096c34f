#pragma once
// WavFile: writes a clip as a 16-bit mono RIFF WAVE file (for listening to and checking
// synthesised clips with ordinary tools).
#include <string>

namespace td {

class AudioClip;

/// Writes `clip` to `path` (atomically). False with a logged reason on failure.
bool WriteWav(const std::string& path, const AudioClip& clip);
/// The bytes of a WAVE file holding `clip`.
std::string EncodeWav(const AudioClip& clip);

} // namespace td
