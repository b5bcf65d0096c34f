#include "content/pictures/PictureStudio.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sky.h"

#include <algorithm>
#include <cmath>

namespace td {

namespace {

// Far below the lowest course and beyond every camera's far plane (1000 m), so no other view
// sees the stage in the frame it stands.
const Vec3 kStudioOrigin{0, -3000, 0};
// Ambient light of a view under a sky, against the game's own.
constexpr float kViewAmbientBoost = 1.3f;
// The least ambient brightness (luma 0..1) a view under a dark sky is lifted to.
constexpr float kViewAmbientLuma = 0.6f;
// Drawn at twice the size and shrunk: smooth edges.
constexpr int kSupersample = 2;

// The neutral stage: a pale blue-grey backdrop and a floor that fades into it.
const Color kBackdrop = Color::Bytes(206, 216, 230);
const Color kFloor = Color::Bytes(178, 186, 200);
const Color kAmbientSky = Color::Bytes(160, 170, 190);
const Color kAmbientGround = Color::Bytes(112, 106, 104);

void SetLayerDeep(GameObject& go, int layer) {
    go.SetLayer(layer);
    for (Transform* c : go.transform().children()) SetLayerDeep(*c->gameObject(), layer);
}

// A copy of `from`'s subtree with its local poses and meshes only.
void MirrorInto(const Transform& from, Transform& to, int skipLayer) {
    for (Transform* c : from.children()) {
        GameObject* src = c->gameObject();
        if (!src->activeSelf() || src->layer() == skipLayer) continue;
        GameObject* copy = GameObject::Create(src->name(), &to);
        copy->SetLayer(PictureStudio::kLayer);
        copy->transform().SetLocalPosition(c->localPosition());
        copy->transform().SetLocalRotation(c->localRotation());
        copy->transform().SetLocalScale(c->localScale());
        if (const auto* r = src->GetComponent<MeshRenderer>(); r && r->mesh() && r->sharedMaterial()) {
            auto* m = copy->AddComponent<MeshRenderer>(r->mesh(), r->sharedMaterial());
            m->castShadows = r->castShadows;
            m->receiveShadows = r->receiveShadows;
            m->shadowMesh = r->shadowMesh;
        }
        MirrorInto(*c, copy->transform(), skipLayer);
    }
}

void Grow(Bounds& b, bool& any, const Vec3& p) {
    if (!any) {
        b.center = p;
        b.extents = Vec3(0);
        any = true;
        return;
    }
    Vec3 lo = glm::min(b.min(), p), hi = glm::max(b.max(), p);
    b.center = (lo + hi) * 0.5f;
    b.extents = (hi - lo) * 0.5f;
}

} // namespace

PictureStudio::PictureStudio() {
    holder_ = GameObject::Create("PictureSubject");
    holder_->SetActive(false);
    stage_ = GameObject::Create("PictureStage");
    stage_->SetLayer(kLayer);
    stage_->transform().SetPosition(kStudioOrigin);
}

PictureStudio::~PictureStudio() {
    // Hidden at once, so a later picture in the same frame does not see this one's subject.
    stage_->SetActive(false);
    Destroy(stage_);
    Destroy(holder_);
}

Transform& PictureStudio::holder() { return holder_->transform(); }

void PictureStudio::Mirror(int skipLayer) { MirrorInto(holder_->transform(), stage_->transform(), skipLayer); }

std::vector<Vec3> PictureStudio::SubjectCorners(float maxSize) const {
    std::vector<Vec3> out;
    for (MeshRenderer* r : stage_->GetComponentsInChildren<MeshRenderer>()) {
        const Bounds& local = r->mesh()->bounds();
        const Mat4& m = r->transform().localToWorldMatrix();
        Vec3 corners[8];
        Bounds one;
        bool any = false;
        for (int i = 0; i < 8; ++i) {
            Vec3 corner = local.center + local.extents * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
            corners[i] = Vec3(m * Vec4(corner, 1)) - kStudioOrigin;
            Grow(one, any, corners[i]);
        }
        if (one.size().x > maxSize || one.size().z > maxSize) continue;
        out.insert(out.end(), corners, corners + 8);
    }
    return out;
}

Bounds PictureStudio::SubjectBounds(float maxSize) const {
    Bounds b;
    bool any = false;
    for (const Vec3& p : SubjectCorners(maxSize)) Grow(b, any, p);
    return b;
}

StudioView FramePoints(const std::vector<Vec3>& points, float yaw, float pitch, float aspect, float fieldOfView,
                       float fill) {
    StudioView v;
    v.fieldOfView = fieldOfView;
    if (points.empty()) return v;
    const float a = glm::radians(yaw), e = glm::radians(pitch);
    const Vec3 back(std::sin(a) * std::cos(e), std::sin(e), std::cos(a) * std::cos(e));  // target to eye
    const Vec3 forward = -back;
    const Vec3 right = glm::normalize(glm::cross(forward, Vec3(0, 1, 0)));
    const Vec3 up = glm::cross(right, forward);
    const float tanY = std::tan(glm::radians(fieldOfView) * 0.5f) * fill;
    const float tanX = tanY * aspect;
    Vec3 centre(0);
    for (const Vec3& p : points) centre += p;
    centre /= float(points.size());
    // Far enough back that every point is inside the view: |x| <= tan * depth for each.
    auto fit = [&] {
        float distance = 0.5f;
        for (const Vec3& p : points) {
            const Vec3 d = p - centre;
            const float x = glm::dot(d, right), y = glm::dot(d, up), z = glm::dot(d, forward);
            distance = std::max({distance, std::abs(x) / tanX - z, std::abs(y) / tanY - z});
        }
        return distance;
    };
    // Then centred on what that view sees, and fitted again, twice over.
    float distance = fit();
    for (int pass = 0; pass < 2; ++pass) {
        const Vec3 eye = centre + back * distance;
        float lowX = 1e9f, highX = -1e9f, lowY = 1e9f, highY = -1e9f;
        for (const Vec3& p : points) {
            const Vec3 d = p - eye;
            const float depth = std::max(glm::dot(d, forward), 1e-3f);
            lowX = std::min(lowX, glm::dot(d, right) / depth);
            highX = std::max(highX, glm::dot(d, right) / depth);
            lowY = std::min(lowY, glm::dot(d, up) / depth);
            highY = std::max(highY, glm::dot(d, up) / depth);
        }
        centre += (right * ((lowX + highX) * 0.5f) + up * ((lowY + highY) * 0.5f)) * distance;
        distance = fit();
    }
    v.target = centre;
    v.eye = centre + back * distance;
    return v;
}

PixelImage PictureStudio::ShootItem(int width, int height, float yaw, float pitch, float fill) {
    const std::vector<Vec3> corners = SubjectCorners();
    Bounds b = SubjectBounds();
    const float radius = std::max(glm::length(b.extents), 0.1f);
    // The floor under the subject, wide enough to reach the fog that hides its edge.
    GameObject* floor = GameObject::Create("Floor", &stage_->transform());
    floor->SetLayer(kLayer);
    floor->transform().SetLocalPosition(Vec3(b.center.x, b.min().y, b.center.z));
    auto floorLook = std::make_shared<Material>(kFloor);
    // Fog is worked out at the vertices: a fine grid lets it fade smoothly.
    floor->AddComponent<MeshRenderer>(Mesh::Plane(radius * 16.0f, radius * 16.0f, 32), floorLook)->castShadows = false;

    StudioView view = FramePoints(corners, yaw, pitch, float(width) / float(height), 30.0f, fill);
    const float distance = glm::length(view.eye - view.target);
    view.farClip = distance + radius * 30.0f;

    ScopedRenderSettings keep;
    RenderSettings::SetSkybox(nullptr);
    RenderSettings::ambientMode = AmbientMode::Flat;
    RenderSettings::ambientLight = kAmbientSky;
    RenderSettings::ambientGroundColor = kAmbientGround;
    RenderSettings::ambientIntensity = 1.0f;
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogFollowsSky = false;
    RenderSettings::fogColor = kBackdrop;
    RenderSettings::fogStartDistance = distance + radius * 1.5f;
    RenderSettings::fogEndDistance = distance + radius * 7.0f;
    // The key light from above, over the camera's left shoulder.
    const Vec3 sun(52.0f, yaw + 180.0f - 40.0f, 0.0f);
    return Shoot(width, height, view, sun, distance + radius * 4.0f);
}

PixelImage PictureStudio::ShootView(int width, int height, const StudioView& view, int sky, Vec3 sunEuler,
                                    Color background) {
    ScopedRenderSettings keep;
    RenderSettings::SetSkybox(sky >= 0 ? Sky::Get(sky) : nullptr);
    if (sky < 0) {
        RenderSettings::fogFollowsSky = false;
        RenderSettings::fogColor = background;
    }
    // Night and storm skies light a scene dimly: a picture is seen small and must still read.
    RenderSettings::ambientIntensity = kViewAmbientBoost;
    if (const auto& m = RenderSettings::skybox()) {
        const Color amb = m->sky.ambientSky;
        const float luma = 0.3f * amb.r + 0.59f * amb.g + 0.11f * amb.b;
        RenderSettings::ambientIntensity = std::clamp(kViewAmbientLuma / std::max(luma, 0.01f), kViewAmbientBoost, 3.0f);
    }
    const float distance = glm::length(view.eye - view.target);
    RenderSettings::fogStartDistance = distance * 1.2f;
    RenderSettings::fogEndDistance = distance * 4.0f;
    return Shoot(width, height, view, sunEuler, view.orthographic ? view.orthographicSize * 3.0f : distance * 1.6f);
}

PixelImage PictureStudio::Shoot(int width, int height, const StudioView& view, Vec3 sunEuler, float shadowDistance) {
    GameObject* sunObject = GameObject::Create("Sun", &stage_->transform());
    sunObject->transform().SetEulerAngles(sunEuler);
    auto* sun = sunObject->AddComponent<Light>();
    sun->SetEnabled(false);  // lights the picture only, never the game's frame
    sun->colorFromSky = RenderSettings::skybox() != nullptr;
    sun->color = Color::Bytes(255, 246, 232);
    sun->intensity = 1.05f;
    sun->shadowStrength = 0.55f;
    sun->shadowDistance = shadowDistance;
    RenderSettings::sun = sun;

    GameObject* eye = GameObject::Create("Camera", &stage_->transform());
    eye->transform().SetPosition(kStudioOrigin + view.eye);
    eye->transform().LookAt(kStudioOrigin + view.target);
    auto* camera = eye->AddComponent<Camera>();
    camera->SetEnabled(false);  // drawn into the picture only
    camera->fieldOfView = view.fieldOfView;
    camera->orthographic = view.orthographic;
    camera->orthographicSize = view.orthographicSize;
    camera->nearClipPlane = std::max(0.05f, glm::length(view.eye - view.target) * 0.02f);
    camera->farClipPlane = view.farClip;
    camera->cullingMask = 1u << kLayer;
    camera->clearFlags = RenderSettings::skybox() ? CameraClearFlags::Skybox : CameraClearFlags::SolidColor;
    camera->backgroundColor = RenderSettings::fog ? RenderSettings::EffectiveFogColor() : kBackdrop;
    SetLayerDeep(*stage_, kLayer);
    return Renderer::RenderToImage(*camera, width, height, kSupersample);
}

} // namespace td
