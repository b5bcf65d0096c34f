/*
 * Converts points and rays between world, viewport and screen pixels, builds the view and
 * projection matrices, and keeps the list of enabled cameras. The screen functions only shift and
 * scale by rect, then hand over to the viewport functions, which work in the camera's local frame.
 * Both directions use the same aspect() and the same clamped field of view, so a change to one
 * side must be made to the other or they stop being inverses.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace td {

namespace {
// Raw pointers in enabling order, added by OnEnable and erased by OnDisable; main() settles ties
// by that order.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> v;
    return v;
}
} // namespace

int Camera::pixelWidth() const {
    int w = targetWidth_ > 0 ? targetWidth_ : Screen::width();
    return std::max(1, int(std::lround(float(w) * rect.z)));
}

int Camera::pixelHeight() const {
    int h = targetHeight_ > 0 ? targetHeight_ : Screen::height();
    // The floor of 1 keeps aspect() and the screen conversions from dividing by zero, even with an
    // empty rect.
    return std::max(1, int(std::lround(float(h) * rect.w)));
}

float Camera::aspect() const { return float(pixelWidth()) / float(pixelHeight()); }

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    Mat4 world = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    // Our frame looks along +Z; GL's view looks along -Z, so mirror z.
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(world);
}

Mat4 Camera::projectionMatrix(float aspectRatio) const {
    float a = aspectRatio > 0 ? aspectRatio : aspect();
    // A near plane of 0 would break the perspective depth mapping, so it becomes 0.0001; far is
    // pushed beyond near to keep the depth range from being empty.
    float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        float s = orthographicSize;
        return glm::ortho(-s * a, s * a, -s, s, n, f);
    }
    return glm::perspective(std::clamp(fieldOfView, 1.0f, 179.0f) * kDeg2Rad, a, n, f);
}

Vec3 Camera::ViewportToLocal(float vx, float vy, float z) const {
    float nx = vx * 2 - 1, ny = vy * 2 - 1;
    if (orthographic) return Vec3(nx * orthographicSize * aspect(), ny * orthographicSize, z);
    // Half the visible height at distance 1: at 60 degrees t is about 0.577, so the top edge (vy =
    // 1) at z = 10 lies 5.77 up.
    float t = std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * kDeg2Rad * 0.5f);
    return Vec3(nx * t * aspect() * z, ny * t * z, z);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Transform& t = transform();
    Vec3 local = glm::inverse(t.rotation()) * (world - t.position());
    float nx, ny;
    if (orthographic) {
        nx = local.x / (orthographicSize * aspect());
        ny = local.y / orthographicSize;
    } else {
        float tn = std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * kDeg2Rad * 0.5f);
        // Behind the camera (z <= 0) the point mirrors; z tells the caller.
        float z = std::fabs(local.z) > 1e-6f ? local.z : 1e-6f;
        nx = local.x / (z * tn * aspect());
        ny = local.y / (z * tn);
    }
    return Vec3((nx + 1) * 0.5f, (ny + 1) * 0.5f, local.z);
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& v) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * ViewportToLocal(v.x, v.y, v.z);
}

Ray Camera::ViewportPointToRay(const Vec2& v) const {
    const Transform& t = transform();
    Vec3 nearPoint = ViewportToWorldPoint(Vec3(v, nearClipPlane));
    if (orthographic) return Ray(nearPoint, t.forward());
    // Perspective rays fan out from the camera's position, so the direction runs from there to the
    // near point; orthographic rays are all parallel to forward.
    return Ray(nearPoint, nearPoint - t.position());
}

// Screen pixels map into the viewport rect of the camera's target.
Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    Vec3 v = WorldToViewportPoint(world);
    int w = targetWidth_ > 0 ? targetWidth_ : Screen::width();
    int h = targetHeight_ > 0 ? targetHeight_ : Screen::height();
    return Vec3(rect.x * float(w) + v.x * float(pixelWidth()), rect.y * float(h) + v.y * float(pixelHeight()), v.z);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& s) const {
    int w = targetWidth_ > 0 ? targetWidth_ : Screen::width();
    int h = targetHeight_ > 0 ? targetHeight_ : Screen::height();
    // Undoes WorldToScreenPoint: with an 800 wide target, rect.x 0.5 and rect.z 0.5, pixel 600
    // gives (600 - 400) / 400 = 0.5, the viewport's middle.
    float vx = (s.x - rect.x * float(w)) / float(pixelWidth());
    float vy = (s.y - rect.y * float(h)) / float(pixelHeight());
    return ViewportToWorldPoint(Vec3(vx, vy, s.z));
}

Ray Camera::ScreenPointToRay(const Vec2& s) const {
    int w = targetWidth_ > 0 ? targetWidth_ : Screen::width();
    int h = targetHeight_ > 0 ? targetHeight_ : Screen::height();
    float vx = (s.x - rect.x * float(w)) / float(pixelWidth());
    float vy = (s.y - rect.y * float(h)) / float(pixelHeight());
    return ViewportPointToRay(Vec2(vx, vy));
}

Camera* Camera::main() {
    Camera* best = nullptr;
    // A tagged camera wins whatever its depth; among several, the one enabled first.
    for (Camera* c : Cameras())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    // The strict comparison keeps the earlier enabled camera on equal depth; with no cameras, best
    // stays null.
    for (Camera* c : Cameras())
        if (!best || c->depth < best->depth) best = c;
    return best;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> v = Cameras();
    std::stable_sort(v.begin(), v.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return v;
}

void Camera::OnEnable() { Cameras().push_back(this); }
void Camera::OnDisable() { std::erase(Cameras(), this); }

} // namespace td
