#include "engine/io/FileIO.h"

#include "engine/core/Log.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace td {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinkHops = 16;   // symbolic links followed before giving up (a loop)
constexpr int kMaxAsideNames = 1000;  // dated names tried before giving up
constexpr const char* kTmpInfix = ".tmp-";

bool gCrashBeforeRename = false;
void (*gStepHook)(const char*) = nullptr;
std::atomic<unsigned> gTmpCounter{0};

void Step(const char* name) {
    if (gStepHook) gStepHook(name);
}

std::string Errno() { return std::strerror(errno); }

const char* KindName(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder, not a file";
    if (S_ISFIFO(mode)) return "a FIFO, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
    if (S_ISSOCK(mode)) return "a socket, not a file";
    return "not a regular file";
}

// Where a write to `path` must land: the final target of a chain of symbolic links, so a
// linked save stays linked.
std::string WriteTarget(const std::string& path) {
    fs::path p = path;
    std::error_code ec;
    for (int hop = 0; hop < kMaxLinkHops && fs::is_symlink(p, ec); ++hop) {
        fs::path next = fs::read_symlink(p, ec);
        if (ec) break;
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    return p.string();
}

void SyncFolder(const std::string& folder) {
    Step("sync-folder");
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string Parent(const std::string& path) { return fs::path(path).parent_path().string(); }

// A temporary name no other write uses: this process's id and a counter.
std::string TemporaryName(const std::string& path) {
    return path + kTmpInfix + std::to_string(::getpid()) + "-" + std::to_string(gTmpCounter++);
}

// Writes all of `data` to a new file `tmp` and syncs it. False with `error` set on failure,
// and then `tmp` is gone.
bool WriteNewFile(const std::string& tmp, std::string_view data, std::string& error) {
    Step("open");
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write " + tmp + ": " + Errno();
        return false;
    }
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        Step("write");
        ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            error = "cannot write " + tmp + ": " + Errno();
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        p += w;
        left -= size_t(w);
    }
    // The data must be on disk before a rename or link makes it a file of record.
    Step("sync");
    bool synced = ::fsync(fd) == 0;
    Step("close");
    if (!synced || ::close(fd) != 0) {
        error = "cannot flush " + tmp + ": " + Errno();
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

std::string AsideBase(const std::string& path, std::string_view tag) {
    return path + "." + std::string(tag) + "-" + LocalDateString();
}

std::string AsideName(const std::string& base, int i) { return i == 0 ? base : base + "-" + std::to_string(i); }

} // namespace

ReadResult ReadFileBounded(const std::string& path, std::string& out, size_t maxBytes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return {ReadStatus::NotFound, "not found"};
        return {ReadStatus::Unreachable, Errno()};
    }
    if (!S_ISREG(st.st_mode)) return {ReadStatus::NotRegular, KindName(st.st_mode)};
    // Non-blocking, so a FIFO swapped in after the check cannot stall the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return {ReadStatus::NotFound, "not found"};
        return {ReadStatus::Failed, Errno()};
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {ReadStatus::NotRegular, KindName(st.st_mode)};
    }
    if (uint64_t(st.st_size) > maxBytes) {
        ::close(fd);
        return {ReadStatus::TooLarge, "larger than " + std::to_string(maxBytes) + " bytes"};
    }
    std::string data;
    data.reserve(size_t(st.st_size));
    char buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            std::string reason = Errno();
            ::close(fd);
            return {ReadStatus::Failed, reason};
        }
        if (n == 0) break;
        // A file that grows while it is read is still held to the bound.
        if (data.size() + size_t(n) > maxBytes) {
            ::close(fd);
            return {ReadStatus::TooLarge, "larger than " + std::to_string(maxBytes) + " bytes"};
        }
        data.append(buf, size_t(n));
    }
    ::close(fd);
    out = std::move(data);
    return {};
}

bool ReadFile(const std::string& path, std::string& out) { return ReadFileBounded(path, out, kMaxReadBytes).ok(); }

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool MakeDirs(const std::string& path) {
    if (path.empty()) return true;
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

bool WriteFileAtomic(const std::string& path, std::string_view data) {
    std::string target = WriteTarget(path);
    std::string parent = Parent(target);
    if (!parent.empty() && !MakeDirs(parent)) {
        Log::Error("io", "cannot create folder " + parent);
        return false;
    }
    std::string tmp = TemporaryName(target);
    std::string error;
    if (!WriteNewFile(tmp, data, error)) {
        Log::Error("io", error);
        return false;
    }
    if (gCrashBeforeRename) return false;
    Step("rename");
    if (std::rename(tmp.c_str(), target.c_str()) != 0) {
        Log::Error("io", "cannot replace " + target + ": " + Errno());
        ::unlink(tmp.c_str());
        return false;
    }
    SyncFolder(parent);
    return true;
}

void SetCrashBeforeRenameForTest(bool crash) { gCrashBeforeRename = crash; }

void SetFileStepHookForTest(void (*hook)(const char* step)) { gStepHook = hook; }

std::string LocalDateString() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

std::string MoveAside(const std::string& path, std::string_view tag) {
    std::string base = AsideBase(path, tag);
    for (int i = 0; i < kMaxAsideNames; ++i) {
        std::string target = AsideName(base, i);
        // Never replaces an earlier damaged file: the rename fails if the name is taken.
        Step("rename");
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
            SyncFolder(Parent(path));
            return target;
        }
        if (errno == EEXIST) continue;
        if (errno == EINVAL || errno == ENOSYS) {
            // A file system without no-replace renames: check, then rename.
            std::error_code ec;
            if (fs::exists(fs::symlink_status(target, ec))) continue;
            fs::rename(path, target, ec);
            if (!ec) return target;
            Log::Error("io", "cannot move aside " + path + ": " + ec.message());
            return "";
        }
        break;
    }
    Log::Error("io", "cannot move aside " + path + ": " + Errno());
    return "";
}

std::string CopyAside(const std::string& path, std::string_view bytes, std::string_view tag) {
    std::string tmp = TemporaryName(path);
    std::string error;
    if (!WriteNewFile(tmp, bytes, error)) {
        Log::Error("io", "cannot copy aside " + path + ": " + error);
        return "";
    }
    std::string base = AsideBase(path, tag);
    std::string kept;
    for (int i = 0; i < kMaxAsideNames && kept.empty(); ++i) {
        std::string target = AsideName(base, i);
        // link() appears whole under its name or not at all, and never replaces.
        Step("link");
        if (::link(tmp.c_str(), target.c_str()) == 0) kept = target;
        else if (errno != EEXIST) break;
    }
    if (kept.empty()) Log::Error("io", "cannot copy aside " + path + ": " + Errno());
    Step("unlink");
    ::unlink(tmp.c_str());
    if (!kept.empty()) SyncFolder(Parent(path));
    return kept;
}

void RemoveStaleTemporaries(const std::string& path) {
    fs::path p = path;
    std::string prefix = p.filename().string() + kTmpInfix;
    std::error_code ec;
    for (fs::directory_iterator it(p.parent_path().empty() ? "." : p.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0 || !it->is_regular_file(ec)) continue;
        long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        // A writer still running may be about to rename its file: only the dead are swept.
        if (pid > 0 && (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)) fs::remove(it->path(), ec);
    }
}

} // namespace td
