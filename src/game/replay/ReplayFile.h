#pragma once
// ReplayFile: a recording as a file, and back. The file opens with its own mark, its format
// number, its length and a checksum, then names the game version and the content it was
// recorded with; the meshes, materials and effects the run drew travel inside it, so a replay
// plays on its own. A damaged, truncated or foreign file is refused with a line saying why, and
// every count and index read is checked before it is used.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace td {

class ReplayRecording;

/// Largest replay file read (bytes).
constexpr size_t kMaxReplayFileBytes = size_t(256) << 20;
/// The format this game writes and reads.
constexpr uint32_t kReplayFormat = 1;

/// The checksum a replay file keeps of its body (CRC-32).
uint32_t ReplayChecksum(const char* data, size_t size);

/// The recording as the file's bytes.
std::string EncodeReplay(const ReplayRecording& recording);
/// Reads a recording from a file's bytes. Null with `error` saying what is wrong.
std::shared_ptr<ReplayRecording> DecodeReplay(const std::string& bytes, std::string& error);

/// Writes the recording to `path` (through a temporary file). False with `error` on failure.
bool SaveReplayFile(const ReplayRecording& recording, const std::string& path, std::string& error);
/// Reads `path`. Null with `error` ("<path>: truncated ...") when it cannot be played.
std::shared_ptr<ReplayRecording> LoadReplayFile(const std::string& path, std::string& error);

} // namespace td
