#pragma once
// FileIO: the only way the game touches files.
// [X] whole-file reads
// [X] atomic writes: temporary file, flush to disk, rename over the old file
// [X] moving a damaged file aside under a dated name, never overwriting it
// [X] parent folders created on demand
#include <string>
#include <string_view>

namespace td {

/// Reads a whole file. False (and `out` untouched) when it does not exist or cannot be read.
bool ReadFile(const std::string& path, std::string& out);

bool FileExists(const std::string& path);

/// Writes `data` to `path` through "<path>.tmp": written, flushed, synced, then renamed over
/// `path`, so a crash leaves either the old or the new file, never half of one. Creates the
/// parent folders. False with a logged reason on failure; the old file is then untouched.
bool WriteFileAtomic(const std::string& path, std::string_view data);

/// Test hook: when set, WriteFileAtomic stops after the temporary file is complete and before
/// the rename, as if the program died there, and reports failure.
void SetCrashBeforeRenameForTest(bool crash);

/// Moves a damaged file to "<path>.<tag>-<YYYY-MM-DD>" (a counter is appended if that exists)
/// and returns the new path, or "" if the move failed.
std::string MoveAside(const std::string& path, std::string_view tag);

/// Creates a folder and its parents. True if it exists afterwards.
bool MakeDirs(const std::string& path);

/// The local date as "YYYY-MM-DD".
std::string LocalDateString();

} // namespace td
