#pragma once
// Fixtures for renderer tests: a clean engine per test, and a hidden GL window shared by the
// tests that draw (they skip when there is no display or no GL 3.3 context).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sky.h"
#include "engine/render/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace td::test {

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        RenderSettings::Reset();
        Screen::Set(1280, 720);
    }
    void TearDown() override {
        Engine::Reset();
        Resources::Clear();
        RenderSettings::Reset();
    }
};

/// True once a hidden window with the GL renderer is up (opened on first use, kept open).
inline bool GlAvailable() {
    static int state = -1;
    if (state < 0) {
        state = 0;
        if (std::getenv("DISPLAY")) {
            WindowSettings ws;
            ws.width = 640;
            ws.height = 360;
            ws.hidden = true;
            ws.vsync = false;
            if (Window::Open(ws) && Renderer::UseGl()) state = 1;
            // Close it at exit so leak checkers see the driver's memory given back.
            std::atexit([] {
                Window::Close();
                SDL_Quit();
            });
        }
    }
    return state == 1;
}

class GlRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (!GlAvailable()) GTEST_SKIP() << "no display or no OpenGL 3.3 context";
    }
};

inline GameObject* Shape(const char* name, std::shared_ptr<Mesh> mesh, Color c, Vec3 pos, Vec3 euler = Vec3(0),
                         Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshRenderer>(std::move(mesh), std::make_shared<Material>(c));
    go->transform().SetLocalPosition(pos);
    go->transform().SetLocalEulerAngles(euler);
    return go;
}

/// A jointed stick figure standing on the origin, about 1.8 m tall, in one colour.
inline GameObject* Figure(Color c, Vec3 at) {
    GameObject* root = GameObject::Create("Figure");
    root->transform().SetPosition(at);
    Transform* t = &root->transform();
    auto limb = Mesh::Capsule(0.09f, 0.75f, 12);
    Shape("Pelvis", Mesh::Capsule(0.16f, 0.45f, 16), c, {0, 1.0f, 0}, {0, 0, 90}, t);
    Shape("Chest", Mesh::Capsule(0.2f, 0.7f, 16), c, {0, 1.35f, 0}, Vec3(0), t);
    Shape("Head", Mesh::Sphere(0.17f, 16, 12), c, {0, 1.85f, 0}, Vec3(0), t);
    Shape("LeftArm", limb, c, {-0.42f, 1.4f, 0}, {0, 0, -60}, t);
    Shape("RightArm", limb, c, {0.42f, 1.4f, 0}, {0, 0, 60}, t);
    Shape("LeftLeg", Mesh::Capsule(0.11f, 0.95f, 12), c, {-0.16f, 0.48f, 0}, {0, 0, -8}, t);
    Shape("RightLeg", Mesh::Capsule(0.11f, 0.95f, 12), c, {0.16f, 0.48f, 0}, {0, 0, 8}, t);
    return root;
}

/// Ground, a few shapes, a ramp, the figure, a sun and a sky; camera looks at the figure.
inline Camera* TestScene(int sky = 0) {
    RenderSettings::SetSkybox(Sky::Get(sky));
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({50, -35, 0});
    sun->AddComponent<Light>();
    Shape("Ground", Mesh::Plane(200, 200, 8), Color::Bytes(112, 160, 84), Vec3(0));
    Shape("BlueBox", Mesh::Box(Vec3(2)), Color::Bytes(60, 110, 200), {-4, 1, 4}, {0, 30, 0});
    Shape("YellowCyl", Mesh::Cylinder(0.8f, 3), Color::Bytes(235, 190, 60), {4.5f, 1.5f, 5});
    Shape("Ramp", Mesh::Wedge(Vec3(3, 1.5f, 4)), Color::Bytes(200, 120, 70), {-3, 0.75f, -1});
    Shape("Cone", Mesh::Cone(0.7f, 1.6f), Color::Bytes(240, 240, 240), {3, 0.8f, 0});
    Figure(Color::Bytes(220, 40, 40), Vec3(0));
    GameObject* fx = GameObject::Create("Burst");
    fx->transform().SetPosition({2.5f, 2.5f, 3});
    ParticlePresets::Explosion(*fx, 0.6f)->Play();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 2.2f, -5.5f});
    cam->transform().LookAt({0, 1.25f, 0});
    return cam->AddComponent<Camera>();
}

} // namespace td::test
