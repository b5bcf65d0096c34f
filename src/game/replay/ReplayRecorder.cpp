#include "game/replay/ReplayRecorder.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/DataFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/character/CharacterCollie.h"
#include "game/character/CharacterController.h"
#include "game/character/PlayerController.h"
#include "game/core/GameManager.h"
#include "game/editor/BuildMap.h"
#include "game/kits/KitController.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplayLook.h"
#include "game/replay/ReplayRecording.h"
#include "game/run/UIGamePlay.h"
#include "game/vehicles/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>

namespace td {

namespace {

// Table indices are 16-bit in the file: a recording names at most this many of each.
constexpr size_t kMaxTableEntries = 65535;
// Before drawing, after the camera rigs have placed the view.
constexpr int kCaptureOrder = -1000;
// Renderers ahead of the one being looked at whose transform is asked for.
constexpr size_t kPrefetchAhead = 6;

// Memory hints: the lines of `a` and `b`.
void Prefetch(const void* a, const void* b) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(a);
    __builtin_prefetch(b);
#endif
}

uint32_t PackColor(const Color& c) {
    auto byte = [](float v) { return uint32_t(std::lround(std::clamp(std::isfinite(v) ? v : 1.0f, 0.0f, 1.0f) * 255.0f)); };
    return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}

// std::round of a length (never negative) without the library call: in double the sum is
// exact, so its floor is the rounded value. Values past 2^40 are whole already (and NaN goes
// to the library).
float RoundLength(float v) { return v < 1099511627776.0f ? float(int64_t(double(v) + 0.5)) : std::round(v); }

// Whether two colours are the same bits: cheaper than four float compares, and where the two
// differ (a NaN, a zero's sign) the packed colour is the same either way.
bool SameBits(const Color& a, const Color& b) {
    static_assert(sizeof(Color) == 4 * sizeof(float), "a colour is four floats");
    return std::memcmp(&a, &b, sizeof(Color)) == 0;
}

// The scale a world matrix draws with, rounded so that the same scale always reads the same.
Vec3 MatrixScale(const Mat4& m) {
    constexpr float kSteps = 4096.0f;
    auto axis = [&](int i) { return RoundLength(glm::length(Vec3(m[i])) * kSteps) / kSteps; };
    Vec3 s(axis(0), axis(1), axis(2));
    // A mirrored object keeps its mirror.
    if (glm::determinant(glm::mat3(m)) < 0) s.x = -s.x;
    return s;
}



// The world rotation and drawn scale of the parent last posed against, for its siblings after
// it in the same frame: nothing moves while a frame is recorded, so the same change count is
// the same matrix.
struct ParentPose {
    const Transform* parent = nullptr;
    uint32_t version = 0;
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
};

// The world pose of a drawn object from its parent's world matrix and its own local pose: the
// same arithmetic the transform does, without building the object's own matrices (in a
// headless run nothing else asks for them).
QuantPose WorldPose(const Transform& t, ParentPose& last) {
    const Transform* parent = t.parent();
    if (!parent) return QuantisePose(t.localPosition(), t.localRotation(), t.localScale());
    const Mat4& m = parent->localToWorldMatrix();
    if (last.parent != parent || last.version != parent->version())
        last = {parent, parent->version(), parent->rotation(), MatrixScale(m)};
    const Vec3 position(m * Vec4(t.localPosition(), 1));
    return QuantisePose(position, last.rotation * t.localRotation(), last.scale * t.localScale());
}

Component* MainBody() {
    if (CharacterController* cc = CharacterController::Instance())
        if (PlayerController* pc = cc->currentCharacter.Get())
            return pc->gameObject()->GetComponentInChildren<CharacterCollie>(true);
    return nullptr;
}

// The file of the last run is written by a worker, so the frame that ends a run does not wait
// for the disk; the next save, or the end of the program, waits for it.
struct PendingSave {
    std::mutex mutex;
    std::thread worker;
    ~PendingSave() { Wait(); }
    void Wait() {
        std::lock_guard lock(mutex);
        if (worker.joinable()) worker.join();
    }
    void Start(std::shared_ptr<const ReplayRecording> recording, std::string path) {
        std::lock_guard lock(mutex);
        if (worker.joinable()) worker.join();
        worker = std::thread([recording = std::move(recording), path = std::move(path)] {
            std::string error;
            if (!SaveReplayFile(*recording, path, error)) Log::Warn("replay", error);
        });
    }
};

PendingSave& Pending() {
    static PendingSave pending;
    return pending;
}

} // namespace

ReplayRecorder::ReplayRecorder() : byteLimit(ReplayRecording::kDefaultByteLimit) {}

std::shared_ptr<ReplayRecording> ReplayRecorder::LastRecording() { return last_; }

void ReplayRecorder::NoteScore(ScoreKind kind, int points, int bodyPart) {
    ReplayRecorder* self = current_.Get();
    if (!self) return;
    // The launch's first physics steps run before that frame is drawn: a point scored there
    // starts the recording rather than being lost.
    if (!self->recording_ && GameManager::gameState == GameState::Playing && self->frameNumber_ == 0) self->Begin();
    if (!self->recording_) return;
    self->recording_->scores.push_back({self->Now(), kind, bodyPart, points});
}

void ReplayRecorder::Start() {
    if (!enabled) return;
    current_.Reset(this);
    Ref<ReplayRecorder> me(this);
    hook_ = Engine::AddHook(
        FramePhase::Render,
        [me](float) {
            if (ReplayRecorder* r = me.Get()) r->Capture();
        },
        kCaptureOrder);
}

void ReplayRecorder::OnDestroy() {
    if (hook_ >= 0) Engine::RemoveHook(hook_);
    hook_ = -1;
    if (recording_) {
        ParticleSystem::SetPlayObserver(nullptr);
        AudioSource::SetPlayObserver(nullptr);
    }
    if (current_.Get() == this) current_.Reset();
}

float ReplayRecorder::Now() const { return float(Time::timeDouble() - launchTime_); }

void ReplayRecorder::Capture() {
    const GameState state = GameManager::gameState;
    if (!recording_) {
        if (state == GameState::Playing && frameNumber_ == 0) Begin();
        else return;
    }
    RecordFrame();
    if (state != GameState::Playing) Finish();
}

void ReplayRecorder::Begin() {
    recording_ = std::make_shared<ReplayRecording>(byteLimit);
    launchTime_ = Time::timeDouble();
    recording_->look = CaptureLook();
    ReplayContent& c = recording_->content;
    c.gameVersion = TD_VERSION;
    c.map = GameManager::MapNumber;
    // The course's own name is the name of the content placed under the run's pool object.
    c.course = "Maps/" + std::to_string(GameManager::MapNumber);
    if (UIGamePlay* ui = UIGamePlay::Instance())
        if (GameObject* pool = ui->pool.Get(); pool && pool->transform().childCount() > 0)
            c.course = pool->transform().GetChild(pool->transform().childCount() - 1)->gameObject()->name();
    // A custom map is named by its player.
    if (GameManager* gm = GameManager::Instance(); gm && gm->isPlayEditor)
        if (BuildMap* builder = BuildMap::Instance(); builder && !builder->mapName.empty()) c.course = builder->mapName;
    c.character = std::string(CharacterTypeName(CharacterController::CharacterType));
    c.vehicle = std::string(VehicleTypeName(VehicleController::VehicleType));
    c.kit = std::string(KitTypeName(KitController::currentKit));
    Ref<ReplayRecorder> me(this);
    ParticleSystem::SetPlayObserver([me](const ParticleSystem& s) {
        if (ReplayRecorder* r = me.Get()) r->OnEffect(s);
    });
    AudioSource::SetPlayObserver([me](const AudioSource& s) {
        if (ReplayRecorder* r = me.Get()) r->OnSound(s);
    });
}

void ReplayRecorder::Finish() {
    ParticleSystem::SetPlayObserver(nullptr);
    AudioSource::SetPlayObserver(nullptr);
    last_ = std::move(recording_);
    recording_.reset();
    if (!saveToDataFolder || last_->frameCount() == 0) return;
    Pending().Start(last_, DataFolder::File(kLastReplayFile));
}

void ReplayRecorder::WaitForSave() { Pending().Wait(); }

int ReplayRecorder::DrawableFor(MeshRenderer* r) {
    auto it = drawableIndex_.find(r);
    if (it != drawableIndex_.end() && drawables_[size_t(it->second)].renderer.Get() == r) return it->second;
    // A new renderer, or a new one where a destroyed one was.
    if (drawables_.size() >= kMaxTableEntries) {
        if (!warnedFull_) Log::Warn("replay", "too many drawn objects; the rest are not recorded");
        warnedFull_ = true;
        return -1;
    }
    Drawable d;
    d.renderer.Reset(r);
    d.handleIndex = r->HandleIndex();
    d.handleGeneration = r->HandleGeneration();
    drawables_.push_back(d);
    int index = int(drawables_.size()) - 1;
    drawableIndex_[r] = index;
    return index;
}

int ReplayRecorder::DrawableIndexOf(const MeshRenderer* renderer) const {
    auto it = drawableIndex_.find(renderer);
    if (it == drawableIndex_.end() || drawables_[size_t(it->second)].renderer.Get() != renderer) return -1;
    return it->second;
}

uint16_t ReplayRecorder::MeshIndex(const std::shared_ptr<Mesh>& mesh) {
    auto [it, added] = meshIndex_.try_emplace(mesh.get(), uint16_t(recording_->meshes.size()));
    if (added) recording_->meshes.push_back(mesh);
    return it->second;
}

uint16_t ReplayRecorder::MaterialIndex(const std::shared_ptr<Material>& material) {
    auto [it, added] = materialIndex_.try_emplace(material.get(), uint16_t(recording_->materials.size()));
    if (added) recording_->materials.push_back(material);
    return it->second;
}

void ReplayRecorder::RecordFrame() {
    ReplayFrame frame;
    frame.time = Now();
    Camera* camera = Camera::main();
    if (camera) {
        const Transform& t = camera->transform();
        frame.camera = QuantisePose(t.position(), t.rotation(), Vec3(1));
        frame.fieldOfView = camera->fieldOfView;
    }
    if (!body_) body_.Reset(MainBody());
    if (Component* body = body_.Get()) frame.focus = body->transform().position();
    else if (camera) frame.focus = camera->transform().position() + camera->transform().forward() * 8.0f;

    const int stamp = frameNumber_;
    scratch_.clear();
    const std::vector<MeshRenderer*>& all = MeshRenderer::All();
    lastOrder_.resize(all.size(), nullptr);
    lastIndex_.resize(all.size(), -1);
    const int visibleBefore = visibleCount_;  // drawables shown when this frame began
    int visibleSeen = 0;  // of those, the ones listed now
    ParentPose parentPose;
    // The physics step has been through the cache since the last frame, so the renderers come
    // in cold: their lines are asked for all at once, and each one's transform a few renderers
    // ahead, so that the misses overlap instead of coming one after another.
    for (const MeshRenderer* r : all) Prefetch(r, &r->mesh());
    for (size_t k = 0; k < all.size(); ++k) {
        MeshRenderer* r = all[k];
        if (k + kPrefetchAhead < all.size()) all[k + kPrefetchAhead]->transform().PrefetchVersion();
        const std::shared_ptr<Mesh>& mesh = r->mesh();
        const std::shared_ptr<Material>& material = r->sharedMaterial();
        if (!mesh || !material) continue;
        int index = lastOrder_[k] == r ? lastIndex_[k] : -1;
        // `r` is alive (it is listed): its slot and generation say whether it is still the one
        // the drawable was made for, or a new one where a destroyed one was.
        if (index < 0 || drawables_[size_t(index)].handleIndex != r->HandleIndex() ||
            drawables_[size_t(index)].handleGeneration != r->HandleGeneration()) {
            if (r->gameObject()->layer() == kReplayLayer) continue;
            index = DrawableFor(r);
            lastOrder_[k] = r;
            lastIndex_[k] = index;
        }
        if (index < 0) continue;
        Drawable& d = drawables_[size_t(index)];
        if (d.seenFrame == stamp) continue;  // listed twice: recorded once
        d.seenFrame = stamp;
        const Transform& t = r->transform();
        const Color& c = material->color;
        const bool wasVisible = d.visible;
        visibleSeen += wasVisible;
        if (wasVisible && mesh.get() == d.mesh && material.get() == d.material && SameBits(c, d.color)) {
            // Most of a course stands still: nothing to look at when nothing about it changed.
            if (t.version() == d.version) continue;
            // A moving part: only its pose can be new.
            d.version = t.version();
            const QuantPose pose = WorldPose(t, parentPose);
            if (pose == d.state.pose) continue;
            d.state.pose = pose;
            scratch_.push_back({uint32_t(index), d.state});
            continue;
        }
        DrawState s = d.state;
        // The pose is only worked out again when the transform (or an ancestor) changed.
        if (!wasVisible || t.version() != d.version) {
            s.pose = WorldPose(t, parentPose);
            d.version = t.version();
        }
        if (mesh.get() != d.mesh) {
            if (meshIndex_.size() >= kMaxTableEntries && !meshIndex_.count(mesh.get())) continue;
            s.mesh = MeshIndex(mesh);
            d.mesh = mesh.get();
        }
        if (material.get() != d.material) {
            if (materialIndex_.size() >= kMaxTableEntries && !materialIndex_.count(material.get())) continue;
            s.material = MaterialIndex(material);
            d.material = material.get();
        }
        if (!SameBits(c, d.color)) {
            s.color = PackColor(c);
            d.color = c;
        }
        s.visible = true;
        if (!wasVisible) ++visibleCount_;
        d.visible = true;
        if (s != d.state) scratch_.push_back({uint32_t(index), s});
        d.state = s;
    }
    // Drawables that showed last frame and were not listed now are hidden; when every one of
    // them was listed there is nothing to look for.
    if (visibleSeen < visibleBefore) {
        for (size_t i = 0; i < drawables_.size(); ++i) {
            Drawable& d = drawables_[i];
            if (d.seenFrame == stamp || !d.visible) continue;
            d.visible = d.state.visible = false;
            --visibleCount_;
            scratch_.push_back({uint32_t(i), d.state});
        }
    }
    frame.deltas.assign(scratch_.begin(), scratch_.end());
    recording_->AddFrame(std::move(frame));
    ++frameNumber_;
}

void ReplayRecorder::OnEffect(const ParticleSystem& system) {
    if (!recording_ || system.gameObject()->layer() == kReplayLayer) return;
    auto [it, added] = effectIndex_.try_emplace(&system, uint16_t(recording_->effectSettings.size()));
    if (added) {
        if (recording_->effectSettings.size() >= kMaxTableEntries) {
            effectIndex_.erase(it);
            return;
        }
        recording_->effectSettings.push_back(system.settings);
    }
    const Transform& t = system.transform();
    recording_->effects.push_back({frameNumber_, it->second, QuantisePose(t.position(), t.rotation(), t.lossyScale())});
}

void ReplayRecorder::OnSound(const AudioSource& source) {
    if (!recording_ || source.loop() || !source.clip()) return;
    if (source.gameObject() && source.gameObject()->layer() == kReplayLayer) return;
    const std::string& name = source.clip()->name();
    auto [it, added] = clipIndex_.try_emplace(name, uint16_t(recording_->clipNames.size()));
    if (added) {
        if (recording_->clipNames.size() >= kMaxTableEntries) {
            clipIndex_.erase(it);
            return;
        }
        recording_->clipNames.push_back(name);
        recording_->clips.push_back(source.clip());
    }
    recording_->sounds.push_back({frameNumber_, it->second, source.volume(), source.pitch()});
}

} // namespace td
