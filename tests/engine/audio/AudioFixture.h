#pragma once
// A clean engine with silent audio for each test, and small test clips.
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace td::test {

/// A 440 Hz tone `seconds` long at 22050 Hz.
inline std::shared_ptr<AudioClip> ToneClip(float seconds, std::string name = "tone") {
    std::vector<float> s(size_t(std::lround(seconds * 22050)));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(6.2831853f * 440.0f * float(i) / 22050.0f);
    return AudioClip::FromFloats(std::move(name), 22050, s);
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Engine::Reset();
        Audio::Init(true);
    }
    void TearDown() override {
        Engine::Reset();
        Audio::Shutdown();
    }
    /// Runs `n` frames of 1/60 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::RunFrame(1.0f / 60.0f);
    }
    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, const char* name = "Source") {
        AudioSource* s = GameObject::Create(name)->AddComponent<AudioSource>();
        s->SetClip(std::move(clip));
        return s;
    }
};

} // namespace td::test
