/*
 * Shows one camera rig at a time, chosen by its position among the manager's child objects, which
 * Awake lists before the game state picks the first one.
 */
#include "game/camera/CameraManager.h"

#include "game/core/GameManager.h"

namespace td {

namespace {
// Indices into listCamera, so reordering the child objects changes which rig they mean.
constexpr int kFollowCamera = 0;
constexpr int kEditorCamera = 3;
} // namespace

void CameraManager::Awake() {
    MonoSingleton::Awake();
    listCamera.clear();
    for (Transform* child : transform().children()) {
        listCamera.emplace_back(child->gameObject());
        if (child->gameObject()->name() == "SelectTrapCamera")
            SetTrapCamera = child->gameObject()->GetComponent<td::SetTrapCamera>();
    }
    InitCamera();
}

void CameraManager::SelectCamera(int cameraNum) {
    // All go off first, so a number out of range, such as -1, leaves no rig active.
    for (const Ref<GameObject>& rig : listCamera)
        if (GameObject* ob = rig.Get()) ob->SetActive(false);
    if (cameraNum < 0 || cameraNum >= int(listCamera.size())) return;
    if (GameObject* ob = listCamera[size_t(cameraNum)].Get()) ob->SetActive(true);
}

void CameraManager::InitCamera() {
    // States other than Menu and Editor leave the rigs as they are.
    if (GameManager::gameState == GameState::Menu) SelectCamera(kFollowCamera);
    else if (GameManager::gameState == GameState::Editor) SelectCamera(kEditorCamera);
}

int CameraManager::currentCamera() const {
    for (size_t i = 0; i < listCamera.size(); ++i)
        if (GameObject* ob = listCamera[i].Get(); ob && ob->activeSelf()) return int(i);
    return -1;
}

} // namespace td
