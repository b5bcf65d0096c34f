#pragma once
// MonoSingleton: one-per-game managers that live as components in a scene.
// [X] Instance() returns the registered instance while it is alive
// [X] otherwise finds the first active T in the loaded scenes and registers it (may be null)
// [X] a destroyed instance reads as empty (weak handle), so it is re-found after its scene
//     is reloaded
// [X] Awake registers the component; a class with its own Awake that does not call the base
//     is still found by the search
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace td {

template <class T>
class MonoSingleton : public Component {
public:
    /// The live instance of T, or null when no active T is in the loaded scenes.
    static T* Instance() {
        if (T* live = instance_.Get()) return live;
        T* found = FindObjectOfType<T>();
        instance_.Reset(found);
        return found;
    }

    void Awake() override { instance_.Reset(static_cast<T*>(this)); }

private:
    static inline Ref<T> instance_;
};

} // namespace td
