#pragma once
// DollyTrackCamera: runs the dolly camera on its object along the played map's track, looking at
// the map's target. Maps without a track (custom maps) leave the camera where it is.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace td {

class DollyCamera;
class GameObject;

class DollyTrackCamera : public Component {
public:
    Ref<GameObject> Targets;      ///< children: per-map look-at targets, in map order
    Ref<GameObject> DollyTracks;  ///< children: per-map paths (SmoothPath), in map order
    std::vector<Ref<GameObject>> listTarget;
    std::vector<Ref<GameObject>> listDollytrack;
    Ref<DollyCamera> dolly;       ///< the dolly camera on this object

    /// Path position gained per frame.
    static constexpr float kStepPerFrame = 0.001f;

    void Start() override;
    void LateUpdate() override;

    /// Whether the played map has a track.
    bool hasTrack() const { return hasTrack_; }

private:
    bool hasTrack_ = false;
};

} // namespace td
