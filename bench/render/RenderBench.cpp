// Frame time of a course-sized scene (a few hundred pieces of track and scenery, a ragdoll,
// particles, the sun's shadow map, sky and fog) at 1280 x 720, against a bare clear-and-swap
// frame measured in the same run.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sky.h"
#include "engine/render/Window.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace td {
namespace {

std::vector<double> gScene, gBare;

// Swings the ragdoll's limbs and rocks its body every frame, as a tumbling doll does: its
// shadow and its draws are the moving part of the frame.
class Flail : public Component {
public:
    void Update() override {
        float t = Time::time();
        transform().SetLocalEulerAngles({10 * std::sin(t * 1.3f), t * 40, 15 * std::sin(t * 2.1f)});
        for (int i = 0; i < transform().childCount(); ++i) {
            Transform* limb = transform().GetChild(i);
            Vec3 e = limb->localEulerAngles();
            limb->SetLocalEulerAngles({35 * std::sin(t * 3 + float(i)), e.y, e.z});
        }
    }
};

GameObject* Piece(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, Vec3 pos,
                  Vec3 euler = Vec3(0), Vec3 scale = Vec3(1), Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    go->transform().SetLocalPosition(pos);
    go->transform().SetLocalEulerAngles(euler);
    go->transform().SetLocalScale(scale);
    return go;
}

void BuildCourse() {
    RenderSettings::SetSkybox(Sky::Get(0));
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({45, -30, 0});
    sun->AddComponent<Light>();

    auto box = Mesh::Box(), cyl = Mesh::Cylinder(0.5f, 1, 16), wedge = Mesh::Wedge(), cone = Mesh::Cone(0.5f, 1, 12);
    auto track = std::make_shared<Material>(Color::Bytes(150, 150, 160));
    auto rail = std::make_shared<Material>(Color::Bytes(220, 70, 50));
    auto grass = std::make_shared<Material>(Color::Bytes(100, 150, 80));
    auto rock = std::make_shared<Material>(Color::Bytes(130, 120, 110));
    auto tree = std::make_shared<Material>(Color::Bytes(50, 110, 60));
    auto trunk = std::make_shared<Material>(Color::Bytes(110, 80, 50));
    // The ground only receives shadows, as course content sets it up.
    Piece("Ground", Mesh::Plane(600, 600, 16), grass, {0, -20, 150})->GetComponent<MeshRenderer>()->castShadows = false;
    // A 300 m downhill track of 150 segments with rails, and scenery either side.
    for (int i = 0; i < 150; ++i) {
        float z = float(i) * 2.0f, y = -float(i) * 0.12f + 3 * std::sin(float(i) * 0.1f);
        Piece("Track", box, track, {0, y, z}, {3, 0, 0}, {6, 0.4f, 2.1f});
        Piece("RailL", box, rail, {-3.1f, y + 0.5f, z}, Vec3(0), {0.2f, 0.6f, 2.1f});
        Piece("RailR", box, rail, {3.1f, y + 0.5f, z}, Vec3(0), {0.2f, 0.6f, 2.1f});
        if (i % 3 == 0) {
            float side = (i % 2 ? 1.0f : -1.0f) * (10 + float(i % 7) * 3);
            Piece("Trunk", cyl, trunk, {side, y - 2, z}, Vec3(0), {0.6f, 6, 0.6f});
            Piece("Crown", cone, tree, {side, y + 3, z}, Vec3(0), {3, 6, 3});
            Piece("Rock", box, rock, {-side * 0.7f, y - 3, z + 1}, {10, float(i) * 17, 5}, {3, 2, 2.5f});
        }
        if (i % 25 == 10) Piece("Ramp", wedge, rail, {0, y + 0.7f, z}, Vec3(0), {5, 1, 3});
    }
    // Ragdoll on the track near the camera.
    auto skin = std::make_shared<Material>(Color::Bytes(230, 60, 50));
    GameObject* doll = GameObject::Create("Ragdoll");
    doll->transform().SetPosition({0, 1.2f, 20});
    auto limb = Mesh::Capsule(0.09f, 0.75f, 12);
    Piece("Chest", Mesh::Capsule(0.2f, 0.7f), skin, {0, 1.35f, 0}, Vec3(0), Vec3(1), &doll->transform());
    Piece("Pelvis", Mesh::Capsule(0.16f, 0.45f), skin, {0, 1.0f, 0}, {0, 0, 90}, Vec3(1), &doll->transform());
    Piece("Head", Mesh::Sphere(0.17f), skin, {0, 1.85f, 0}, Vec3(0), Vec3(1), &doll->transform());
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            Piece("Limb", limb, skin, {i < 2 ? (i ? 0.4f : -0.4f) : (i == 2 ? -0.15f : 0.15f), 1.4f - float(i / 2) * 0.9f - float(j) * 0.2f, 0},
                  {0, 0, float(i * 40 - 60)}, Vec3(1), &doll->transform());
    doll->AddComponent<Flail>();
    GameObject* boom = GameObject::Create("Boom");
    boom->transform().SetPosition({3, 2, 30});
    ParticlePresets::Explosion(*boom)->Play();
    GameObject* dust = GameObject::Create("Dust");
    dust->transform().SetPosition({0, 0.5f, 22});
    ParticlePresets::DustPuff(*dust)->Play();
    GameObject* smoke = GameObject::Create("Exhaust");
    smoke->transform().SetPosition({1, 1, 18});
    ParticlePresets::ExhaustSmoke(*smoke)->Play();

    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({-5, 5, 10});
    cam->transform().LookAt({0, 1, 22});
    cam->AddComponent<Camera>();
}

double FrameMs(bool scene) {
    auto t0 = std::chrono::steady_clock::now();
    if (scene) {
        Engine::RunFrame(1.0f / 60);
    } else {
        glClearColor(0.2f, 0.3f, 0.4f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glFinish();
    Window::Current()->Swap();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_BareFrame(benchmark::State& state) {
    for (auto _ : state) gBare.push_back(FrameMs(false));
}

void BM_SceneFrame(benchmark::State& state) {
    for (auto _ : state) {
        // Keep the effects alive so every frame has particles to draw.
        if (Time::frameCount() % 90 == 0)
            for (ParticleSystem* ps : ParticleSystem::All()) ps->Play(false);
        gScene.push_back(FrameMs(true));
    }
    state.counters["draws"] = Renderer::stats().drawCalls;
    state.counters["particles"] = Renderer::stats().particles;
    state.counters["triangles"] = Renderer::stats().triangles;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace
} // namespace td

int main(int argc, char** argv) {
    using namespace td;
    Log::SetQuiet(true);
    WindowSettings ws;
    ws.width = 1280;
    ws.height = 720;
    ws.vsync = false;
    if (!std::getenv("DISPLAY") || !Window::Open(ws) || !Renderer::UseGl()) {
        std::printf("render-frame: no display, skipped\n");
        return 0;
    }
    Renderer::Install();
    BuildCourse();
    // Uploads, shader warm-up, and time for the course to settle into merged batches.
    for (int i = 0; i < 30; ++i) FrameMs(true);
    // TD_RENDER_SHOT=FILE: also keep a picture of the scene, to look at.
    if (const char* shot = std::getenv("TD_RENDER_SHOT")) {
        Engine::RunFrame(1.0f / 60);
        Renderer::ReadFrame().SavePng(shot);
    }

    benchmark::RegisterBenchmark("BareFrame", BM_BareFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
    benchmark::RegisterBenchmark("SceneFrame", BM_SceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    double scene = Median(gScene), bare = Median(gBare);
    std::printf("render-frame: %.2f ms vs %.2f ms = ratio %.2f\n", scene, bare, bare > 0 ? scene / bare : 0.0);
    Renderer::Shutdown();
    Window::Close();
    return 0;
}
