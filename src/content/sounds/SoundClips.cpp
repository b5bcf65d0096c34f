#include "content/sounds/SoundClips.h"

#include "content/sounds/RecipeKit.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipBaker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/io/DataFolder.h"
#include "game/audio/AudioManager.h"

#include <algorithm>
#include <atomic>
#include <string_view>
#include <thread>

namespace td {

namespace {

/// What each recipe renders: its length in samples and a fingerprint (FNV-1a of its 16-bit
/// samples). The length lets a clip exist before it is made; the fingerprint is the clip's
/// cache key, so changing a recipe (and this entry with it, which a test asks for) retires the
/// clips that players have cached.
struct ClipFact {
    std::string_view name;
    int samples;
    uint64_t fingerprint;
};
constexpr ClipFact kClipFacts[] = {
#include "content/sounds/SoundClipFacts.inc"
};

// The order the game first needs its clips in: the menu's music and interface sounds, then the
// course music and what every run plays; the rest follow in recipe order.
constexpr std::string_view kFirstNeeded[] = {
    "BGM_Menu_LOOP", "UI_Button", "UI_ItemBuy", "UI_Tool_Unlocked", "Ingame_Reward", "BGM_Ingame_LOOP",
    "UI_TimeCountDown", "Character_Impact_Med1", "Character_Impact_Med2", "Ingame_Bonecrash1", "Ingame_Bonecrash2",
    "Voice_MaleGrunt1", "Voice_MaleGrunt2", "Voice_MaleGrunt3", "Voice_MaleGrunt4", "Voice_MaleGrunt5",
    "Voice_MaleGrunt6", "Voice_MaleGrunt7", "Voice_MaleGrunt8", "Voice_MaleScream1", "Voice_MaleScream2",
    "Voice_MaleScream3", "Voice_MaleScream4", "Voice_MaleScream5", "BGM_ResultScreen", "Ingame_NewHighScore",
};

const std::vector<sounds::ClipRecipe>& Recipes() {
    static const std::vector<sounds::ClipRecipe> recipes = [] {
        std::vector<sounds::ClipRecipe> r;
        // The music first: the longest renders start first, so the threads finish together.
        sounds::AddMusicRecipes(r);
        sounds::AddImpactRecipes(r);
        sounds::AddTrapRecipes(r);
        sounds::AddVehicleRecipes(r);
        sounds::AddVoiceRecipes(r);
        sounds::AddUiRecipes(r);
        return r;
    }();
    return recipes;
}

const ClipFact* FindFact(std::string_view name) {
    for (const ClipFact& f : kClipFacts)
        if (f.name == name) return &f;
    return nullptr;
}

std::atomic<int> gRendered{0};

// Every render goes through here, so a run can tell how much it synthesised.
synth::Buffer RenderRecipe(const sounds::ClipRecipe& recipe) {
    ++gRendered;
    return recipe.make();
}

std::vector<std::shared_ptr<AudioClip>>& Registered() {
    static std::vector<std::shared_ptr<AudioClip>> clips;
    return clips;
}

std::unique_ptr<ClipBaker>& Baker() {
    static std::unique_ptr<ClipBaker> baker;
    return baker;
}

} // namespace

std::vector<std::string> SoundClipNames() {
    std::vector<std::string> names;
    for (const auto& r : Recipes()) names.emplace_back(r.name);
    return names;
}

std::vector<std::shared_ptr<AudioClip>> SynthesiseSoundClips(int threads) {
    const auto& recipes = Recipes();
    std::vector<std::shared_ptr<AudioClip>> clips(recipes.size());
    if (threads <= 0) threads = int(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::min(threads, int(recipes.size()));
    // Each recipe owns its seeds, so the result does not depend on which thread ran it.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < recipes.size(); i = next++)
            clips[i] = synth::ToClip(recipes[i].name, RenderRecipe(recipes[i]));
    };
    sounds::RunOnThreads(threads, work);
    return clips;
}

std::vector<std::shared_ptr<AudioClip>> PendingSoundClips() {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const auto& r : Recipes()) {
        const ClipFact* fact = FindFact(r.name);
        // A recipe without its entry is a programmer error that the facts test names; until it
        // is fixed the clip is made at once, so the game still has its sound.
        if (!fact) clips.push_back(synth::ToClip(r.name, RenderRecipe(r)));
        else clips.push_back(AudioClip::Pending(r.name, synth::kRate, fact->samples));
    }
    return clips;
}

uint64_t SoundClipKey(const std::string& name) {
    const ClipFact* fact = FindFact(name);
    return fact ? fact->fingerprint : 0;
}

std::string SoundCacheFolder() { return DataFolder::File("cache/sounds"); }

std::vector<ClipJob> SoundClipJobs(const std::vector<std::shared_ptr<AudioClip>>& clips, const std::string& cacheDir) {
    const auto& recipes = Recipes();
    std::vector<ClipJob> jobs;
    auto add = [&](size_t i) {
        if (i >= clips.size() || !clips[i]) return;
        for (const ClipJob& j : jobs)
            if (j.clip == clips[i]) return;
        ClipJob job;
        job.clip = clips[i];
        job.key = SoundClipKey(recipes[i].name);
        if (!cacheDir.empty()) job.cachePath = cacheDir + "/" + recipes[i].name + ".clip";
        job.render = [&recipe = recipes[i]] { return RenderRecipe(recipe); };
        jobs.push_back(std::move(job));
    };
    for (std::string_view first : kFirstNeeded)
        for (size_t i = 0; i < recipes.size(); ++i)
            if (recipes[i].name == first) add(i);
    for (size_t i = 0; i < recipes.size(); ++i) add(i);
    return jobs;
}

void RegisterSoundClips() {
    if (Registered().empty()) Registered() = PendingSoundClips();
    for (const auto& clip : Registered()) Resources::RegisterAsset<AudioClip>("Sounds/" + clip->name(), clip);
    Resources::RegisterPrefab("AudioManager", [] {
        GameObject* go = GameObject::Create("AudioManager");
        go->AddComponent<AudioManager>()->audioClips = SoundClips();
        return go;
    });
}

const std::vector<std::shared_ptr<AudioClip>>& SoundClips() { return Registered(); }

void StartSoundClipBaking() {
    if (Baker()) return;
    Baker() = std::make_unique<ClipBaker>(SoundClipJobs(Registered(), SoundCacheFolder()));
    Baker()->Start();
}

void StopSoundClipBaking() { Baker().reset(); }

void FinishSoundClipsNow() {
    StopSoundClipBaking();
    ClipBaker now(SoundClipJobs(Registered(), ""));
    now.FinishNow();
}

int SoundClipsRendered() { return gRendered.load(); }

} // namespace td
