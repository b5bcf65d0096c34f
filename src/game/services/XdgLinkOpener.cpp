#include "game/services/XdgLinkOpener.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace td {

bool XdgLinkOpener::Open(const std::string& url) {
    if (!IsWebLink(url)) {
        Log::Warn("services", "not a web link, not opened: " + url);
        return false;
    }
    // Built before the fork: the child only calls what is safe between fork and exec.
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(url.c_str()), nullptr};
    pid_t child = ::fork();
    if (child < 0) {
        Log::Warn("services", "link not opened: fork failed");
        return false;
    }
    if (child == 0) {
        // The grandchild runs the handler; the child exits at once so it can be reaped now.
        if (::fork() == 0) {
            int null = ::open("/dev/null", O_RDWR);
            if (null >= 0) {
                ::dup2(null, 0);
                ::dup2(null, 1);
                ::dup2(null, 2);
            }
            ::execvp(program, argv);
            ::_exit(127);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return true;
}

} // namespace td
