#include "app/WindowRunner.h"

#include <cstdio>

namespace td {

int RunWindowed(const AppOptions&) {
    std::fprintf(stderr, "tumbledown: the window is not built yet; running headless\n");
    return -1;
}

} // namespace td
