#include "game/camera/DollyTrackCamera.h"

#include "engine/camrig/DollyCamera.h"
#include "engine/camrig/SmoothPath.h"
#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"

namespace td {

void DollyTrackCamera::Start() {
    dolly = GetComponent<DollyCamera>();
    listTarget.clear();
    listDollytrack.clear();
    if (GameObject* targets = Targets.Get())
        for (Transform* child : targets->transform().children()) listTarget.emplace_back(child->gameObject());
    if (GameObject* tracks = DollyTracks.Get())
        for (Transform* child : tracks->transform().children()) listDollytrack.emplace_back(child->gameObject());
    int map = GameManager::MapNumber;
    DollyCamera* cam = dolly.Get();
    // A map without a track of its own (a custom map) leaves the camera where it stands.
    if (!cam || map < 0 || map >= int(listTarget.size()) || map >= int(listDollytrack.size())) return;
    GameObject* track = listDollytrack[size_t(map)].Get();
    SmoothPath* path = track ? track->GetComponent<SmoothPath>() : nullptr;
    if (!path) return;
    hasTrack_ = true;
    cam->SetLookAt(listTarget[size_t(map)].Get());
    cam->SetPath(path);
    cam->pathPosition += kStepPerFrame;
}

void DollyTrackCamera::LateUpdate() {
    if (!hasTrack_) return;
    // Per frame, not per second: the glide is as slow as the frame rate makes it.
    if (DollyCamera* cam = dolly.Get()) cam->pathPosition += kStepPerFrame;
}

} // namespace td
