/*
 * Keeps the enabled listeners as a stack of weak-checked references, so disabling the newest hands
 * control back to the one enabled before it.
 */
#include "engine/audio/AudioListener.h"

#include "engine/core/Object.h"

#include <algorithm>
#include <vector>

namespace td {

namespace {
std::vector<Ref<AudioListener>>& Listeners() {
    static std::vector<Ref<AudioListener>> l;
    return l;
}
} // namespace

void AudioListener::OnEnable() { Listeners().push_back(Ref<AudioListener>(this)); }

void AudioListener::OnDisable() {
    auto& l = Listeners();
    // Also sweeps out references whose object is gone, wherever they sit in the list.
    l.erase(std::remove_if(l.begin(), l.end(), [&](const Ref<AudioListener>& r) { return !r || r.Get() == this; }),
            l.end());
}

AudioListener* AudioListener::Current() {
    auto& l = Listeners();
    while (!l.empty() && !l.back()) l.pop_back();
    return l.empty() ? nullptr : l.back().Get();
}

} // namespace td
