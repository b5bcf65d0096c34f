#pragma once
// A clean game for each sound test: fresh engine, silent audio, its own data folder, and a
// sound manager built from short test clips (synthesising the real ones is SoundClipsTest's).
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PlayerPrefs.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"

#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace td::test {

/// A quiet tone `seconds` long named `name`.
inline std::shared_ptr<AudioClip> TestClip(const std::string& name, float seconds) {
    std::vector<int16_t> s(size_t(seconds * 22050), int16_t(1000));
    return std::make_shared<AudioClip>(name, 22050, std::move(s));
}

class AudioGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        static std::atomic<int> counter{0};
        dataDir_ = (std::filesystem::temp_directory_path() /
                    ("td-audio-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                       .string();
        std::filesystem::remove_all(dataDir_);
        DataFolder::Set(dataDir_);
        Reset();
    }
    void TearDown() override {
        Reset();
        DataFolder::Set("");
        PlayerPrefs::Reload();
        std::filesystem::remove_all(dataDir_);
    }
    /// Forgets everything in memory, as a restart would; the data folder stays.
    void Reset() {
        Engine::Reset();
        Resources::Clear();
        PlayerPrefs::Reload();
        Audio::Init(true);
        Random::InitState(1);
        GameManager::gameState = GameState::Menu;
        AudioManager::canVoice = true;
    }
    void Restart() {
        PlayerPrefs::Save();
        Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::RunFrame(1.0f / 60.0f);
    }

    /// One clip per created sound, 1 s long (voices 0.5 s), leaving out `missing`.
    static std::vector<std::shared_ptr<AudioClip>> Clips(const std::set<soundType>& missing = {}) {
        std::vector<std::shared_ptr<AudioClip>> clips;
        for (int v = 2; v < kSoundTypeCount; ++v) {
            soundType t = soundType(v);
            if (missing.count(t)) continue;
            clips.push_back(TestClip(std::string(SoundTypeName(t)), AudioManager::IsVoice(t) ? 0.5f : 1.0f));
        }
        return clips;
    }

    /// A manager holding `clips`, woken the way a scene build wakes it.
    AudioManager* MakeManager(std::vector<std::shared_ptr<AudioClip>> clips = Clips()) {
        World::BeginConstruction();
        AudioManager* m = GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        m->audioClips = std::move(clips);
        World::EndConstruction();
        return m;
    }

    AudioSource* Source(AudioManager* m, soundType t) {
        AudioSource* s = m->GetSource(t);
        EXPECT_NE(s, nullptr) << SoundTypeName(t);
        return s;
    }

    std::string dataDir_;
};

} // namespace td::test
