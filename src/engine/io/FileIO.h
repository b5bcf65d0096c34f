#pragma once
// FileIO: the only way the game touches files.
// [X] whole-file reads of regular files only, up to a size bound: a FIFO, a device (a link to
//     /dev/zero), a folder or a file too large is refused and reported as what it is
// [X] a path that cannot be reached (a folder without permission, a file where a folder should
//     be) is told apart from a missing file
// [X] atomic writes: a temporary file of its own per write (so instances sharing a folder never
//     collide), flush to disk, rename over the old file, sync the folder
// [X] a symbolic link at the written path is written through: its target is replaced
// [X] moving or copying a damaged file aside under a dated name, never overwriting another
// [X] parent folders created on demand
// [ ] no locking: two instances saving at once each leave a whole file; the last rename wins
#include <cstddef>
#include <string>
#include <string_view>

namespace td {

/// Largest file ReadFile accepts (bytes); the save and the preferences are far below it.
inline constexpr size_t kMaxReadBytes = size_t(256) << 20;

/// Outcome of a read. Every status but Ok comes with a reason fit for a log line.
enum class ReadStatus {
    Ok,
    NotFound,     ///< nothing at the path
    Unreachable,  ///< the path cannot be looked at (permission, a file where a folder should be)
    NotRegular,   ///< a folder, FIFO, device or socket
    TooLarge,     ///< larger than the bound
    Failed,       ///< opened but could not be read
};

struct ReadResult {
    ReadStatus status = ReadStatus::Ok;
    std::string reason;  ///< "a FIFO, not a file", "Permission denied", ...
    bool ok() const { return status == ReadStatus::Ok; }
};

/// Reads a whole regular file of at most `maxBytes` bytes. `out` is untouched unless Ok.
/// Never blocks on a FIFO and never reads past the bound.
ReadResult ReadFileBounded(const std::string& path, std::string& out, size_t maxBytes);

/// Reads a whole file (ReadFileBounded with kMaxReadBytes). False, `out` untouched, otherwise.
bool ReadFile(const std::string& path, std::string& out);

bool FileExists(const std::string& path);

/// Writes `data` to `path` through a temporary file of its own: written, flushed, synced, then
/// renamed over `path`, so a crash leaves either the old or the new file, never half of one.
/// A symbolic link at `path` is followed and its target replaced. Creates the parent folders.
/// False with a logged reason on failure; the old file is then untouched.
bool WriteFileAtomic(const std::string& path, std::string_view data);

/// Test hook: when set, WriteFileAtomic stops after the temporary file is complete and before
/// the rename, as if the program died there, and reports failure.
void SetCrashBeforeRenameForTest(bool crash);

/// Test hook: called with a short name before every step that changes the disk ("open",
/// "write", "sync", "close", "rename", "link", "unlink", "sync-folder"), so a test can kill
/// the process between any two of them. Null to remove.
void SetFileStepHookForTest(void (*hook)(const char* step));

/// Moves a damaged file (or whatever stands at `path`) to "<path>.<tag>-<YYYY-MM-DD>" (a
/// counter is appended if that exists) and returns the new path, or "" if the move failed.
std::string MoveAside(const std::string& path, std::string_view tag);

/// Stores `bytes` (what was read from `path`) as a new file under the name MoveAside would
/// pick, complete or not at all, and returns its path, or "" on failure. `path` is untouched.
std::string CopyAside(const std::string& path, std::string_view bytes, std::string_view tag);

/// Removes temporary files of `path` left behind by processes that no longer run.
void RemoveStaleTemporaries(const std::string& path);

/// Creates a folder and its parents. True if it exists afterwards.
bool MakeDirs(const std::string& path);

/// The local date as "YYYY-MM-DD".
std::string LocalDateString();

} // namespace td
