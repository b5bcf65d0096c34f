#pragma once
// A clean game with physics for each character test, and small builders: a game manager, the
// score tally and gameplay screen, bodies on chosen layers.
#include "core/GameFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/AudioManager.h"
#include "game/character/CharacterController.h"
#include "game/character/PlayerController.h"
#include "game/run/SummaryScore.h"
#include "game/run/UIGamePlay.h"
#include "game/vehicles/VehicleController.h"

namespace td::test {

class CharacterTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ResetCharacter();
    }
    void TearDown() override {
        ResetCharacter();
        GameTest::TearDown();
    }
    void ResetCharacter() {
        Physics::Reset();
        Physics::Install();
        VehicleController::VehicleType = VehicleType::None;
        PlayerController::IsFalling = false;
        CharacterController::CharacterType = CharacterType::StickUgly;
        AudioManager::canVoice = true;
        UIGamePlay::isHoldingMouse = false;
    }

    /// A game manager, the run's tally and its screen; the state is Playing.
    void StartRun() {
        gm_ = StartGame([] {
            GameObject::Create("SummaryScore")->AddComponent<SummaryScore>();
            GameObject::Create("UIGamePlay")->AddComponent<UIGamePlay>();
        });
        GameManager::gameState = GameState::Playing;
    }
    SummaryScore& tally() { return *SummaryScore::Instance(); }
    void ClearTally() {
        SummaryScore& t = tally();
        t.DamageScore = t.AirTimeScore = t.FlipScore = t.BoneBreakingScore = t.VehicleBreakingScore =
            t.DismemberScore = 0;
    }
    int screenScore() { return UIGamePlay::Instance()->score; }

    /// A box body of 1 kg at `position` on `layer`, dynamic unless told.
    static GameObject* Body(const char* name, Vec3 position, int layer = 0, bool kinematic = false) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform().SetPosition(position);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetKinematic(kinematic);
        go->AddComponent<BoxCollider>()->SetSize(Vec3(0.2f));
        return go;
    }
    /// Static scenery: a box of `size` on `layer`.
    static GameObject* Ground(Vec3 position, Vec3 size, int layer, Vec3 euler = Vec3(0)) {
        GameObject* go = GameObject::Create("Ground");
        go->SetLayer(layer);
        go->transform().SetPosition(position);
        go->transform().SetEulerAngles(euler);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
    /// A contact as the physics step reports it.
    static Collision Contact(float speed, int layer, GameObject* other = nullptr) {
        Collision c;
        c.layer = layer;
        c.gameObject = other;
        c.relativeVelocity = Vec3(0, speed, 0);
        return c;
    }

    GameManager* gm_ = nullptr;
};

} // namespace td::test
