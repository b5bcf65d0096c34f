#pragma once
// ReplayRecorder: records the run of its course scene from the launch to the end, for the
// instant replay. Each frame, after the camera rigs and before drawing, it notes every drawn
// mesh's world pose, mesh, material and colour (only those that changed), the camera, the
// particle effects started and the sounds played; score events come from the scoring code
// through NoteScore. When the run ends the recording becomes the last one (the summary's
// REPLAY plays it) and is kept in the data folder as ReplayFile.
// [X] bounded memory: the oldest frames go past ReplayRecording's limit
// [X] objects created or destroyed in the run (shots, torn pieces) come and go in the replay
// [ ] looping sounds (music, engines) are not replayed; a particle system simulating in local
//     space plays where it started
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/replay/ReplayData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace td {

class AudioSource;
class MeshRenderer;
class ParticleSystem;
class ReplayRecording;

class ReplayRecorder : public Component {
public:
    /// Off: runs record nothing (measuring what recording costs).
    static inline bool enabled = true;
    /// Layer of the replay's own objects, which are never recorded.
    static constexpr int kReplayLayer = 31;
    /// The data folder's file that keeps the last run's replay.
    static constexpr const char* kLastReplayFile = "replay/last.tdreplay";

    /// The last finished run's recording (null before the first run ends).
    static std::shared_ptr<ReplayRecording> LastRecording();
    /// Notes a score event of the run being recorded (nothing when none is).
    static void NoteScore(ScoreKind kind, int points, int bodyPart);

    /// The byte limit of the recordings this recorder makes.
    size_t byteLimit;
    /// Whether a finished run is written to the data folder.
    bool saveToDataFolder = true;

    ReplayRecorder();
    void Start() override;
    void OnDestroy() override;
    /// The recording in progress (null before the launch and after the end).
    ReplayRecording* recording() const { return recording_.get(); }
    /// The drawable number the recording gives a live renderer, or -1 if it has none.
    int DrawableIndexOf(const MeshRenderer* renderer) const;
    /// Waits until the last run's replay file is written (it is written off the frame loop).
    static void WaitForSave();
    /// The recorder of the loaded course scene (null when there is none).
    static ReplayRecorder* Current() { return current_.Get(); }

private:
    // A frame reads the first cache line of each drawable to see that nothing changed; the
    // recorded state and the renderer's handle come after it, read only when something did.
    struct alignas(64) Drawable {
        // The renderer's object slot and generation: a live renderer with both the same is this
        // one, which a frame checks without a look-up in the object table.
        uint32_t handleIndex = 0, handleGeneration = 0;
        uint32_t version = 0;  // the transform's change counter when last posed
        int seenFrame = -1;
        const Mesh* mesh = nullptr;  // what the table indices in `state` stand for
        const Material* material = nullptr;
        Color color{-1, -1, -1, -1};  // the material colour `state.color` was packed from
        bool visible = false;         // `state.visible`, where the check reads it
        DrawState state;
        Ref<MeshRenderer> renderer;
    };
    void Capture();
    void Begin();
    void Finish();
    void RecordFrame();
    int DrawableFor(MeshRenderer* r);
    uint16_t MeshIndex(const std::shared_ptr<Mesh>& mesh);
    uint16_t MaterialIndex(const std::shared_ptr<Material>& material);
    void OnEffect(const ParticleSystem& system);
    void OnSound(const AudioSource& source);
    float Now() const;

    std::shared_ptr<ReplayRecording> recording_;
    int hook_ = -1;
    int frameNumber_ = 0;
    double launchTime_ = 0;
    std::vector<Drawable> drawables_;
    std::unordered_map<const MeshRenderer*, int> drawableIndex_;
    // The renderer list as it was last frame, with each one's drawable: the list seldom changes
    // order, so most renderers are found without a look-up.
    std::vector<const MeshRenderer*> lastOrder_;
    std::vector<int> lastIndex_;
    std::vector<DrawDelta> scratch_;
    int visibleCount_ = 0;  // drawables whose last recorded state shows them
    Ref<Component> body_;  // the character's main body, the free camera's centre
    std::unordered_map<const Mesh*, uint16_t> meshIndex_;
    std::unordered_map<const Material*, uint16_t> materialIndex_;
    std::unordered_map<const ParticleSystem*, uint16_t> effectIndex_;
    std::unordered_map<std::string, uint16_t> clipIndex_;
    bool warnedFull_ = false;

    static inline Ref<ReplayRecorder> current_;
    static inline std::shared_ptr<ReplayRecording> last_;
};

} // namespace td
