#pragma once
// What the command line asked for.
#include <cstdint>
#include <string>

namespace td {

struct AppOptions {
    bool headless = false;     // --headless: no window, no audio device
    int frames = -1;           // --frames N: stop after N frames (-1: run until closed)
    uint32_t seed = 0;         // --seed N
    bool hasSeed = false;
    std::string dataDir;       // --data-dir DIR
    std::string screenshot;    // --screenshot FILE: the last frame as PNG
    std::string play;          // --play MAP: one scripted run, report printed as JSON
    std::string character;     // --character TYPE
    std::string vehicle;       // --vehicle TYPE
    std::string kit;           // --kit TYPE
    std::string traps;         // --traps LIST
    int custom = -1;           // --custom N: the custom map played as --play 20 (-1: none)
    std::string replay;        // --replay FILE: plays a saved replay
    float power = -1;          // --power P (0..1)
    int width = 1280;          // --size WxH of the window
    int height = 720;
};

} // namespace td
