/*
 * Turns an object about its pivot while its handle is dragged. A press casts a ray along the
 * handle's axis to decide on the grab; later frames compare the pointer's world point with the
 * last one and turn the object by a time-based step, until the release ends the drag.
 */
#include "game/editor/RotateOb.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/editor/EditorManager.h"
#include "game/editor/EditorPointer.h"

#include <glm/geometric.hpp>

namespace td {

void RotateOb::Start() {
    if (GameObject* target = obj.Get()) posOld_ = posNew_ = target->transform().position();
}

bool RotateOb::isLeft(const Vec3& a, const Vec3& b, const Vec3& c) {
    // With a at the origin, b at z = 1 and c at y = 1 the cross product is 1, so true; a point on
    // the line gives 0, so false.
    return (b.z - a.z) * (c.y - a.y) - (b.y - a.y) * (c.z - a.z) > 0;
}

Vec3 RotateOb::Axis() const {
    Vec3 axis = transform().forward();
    // An object turned round about y would point its handle at the camera: the rays would miss
    // it and the turn would run against the pointer.
    if (Camera* camera = Camera::main())
        if (glm::dot(axis, camera->transform().forward()) < 0) axis = -axis;
    return axis;
}

void RotateOb::Update() {
    if (EditorManager::isMoveObject) return;
    if (editorpointer::Down()) Grab();
    else if (editorpointer::Held()) {
        if (isDrag) Turn();
    } else if (editorpointer::Up()) {
        isDrag = false;
    }
}

void RotateOb::Grab() {
    Vec3 p = editorpointer::WorldPoint();
    bool hit = false;
    // All hits are searched, so an object in front of the handle does not block the grab.
    for (const RaycastHit& h : Physics::RaycastAll(Ray{p, Axis()})) {
        const std::string& n = h.gameObject->name();
        if (n.find("Rotate") != std::string::npos && n.find(name()) != std::string::npos) hit = true;
    }
    if (!hit) {
        isDrag = false;
        return;
    }
    EditorManager::isRotateOb = true;
    EditorManager::isMoveObject = false;
    isDrag = true;
    posOld_ = posNew_ = p;
}

void RotateOb::Turn() {
    posNew_ = editorpointer::WorldPoint();
    GameObject* target = obj.Get();
    GameObject* centre = pivot.Get();
    if (target && centre && glm::distance(posNew_, posOld_) > kMinPointerMove) {
        Vec3 at = centre->transform().position();
        // The step depends on time, not on the distance moved: a 0.02 s frame turns 2.8 degrees.
        float step = kTurnRate * Time::deltaTime();
        target->transform().RotateAround(at, Axis(), isLeft(at, posOld_, posNew_) ? step : -step);
    }
    // Taken over even when nothing turned, so small moves do not add up to a turn.
    posOld_ = posNew_;
}

} // namespace td
