// Developer tool: draws the nine characters side by side into a PNG, to look at them.
//   td_character_lineup out.png [pose]     (needs a display; under Xvfb set DISPLAY)
//   td_character_lineup out.png tumble     the nine thrown down a slope, 1.5 s later
#include "content/characters/CharacterContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sky.h"
#include "engine/render/Window.h"
#include "game/character/PlayerUIBtn.h"
#include "game/character/PoseAnimator.h"
#include "game/core/GameManager.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace td;

// Builds the scene once, poses the lineup, optionally throws it down a slope, then renders a
// single image. Returns 2 for a missing argument, 1 if the display, the content or the saving of
// the PNG fails, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: td_character_lineup OUT.png [pose]\n");
        return 2;
    }
    std::string pose = argc > 2 ? argv[2] : "standing";
    WindowSettings ws;
    ws.width = 640;
    ws.height = 360;
    // The window is needed only for its OpenGL context, as the picture is rendered into an image.
    ws.hidden = true;
    ws.vsync = false;
    if (!Window::Open(ws) || !Renderer::UseGl()) {
        std::fprintf(stderr, "no display or no OpenGL 3.3 context\n");
        return 1;
    }
    // The same size as the image rendered at the end, not that of the hidden window.
    Screen::Set(1800, 700);
    if (!RegisterCharacterContent()) return 1;
    RenderSettings::SetSkybox(Sky::Get(0));

    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles(Vec3(50, -30, 0));
    sun->AddComponent<Light>();
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<MeshRenderer>(Mesh::Plane(40, 20, 8), std::make_shared<Material>(Color::Bytes(120, 160, 90)));

    std::vector<GameObject*> lineup;
    for (int t = 1; t <= 9; ++t) lineup.push_back(Instantiate(std::string(CharacterTypeName(CharacterType(t)))));
    Engine::RunFrame(1.0f / 60.0f);  // placement puts each at the course start first
    for (int t = 1; t <= 9; ++t) {
        GameObject* c = lineup[size_t(t - 1)];
        // Centres the row on character 5: x runs from -4.2 for the first to 4.2 for the ninth, and
        // the yaw below from 164 to 196 degrees.
        c->transform().SetPosition(Vec3((t - 5) * 1.05f, 0, 0));
        c->transform().SetEulerAngles(Vec3(0, 180 + (t - 5) * 4.0f, 0));
        // Character 2 has its own standing pose; any other pose name is passed on unchanged to all
        // nine.
        if (auto* a = c->GetComponent<PoseAnimator>()) a->Play(t == 2 && pose == "standing" ? "fatPose4" : pose);
    }
    GameObject* camGo = GameObject::Create("Camera");
    camGo->transform().SetPosition(Vec3(0, 1.5f, -7.5f));
    camGo->transform().LookAt(Vec3(0, 0.95f, 0));
    auto* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = 30;
    if (pose == "tumble") {
        // Physics is installed only for the tumble, so the plain lineup keeps its poses.
        Physics::Install();
        GameObject* slope = GameObject::Create("Slope");
        slope->SetLayer(14);
        slope->transform().SetPosition(Vec3(0, -3.0f, 6));
        slope->transform().SetEulerAngles(Vec3(25, 0, 0));
        slope->AddComponent<BoxCollider>()->SetSize(Vec3(24, 0.5f, 16));
        slope->AddComponent<MeshRenderer>(Mesh::Box(Vec3(24, 0.5f, 16)),
                                          std::make_shared<Material>(Color::Bytes(150, 140, 120)));
        GameManager::gameState = GameState::Playing;
        for (GameObject* c : lineup) {
            // Doubling the spacing to 2.1 puts the outermost at 8.4 either side, still within the
            // slope's half width of 12.
            c->transform().SetPosition(Vec3(c->transform().position().x * 2.0f, 1.5f, 0));
            c->transform().SetEulerAngles(Vec3(0, 0, 0));
        }
        Engine::RunFrame(1.0f / 60.0f);
        for (GameObject* c : lineup) {
            auto* ui = c->GetComponent<PlayerUIBtn>();
            ui->SelectPosToPush();
            ui->Push();
            ui->PushWithPower(0.4f);
        }
        for (int i = 0; i < 45; ++i) Engine::RunFrame(1.0f / 60.0f);
        // The thrown characters spread out below the start, so the camera moves up and back and
        // its view widens from 30 to 55 degrees.
        camGo->transform().SetPosition(Vec3(0, 6.0f, -9.0f));
        camGo->transform().LookAt(Vec3(0, -1.0f, 3.0f));
        cam->fieldOfView = 55;
    }
    Engine::RunFrame(1.0f / 60.0f);
    PixelImage image = Renderer::RenderToImage(*cam, 1800, 700);
    bool ok = image.SavePng(argv[1]);
    // The image is already saved by now. The renderer goes before the window because its OpenGL
    // objects belong to the window's context.
    Renderer::Shutdown();
    Window::Close();
    return ok ? 0 : 1;
}
