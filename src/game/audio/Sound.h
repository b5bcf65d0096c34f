#pragma once
// Sound: a stand-alone source for content, with its own volume (the switches do not touch it).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>

namespace td {

class AudioClip;
class AudioSource;

class Sound : public Component {
public:
    std::shared_ptr<AudioClip> clip;  ///< content
    bool isLoop = false;              ///< content
    /// The source made at creation, on a child object named after the clip.
    Ref<AudioSource> audioSource;

    void Awake() override;
    void PlaySound();
    void StopSound();
};

} // namespace td
