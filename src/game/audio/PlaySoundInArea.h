#pragma once
// PlaySoundInArea: a trigger zone whose sound grows louder as the character comes closer.
#include "engine/core/Component.h"
#include "game/audio/SoundType.h"

namespace td {

class PlaySoundInArea : public Component {
public:
    /// The zone's sound (content).
    td::soundType soundType = td::soundType::Vehicle_Missle_Launch;
    /// Distance (m) at which the character no longer hears the zone.
    static constexpr float kHearingDistance = 7.0f;

    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    /// A collider's object stays in the zone.
    void OnAreaStay(GameObject& other);
    /// A collider left the zone.
    void OnAreaExit();
};

} // namespace td
