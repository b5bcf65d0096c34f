#pragma once
// A clean physics world per test, a Simulate loop with a per-step callback, scene helpers and
// a component that counts the physics callbacks it receives.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace td::test {

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Physics::Reset();
        Physics::Install();
    }
    void TearDown() override {
        Engine::Reset();
        Physics::Reset();
    }

    /// Runs frames of exactly one fixed step each for `seconds` of game time, calling
    /// `perStep` (if any) after every step with the step's index.
    void Simulate(float seconds, const std::function<void(int)>& perStep = {}) {
        int steps = int(seconds / Time::fixedDeltaTime() + 0.5f);
        for (int i = 0; i < steps; ++i) {
            Engine::RunFrame(Time::fixedDeltaTime() / std::max(Time::timeScale(), 1e-6f));
            if (perStep) perStep(i);
        }
    }

    static GameObject* Ground(float topY = 0, int layer = 0) {
        GameObject* g = GameObject::Create("Ground");
        g->SetLayer(layer);
        g->transform().SetPosition(Vec3(0, topY - 0.5f, 0));
        g->AddComponent<BoxCollider>()->SetSize(Vec3(100, 1, 100));
        return g;
    }
    static Rigidbody* Ball(const Vec3& at, float radius = 0.1f, float mass = 1.0f) {
        GameObject* b = GameObject::Create("Ball");
        b->transform().SetPosition(at);
        auto* rb = b->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        b->AddComponent<SphereCollider>()->SetRadius(radius);
        return rb;
    }
    static Rigidbody* Box(const Vec3& at, const Vec3& size, float mass = 1.0f) {
        GameObject* b = GameObject::Create("Box");
        b->transform().SetPosition(at);
        auto* rb = b->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        b->AddComponent<BoxCollider>()->SetSize(size);
        return rb;
    }
};

/// Counts physics callbacks and keeps the first collision's impact data.
class Probe : public Component {
public:
    void OnCollisionEnter(const Collision& c) override {
        if (collisions++ == 0) {
            firstRelativeVelocity = c.relativeVelocity;
            firstContacts = c.contactCount();
            if (c.contactCount() > 0) firstNormal = c.GetContact(0).normal;
        }
        hitNames.push_back(c.gameObject->name());
    }
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider&) override { ++exits; }
    void OnJointBreak(float force) override {
        ++breaks;
        breakValue = force;
    }

    int collisions = 0, enters = 0, stays = 0, exits = 0, breaks = 0;
    float breakValue = 0;
    int firstContacts = 0;
    Vec3 firstRelativeVelocity{0};
    Vec3 firstNormal{0};
    std::vector<std::string> hitNames;
};

} // namespace td::test
