#include "content/editor/EditorScene.h"

#include "content/editor/EditorTemplates.h"
#include "content/screens/EditorScreens.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/editor/CameraEditor.h"
#include "game/editor/EditorKeys.h"
#include "game/editor/EditorLayers.h"
#include "game/editor/EditorManager.h"

#include <memory>
#include <string>

namespace td {

namespace {

// The camera stands off the plane x = 0 and looks back along -x: the course runs to the right.
const Vec3 kCameraAt{40.0f, 0.0f, 0.0f};
const Vec3 kCameraEuler{0.0f, 270.0f, 0.0f};
constexpr float kStartSize = 10.0f;  // half the visible height (m)
constexpr float kFarPlane = 200.0f;  // m

// The backdrop: faint lines every few metres behind the plane, stronger ones through the origin.
constexpr float kGridBehind = -8.0f;  // m in x
constexpr float kGridReach = 100.0f;  // m either way: the camera never goes further
constexpr int kGridStep = 5;          // m
constexpr float kGridLine = 0.05f, kAxisLine = 0.14f;  // m

void BuildGrid() {
    GameObject* grid = GameObject::Create("Grid");
    auto faint = std::make_shared<Material>(Color(1, 1, 1, 0.13f), ShaderKind::Unlit);
    auto axis = std::make_shared<Material>(Color(1, 1, 1, 0.35f), ShaderKind::Unlit);
    for (auto* m : {faint.get(), axis.get()}) {
        m->blend = BlendMode::Alpha;
        m->castShadows = false;
        m->receiveShadows = false;
    }
    const float span = 2 * kGridReach;
    auto across = Mesh::Box(Vec3(0.01f, kGridLine, span));
    auto along = Mesh::Box(Vec3(0.01f, span, kGridLine));
    auto acrossAxis = Mesh::Box(Vec3(0.01f, kAxisLine, span));
    auto alongAxis = Mesh::Box(Vec3(0.01f, span, kAxisLine));
    for (int v = -int(kGridReach); v <= int(kGridReach); v += kGridStep) {
        bool origin = v == 0;
        GameObject* h = GameObject::Create("Row" + std::to_string(v), &grid->transform());
        h->transform().SetLocalPosition(Vec3(kGridBehind, float(v), 0));
        h->AddComponent<MeshRenderer>(origin ? acrossAxis : across, origin ? axis : faint);
        GameObject* c = GameObject::Create("Column" + std::to_string(v), &grid->transform());
        c->transform().SetLocalPosition(Vec3(kGridBehind, 0, float(v)));
        c->AddComponent<MeshRenderer>(origin ? alongAxis : along, origin ? axis : faint);
    }
}

} // namespace

void BuildEditorScene() {
    // The manager first: its creation step puts the character in place before the camera's first
    // step centres on it.
    GameObject* managers = GameObject::Create("EditorManager");
    auto* editor = managers->AddComponent<EditorManager>();
    for (TrapType type : EditorManager::EditorTrapTypes())
        editor->trapList.push_back(Prefab{kEditorTrapFolder + std::string(TrapTypeName(type))});
    editor->spawnsParent = GameObject::Create("SpawnsParent");
    editor->layerMask = 1u << uint32_t(editorlayers::kPick);
    GameObject* cast = GameObject::Create("Characters");
    for (CharacterType type : EditorManager::EditorCharacterTypes()) {
        GameObject* figure = BuildEditorCharacter(type);
        figure->transform().SetParent(&cast->transform(), false);
        figure->SetActive(false);
        editor->characterList.emplace_back(figure);
    }
    managers->AddComponent<EditorKeys>();

    GameObject* view = GameObject::Create("EditorCamera");
    view->SetTag("MainCamera");
    view->transform().SetPosition(kCameraAt);
    view->transform().SetEulerAngles(kCameraEuler);
    auto* camera = view->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = kStartSize;
    camera->farClipPlane = kFarPlane;
    auto* cameraEditor = view->AddComponent<CameraEditor>();
    cameraEditor->orthographicSize = kStartSize;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetForward(Vec3(-0.8f, -1.0f, 0.45f));
    sun->AddComponent<Light>()->intensity = 1.15f;

    BuildGrid();
    BuildEditorScreens(*editor, *cameraEditor);
}

} // namespace td
