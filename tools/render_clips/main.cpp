// render_clips: writes the game's synthesised clips as WAV files, to listen to them and to
// check them with ordinary tools (sox X.wav -n stat; sox X.wav -n spectrogram -o X.png).
//   td_render_clips OUT_DIR [NAME...]   all clips, or only the named ones
#include "content/sounds/SoundClips.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: td_render_clips OUT_DIR [NAME...]\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::vector<std::string> wanted(argv + 2, argv + argc);

    // TD_RENDER_THREADS=1 shows the cost of a single core.
    const char* threads = std::getenv("TD_RENDER_THREADS");
    const auto t0 = std::chrono::steady_clock::now();
    const auto clips = td::SynthesiseSoundClips(threads ? std::atoi(threads) : 0);
    const auto t1 = std::chrono::steady_clock::now();
    std::printf("synthesised %zu clips in %.1f ms\n", clips.size(),
                std::chrono::duration<double, std::milli>(t1 - t0).count());

    int written = 0;
    for (const auto& clip : clips) {
        bool want = wanted.empty();
        for (const auto& w : wanted) want = want || w == clip->name();
        if (!want) continue;
        const std::string path = dir + "/" + clip->name() + ".wav";
        if (!td::WriteWav(path, *clip)) return 1;
        std::printf("%-40s %6.2f s\n", clip->name().c_str(), clip->length());
        ++written;
    }
    for (const auto& w : wanted) {
        bool found = false;
        for (const auto& clip : clips) found = found || clip->name() == w;
        if (!found) {
            std::fprintf(stderr, "td_render_clips: no clip named %s\n", w.c_str());
            return 2;
        }
    }
    return written > 0 ? 0 : 1;
}
