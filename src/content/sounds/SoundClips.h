#pragma once
// The game's sound clips: registered by name at start-up with their lengths known, and made
// from their recipes later (in the background in a window with sound, never in a silent run).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace td {

class AudioClip;
struct ClipJob;

/// Names of every clip, one per soundType that gets a source.
std::vector<std::string> SoundClipNames();
/// Renders every clip on up to `threads` threads (0: one per core). Deterministic.
std::vector<std::shared_ptr<AudioClip>> SynthesiseSoundClips(int threads = 0);

/// A fresh pending clip per recipe, in recipe order: name, rate and length, no samples yet.
std::vector<std::shared_ptr<AudioClip>> PendingSoundClips();
/// The jobs that fill `clips` (made by PendingSoundClips), in the order the game first needs
/// them (menu music, then the interface sounds, ...), each cached under `cacheDir` ("" keeps
/// no cache).
std::vector<ClipJob> SoundClipJobs(const std::vector<std::shared_ptr<AudioClip>>& clips, const std::string& cacheDir);
/// The cache folder of the clips inside the data folder.
std::string SoundCacheFolder();
/// The cache key of a clip: the fingerprint its recipe promises. 0 for an unknown name.
uint64_t SoundClipKey(const std::string& name);

/// Registers the clips (pending, made once per program) as the assets "Sounds/<name>", and
/// the prefab "AudioManager": the sound manager holding every clip. Called at start-up.
void RegisterSoundClips();
/// The clips registered by RegisterSoundClips, in recipe order (empty before it).
const std::vector<std::shared_ptr<AudioClip>>& SoundClips();
/// Starts making the registered clips in the background, cached in the data folder.
void StartSoundClipBaking();
/// Stops the background making (what is not made stays pending).
void StopSoundClipBaking();
/// Makes every registered clip still pending, now, without a cache (tests, tools).
void FinishSoundClipsNow();
/// How many clips this program rendered from their recipes so far.
int SoundClipsRendered();

} // namespace td
