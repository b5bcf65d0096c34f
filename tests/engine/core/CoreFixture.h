#pragma once
// A clean engine for each test, and a recorder of life-cycle hooks.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace td::test {

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override {
        Engine::Reset();
        Resources::Clear();
    }
    /// Runs `n` frames of 1/60 s.
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) Engine::RunFrame(dt);
    }
};

/// Appends "<name>.<Hook>" to a shared journal for every hook it receives.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { ++fixedUpdates; }
    void Update() override {
        ++updates;
        if (logUpdates) Note("Update");
    }
    void LateUpdate() override { ++lateUpdates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    int fixedUpdates = 0, updates = 0, lateUpdates = 0;
    bool logUpdates = false;

private:
    void Note(const char* hook) { journal_->push_back(name_ + "." + hook); }
    std::vector<std::string>* journal_;
    std::string name_;
};

} // namespace td::test
