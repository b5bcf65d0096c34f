#pragma once
// AudioListener: the ears of the scene, for when they should not be the main camera's (the
// most recently enabled listener wins). With none, the listener follows the main camera.
#include "engine/core/Component.h"

namespace td {

class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    /// The listener in use, or null.
    static AudioListener* Current();
};

} // namespace td
