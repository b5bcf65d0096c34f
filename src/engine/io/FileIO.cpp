#include "engine/io/FileIO.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fcntl.h>
#include <unistd.h>

namespace td {

namespace fs = std::filesystem;

namespace {
bool gCrashBeforeRename = false;
}

bool ReadFile(const std::string& path, std::string& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::string data;
    char buf[1 << 16];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    if (ok) out = std::move(data);
    return ok;
}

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
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && !MakeDirs(parent.string())) {
        Log::Error("io", "cannot create folder " + parent.string());
        return false;
    }
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("io", "cannot write " + tmp + ": " + std::strerror(errno));
        return false;
    }
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            Log::Error("io", "cannot write " + tmp + ": " + std::strerror(errno));
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        p += w;
        left -= size_t(w);
    }
    // The data must be on disk before the rename makes it the file of record.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        Log::Error("io", "cannot flush " + tmp + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    if (gCrashBeforeRename) return false;
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        Log::Error("io", "cannot replace " + path + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

void SetCrashBeforeRenameForTest(bool crash) { gCrashBeforeRename = crash; }

std::string LocalDateString() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

std::string MoveAside(const std::string& path, std::string_view tag) {
    std::string base = path + "." + std::string(tag) + "-" + LocalDateString();
    std::string target = base;
    std::error_code ec;
    for (int i = 1; fs::exists(target, ec); ++i) target = base + "-" + std::to_string(i);
    fs::rename(path, target, ec);
    if (ec) {
        Log::Error("io", "cannot move aside " + path + ": " + ec.message());
        return "";
    }
    return target;
}

} // namespace td
