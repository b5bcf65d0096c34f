#pragma once
// The game's sound clips: synthesised from their recipes at start-up and registered by name.
#include <memory>
#include <string>
#include <vector>

namespace td {

class AudioClip;

/// Names of every clip, one per soundType that gets a source.
std::vector<std::string> SoundClipNames();
/// Renders every clip on up to `threads` threads (0: one per core). Deterministic.
std::vector<std::shared_ptr<AudioClip>> SynthesiseSoundClips(int threads = 0);
/// Makes the clips (once per program) and registers each as the asset "Sounds/<name>", and
/// the prefab "AudioManager": the sound manager holding every clip. Called at start-up.
void RegisterSoundClips();
/// The clips made by RegisterSoundClips, in recipe order (empty before it).
const std::vector<std::shared_ptr<AudioClip>>& SoundClips();

} // namespace td
