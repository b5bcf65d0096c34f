/*
 * Stretches an editable object by the arrows around it. Update only keeps presses and releases
 * that fall between physics steps; FixedUpdate consumes them, sizes the arrows to the view's zoom,
 * and then grabs, stretches or lets go. For one-sided stretching the grab moves the root onto the
 * opposite arrow, so that scaling leaves that side in place, and the release brings the root back
 * to the body. Awake finds the mask and Start the arrows, limits and handle size that these steps
 * rely on.
 */
#include "game/editor/ScaleOb.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/editor/CameraEditor.h"
#include "game/editor/CheckColliderMask.h"
#include "game/editor/EditorManager.h"
#include "game/editor/EditorPointer.h"
#include "game/editor/MoveOb.h"

#include <cmath>

namespace td {

namespace {

constexpr float kGrabRayLength = 100.0f;  // m
constexpr float kMaxScaleFactor = 5.0f, kMinScaleFactor = 0.5f;
constexpr float kTurnedRound = 180.0f;  // degrees about y: the object faces the other way
constexpr float kAngleTolerance = 0.01f;  // degrees

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// The last object in the subtree, depth first, whose name contains `part`.
GameObject* LastNamed(GameObject* ob, const char* part) {
    GameObject* found = Contains(ob->name(), part) ? ob : nullptr;
    for (Transform* c : ob->transform().children())
        if (GameObject* deeper = LastNamed(c->gameObject(), part)) found = deeper;
    return found;
}

} // namespace

// The mask must be known before Start, whose ShowEditor call hides it.
void ScaleOb::Awake() {
    GameObject* mask = LastNamed(gameObject(), "Mask");
    Mask.Reset(mask ? mask->GetComponent<MeshRenderer>() : nullptr);
}

void ScaleOb::Start() {
    parentObj_ = gameObject();
    if (!GetComponent<MoveOb>()) gameObject()->AddComponent<MoveOb>();
    // Zero means no limits were given: a starting x scale of 2 then allows 1 to 10. A maximum set
    // beforehand leaves both limits as they are.
    if (maxScaleValue == 0) {
        float x = transform().localScale().x;
        maxScaleValue = kMaxScaleFactor * x;
        minScaleValue = kMinScaleFactor * x;
    }
    GameObject* group = ScaleDirection.Get();
    if (!group) {
        ShowEditor(false);
        return;
    }
    Transform& handles = group->transform();
    if (handles.childCount() > 1) currentDirectionScale.Reset(handles.GetChild(1)->gameObject());
    defaultScale_ = Vec3(kHandleScale);
    // The arrows are recognised by name, and the first matching word decides. One that is not
    // found stays unset, and a one-sided stretch away from it then leaves the root where it is.
    for (Transform* c : handles.children()) {
        const std::string& n = c->gameObject()->name();
        if (Contains(n, "Up")) upDirection.Reset(c->gameObject());
        else if (Contains(n, "Down")) downDirection.Reset(c->gameObject());
        else if (Contains(n, "Right")) rightDirection.Reset(c->gameObject());
        else if (Contains(n, "Left")) leftDirection.Reset(c->gameObject());
    }
    ShowEditor(false);
}

void ScaleOb::ShowEditor(bool isShow) {
    if (GameObject* group = ScaleDirection.Get()) group->SetActive(isShow);
    MeshRenderer* sprite = Mask.Get();
    if (!sprite) return;
    // A mask showing an overlap stays red when its object is let go: the player must see what
    // keeps the map from being saved.
    auto* overlap = sprite->GetComponent<CheckColliderMask>();
    sprite->SetEnabled(isShow || (overlap && overlap->isCollide()));
}

void ScaleOb::Update() {
    // No physics step in this frame: keep its press or release for the next step.
    if (stepFrame_ == Time::frameCount()) return;
    // In a frame that had a step, FixedUpdate has already read the pointer itself; keeping the
    // press here too would replay it in the next step.
    if (editorpointer::Down()) pendingDown_ = true;
    if (editorpointer::Up()) pendingUp_ = true;
}

void ScaleOb::FixedUpdate() {
    bool down = false, up = false;
    // Several steps can fall in one frame. Only the first takes the press or release, so one click
    // does not grab twice.
    if (stepFrame_ != Time::frameCount()) {
        stepFrame_ = Time::frameCount();
        down = pendingDown_ || editorpointer::Down();
        up = pendingUp_ || editorpointer::Up();
        pendingDown_ = pendingUp_ = false;
    }
    // The root's pick box stays on the body while the root moves to a fixed side.
    if (auto* box = GetComponent<BoxCollider>()) {
        Vec3 centre = box->center();
        if (GameObject* body = Obj.Get()) centre = body->transform().localPosition();
        // The marker, when there is one, takes precedence over the body.
        if (GameObject* marker = colliderPos.Get()) centre = marker->transform().localPosition();
        if (centre != box->center()) box->SetCenter(centre);
    }
    SizeHandles();
    // The pick box and the arrows are kept up to date above even while editing is off.
    if (!canEdit) return;
    if (down) {
        Grab();
        return;
    }
    if (Input::GetMouseButton(0) && isDrag) {
        Stretch();
    } else if (up) {
        isDrag = false;
        ResetPivot();
    }
}

void ScaleOb::SizeHandles() {
    GameObject* group = ScaleDirection.Get();
    if (!group) return;
    CameraEditor* cam = CameraEditor::Instance();
    Camera* view = cam ? cam->editorCamera.Get() : nullptr;
    float s = view ? view->orthographicSize : 1.0f;
    Vec3 scale = transform().localScale();
    // Dividing by the object's scale below cancels what the arrows inherit from it: at twice the
    // scale their local size halves. The factor s makes them grow with the view, so they keep
    // their size on screen when zooming.
    float k = defaultScale_.x * s / kHandleSizeDivisor;
    // x is the view's depth: it follows z so the handle's collider stays a cube on screen.
    Vec3 size(k / scale.z, k / scale.y, k / scale.z);
    for (Transform* c : group->transform().children())
        if (c->localScale() != size) c->SetLocalScale(size);
}

void ScaleOb::Grab() {
    Camera* camera = Camera::main();
    if (!camera) return;
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit, kGrabRayLength)) return;
    currentDirectionScale.Reset(hit.gameObject);
    // Only this object's own arrows stretch it.
    if (!Contains(hit.gameObject->name(), "Scale") || !hit.gameObject->transform().IsChildOf(&transform())) {
        isDrag = false;
        return;
    }
    EditorManager::isScale = true;
    if (auto* side = hit.gameObject->GetComponent<td::ScaleDirection>()) direction = side->direction;
    isDrag = true;
    mouseStartPos_ = editorpointer::WorldPoint();
    // SetPivot reads the grabbed arrow and the direction, so both must be set by now.
    if (isScaleOneDirect) SetPivot();
}

void ScaleOb::Stretch() {
    GameObject* handle = currentDirectionScale.Get();
    if (!handle) return;
    float mx = Input::GetAxis("Mouse X"), my = Input::GetAxis("Mouse Y");
    mouseEndPos_ = editorpointer::WorldPoint();
    const bool sideways = direction == DirectionE::Right || direction == DirectionE::Left;
    float p = 0, h = 0;
    if (sideways) {
        // The pointer must move clearly more along the arrow's axis than across it; a
        // near-diagonal move changes nothing.
        if (std::abs(mx) - kAxisDominance < std::abs(my)) return;
        p = std::abs(mouseEndPos_.z);
        h = handle->transform().position().z;
    } else {
        if (std::abs(mx) > std::abs(my) - kAxisDominance) return;
        p = std::abs(mouseEndPos_.y);
        h = handle->transform().position().y;
    }
    float v = std::abs(p - std::abs(h));
    if (std::abs(transform().eulerAngles().y - kTurnedRound) < kAngleTolerance) v = -v;
    // Unless the object is turned round, moving outward grows it and moving back shrinks it. With
    // the Up arrow at y = 4 and the pointer at 4.5, v is 0.5: an upward move gives 0.5, a downward
    // one -0.5.
    switch (direction) {
    case DirectionE::Up:
        if (my > 0) scaleValue_ = v;
        else if (my < 0) scaleValue_ = -v;
        break;
    case DirectionE::Down:
        if (my < 0) scaleValue_ = v;
        else if (my > 0) scaleValue_ = -v;
        break;
    case DirectionE::Right:
        if (mx > 0) scaleValue_ = v;
        else if (mx < 0) scaleValue_ = -v;
        break;
    case DirectionE::Left:
        if (mx < 0) scaleValue_ = v;
        else if (mx > 0) scaleValue_ = -v;
        break;
    case DirectionE::Rotate: break;
    }
    if (mx == 0 && my == 0) {
        mouseStartPos_ = mouseEndPos_;
        return;
    }
    Vec3 scale = transform().localScale();
    if (isScaleOneDirect) {
        float& axis = sideways ? scale.z : scale.y;
        // The limit is tested against the direction of the change, so an object at its maximum can
        // still shrink and one at its minimum can still grow.
        if ((axis > minScaleValue && scaleValue_ < 0) || (axis < maxScaleValue && scaleValue_ > 0))
            axis += kOneSideRate * scaleValue_;
    } else {
        // One axis past the limit stops the change for all three, which keeps the axes growing and
        // shrinking together.
        if (scaleValue_ > 0 && (scale.z > maxScaleValue || scale.y > maxScaleValue)) return;
        if (scaleValue_ < 0 && (scale.z < minScaleValue || scale.y < minScaleValue)) return;
        // The same amount is added to each axis: a value of 0.5 in a 0.02 s step adds 0.01.
        // Unequal axes therefore do not keep their proportions.
        scale += Vec3(scaleValue_ * Time::fixedDeltaTime());
    }
    transform().SetLocalScale(scale);
}

GameObject* ScaleOb::Opposite(DirectionE side) const {
    switch (side) {
    case DirectionE::Up: return downDirection.Get();
    case DirectionE::Down: return upDirection.Get();
    case DirectionE::Right: return leftDirection.Get();
    case DirectionE::Left: return rightDirection.Get();
    case DirectionE::Rotate: break;
    }
    return nullptr;
}

// Scaling works about the root's origin, so the root goes to the side that must not move, and the
// body takes the grabbed arrow's local place to make up for it. With the root at z = 10, unit
// scale and arrows at 9 and 11, grabbing the one at 11 puts the root at 9 and the body at local z
// = 1, still at 10.
void ScaleOb::SetPivot() {
    GameObject* fixed = Opposite(direction);
    GameObject* grabbed = currentDirectionScale.Get();
    GameObject* body = Obj.Get();
    if (!fixed || !grabbed || !body) return;
    Vec3 side = fixed->transform().position();
    Vec3 root = transform().position();
    transform().SetPosition(Vec3(root.x, side.y, side.z));
    body->transform().SetLocalPosition(grabbed->transform().localPosition());
}

void ScaleOb::ResetPivot() {
    GameObject* body = Obj.Get();
    if (!body) return;
    // The body's world position is read before the root moves and written back afterwards, because
    // the root carries the body along. Both end on the plane x = 0, where the editor drags
    // objects.
    Vec3 at = body->transform().position();
    Vec3 onPlane(0, at.y, at.z);
    transform().SetPosition(onPlane);
    body->transform().SetPosition(onPlane);
}

} // namespace td
