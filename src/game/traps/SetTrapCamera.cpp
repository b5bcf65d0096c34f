/*
 * Drives the camera offset of the trap-setting view from mouse and touch input, and switches the
 * spot groups it frames. Awake gathers the groups in child order, which makes the map number their
 * index, and hides them; ObstacleBtn later shows one and hands its spots to the target group.
 * While unlocked, Update first clamps the offset, then applies either a pinch or a scroll with a
 * pan. Zoom and Pan write the same offset, and isZoom keeps the pan out for a while after a zoom.
 */
#include "game/traps/SetTrapCamera.h"

#include "engine/camrig/CameraOffset.h"
#include "engine/camrig/GroupCamera.h"
#include "engine/camrig/TargetGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/run/UIGamePlay.h"

#include <algorithm>
#include <array>

namespace td {

namespace {

constexpr int kGameplayCamera = 0;
constexpr float kSpotWeight = 1.0f;
constexpr float kSpotRadius = 0.0f;

// Offset limits per built-in course, in map order.
constexpr std::array<SetTrapClamp, 20> kClamps{{
    {-15, -10, -5, 15, -35, -10},   {-12, -8, -10, 15, -35, -10},  {-12, -8, -10, 15, -35, -10},
    {-12, -8, -10, 0, -35, -10},    {-12, -8, -3, 15, -75, -10},   {-14, -10, 8, 21, -70, -10},
    {-4, 0, -3, 4, -32, -10},       {-3, 2, -2, 5, -108, -15},     {-1, 1, 18, 20, -44, -15},
    {-2, 0, -5, 0, -52, -12},       {-5, 0, 0, 3, -84, -12},       {-2, 5, -13, -7, -58, -12},
    {-16, -10, -49, -43, -90, -12}, {-16, -10, 29, 35, -90, -12},  {-4, 0, 4, 7, -56, -12},
    {-8, -2, -55, -49, -65, -12},   {-4, 0, 4, 6, -44, -12},       {17, 23, 0, 6, -43, -12},
    {4, 8, -8, -3, -40, -12},       {-40, -30, 7, 16, -128, -12},
}};

} // namespace

SetTrapCamera* SetTrapCamera::Current() {
    CameraManager* cameras = CameraManager::Instance();
    return cameras ? cameras->SetTrapCamera.Get() : nullptr;
}

std::optional<SetTrapClamp> SetTrapCamera::ClampFor(int mapNumber) {
    // Only 0 to 19 have a row; for another number Clamp gets nothing and leaves both the offset
    // and firstSet as they are.
    if (mapNumber < 0 || mapNumber >= int(kClamps.size())) return std::nullopt;
    return kClamps[size_t(mapNumber)];
}

void SetTrapCamera::Awake() {
    isLockMouse = false;
    cameraOffset = GetComponent<CameraOffset>();
    virtualCamera = GetComponent<GroupCamera>();
    listTarget.clear();
    if (GameObject* holder = TargetSetTrapCamera.Get())
        for (Transform* child : holder->transform().children()) {
            listTarget.emplace_back(child->gameObject());
            child->gameObject()->SetActive(false);
        }
}

void SetTrapCamera::Update() {
    if (isLockMouse) return;
    // Limits come before this frame's input, so a step past them is pulled back at the next
    // Update.
    Clamp();
    if (Input::touchCount() == 2) {
        Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
        float before = glm::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
        float now = glm::distance(a.position, b.position);
        // Fingers closing from 300 to 200 pixels apart give 100 × 0.015 = 1.5, which at speed 2
        // takes z down by 3: farther away.
        Zoom((before - now) * kPinchZoom);
        return;
    }
    Zoom(Input::mouseScrollDelta().y);
    if (isZoom) return;
    // The pointer pans while it is held down, as a finger on the screen does; a mouse merely
    // moving toward a spot leaves the view alone.
    if (!Input::GetMouseButton(0)) {
        // Zero input still goes through Pan: in x and y the target is then the present offset, and
        // the leftover velocity dies away as a short glide.
        vector3.x = vector3.y = 0;
    } else {
        vector3.x = Input::GetAxis("Mouse X");
        vector3.y = Input::GetAxis("Mouse Y");
    }
    Pan(Time::deltaTime());
}

void SetTrapCamera::OnDisable() {
    // The rig goes with the view; its zoom window's routine stops with it, so the window closes
    // here rather than blocking the pan the next time the view opens.
    isZoom = false;
    zoomRoutine_ = 0;
}

void SetTrapCamera::Zoom(float v) {
    CameraOffset* offset = cameraOffset.Get();
    if (!offset) return;
    offset->offset.z -= float(speed) * v;
    if (v == 0.0f) return;
    isZoom = true;
    // An older window would end the block early: with zooms at 0 and 0.3 s, panning must wait
    // until 0.8 s, not 0.5 s.
    if (zoomRoutine_) StopRoutine(zoomRoutine_);
    zoomRoutine_ = StartRoutine(ZoomWindow());
}

Routine SetTrapCamera::ZoomWindow() {
    co_await Wait(kZoomNoPan);
    isZoom = false;
    zoomRoutine_ = 0;
}

void SetTrapCamera::Pan(float dt) {
    CameraOffset* offset = cameraOffset.Get();
    if (!offset) return;
    // The offset moves against the pointer: an axis value of 1 aims 3 metres the other way.
    Vec3 target = offset->offset - kPanPerAxis * vector3;
    for (int i = 0; i < 3; ++i)
        offset->offset[i] = SmoothDamp(offset->offset[i], target[i], velocity[i], kPanSmoothTime, dt);
}

void SetTrapCamera::Clamp() {
    CameraOffset* cam = cameraOffset.Get();
    std::optional<SetTrapClamp> row = ClampFor(GameManager::MapNumber);
    if (!cam || !row) return;
    Vec3& o = cam->offset;
    // Zoomed in past half the farthest distance, the view may roam sideways freely.
    if (o.z <= float(row->zMin / 2)) {
        // On map 0 zMin is -35 and its integer half is -17: at z = -20 x is held to -15..-10, at z
        // = -12 it is free.
        o.x = std::clamp(o.x, float(row->xMin), float(row->xMax));
        o.y = std::clamp(o.y, float(row->yMin), float(row->yMax));
    }
    o.z = std::clamp(o.z, float(row->zMin), float(row->zMax));
    if (firstSet) {
        firstSet = false;
        o.z = float(row->zMin);
    }
}

void SetTrapCamera::ObstacleBtn() {
    if (UIGamePlay* ui = UIGamePlay::Instance()) ui->PropBtn();
    UpdateTargetGroupObject(true);
    if (GroupCamera* rig = virtualCamera.Get()) rig->followOffset = kFollowOffset;
    // A map without a spot group (a custom map) shows no spots.
    int map = GameManager::MapNumber;
    GameObject* group = map >= 0 && map < int(listTarget.size()) ? listTarget[size_t(map)].Get() : nullptr;
    if (!group) return;
    // The holder was turned on above, but Awake switched each group off by itself, so the group
    // needs its own call.
    group->SetActive(true);
    if (TargetGroup* framing = targetGroup.Get())
        for (Transform* spot : group->transform().children())
            framing->AddMember(spot->gameObject(), kSpotWeight, kSpotRadius);
}

void SetTrapCamera::TurnOffTargetSetTrap() {
    // Walks every group, so one shown under an earlier map number is hidden too.
    for (const Ref<GameObject>& group : listTarget)
        if (GameObject* ob = group.Get()) ob->SetActive(false);
    if (CameraManager* cameras = CameraManager::Instance()) cameras->SelectCamera(kGameplayCamera);
}

void SetTrapCamera::UpdateTargetGroupObject(bool isActive) {
    if (GameObject* holder = TargetSetTrapCamera.Get()) holder->SetActive(isActive);
}

} // namespace td
