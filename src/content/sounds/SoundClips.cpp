#include "content/sounds/SoundClips.h"

#include "content/sounds/RecipeKit.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/audio/AudioManager.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace td {

namespace {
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

std::vector<std::shared_ptr<AudioClip>>& Made() {
    static std::vector<std::shared_ptr<AudioClip>> clips;
    return clips;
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
            clips[i] = synth::ToClip(recipes[i].name, recipes[i].make());
    };
    sounds::RunOnThreads(threads, work);
    return clips;
}

void RegisterSoundClips() {
    if (Made().empty()) Made() = SynthesiseSoundClips();
    for (const auto& clip : Made()) Resources::RegisterAsset<AudioClip>("Sounds/" + clip->name(), clip);
    Resources::RegisterPrefab("AudioManager", [] {
        GameObject* go = GameObject::Create("AudioManager");
        go->AddComponent<AudioManager>()->audioClips = SoundClips();
        return go;
    });
}

const std::vector<std::shared_ptr<AudioClip>>& SoundClips() { return Made(); }

} // namespace td
