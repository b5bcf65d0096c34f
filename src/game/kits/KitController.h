#pragma once
// KitController: the character's kit mount. It knows the kits hung on it, one per type, and
// shows only the kit the player chose.
#include "engine/core/Object.h"
#include "game/core/GameTypes.h"
#include "game/core/MonoSingleton.h"

#include <map>

namespace td {

class KitController : public MonoSingleton<KitController> {
public:
    /// The kit chosen for the run (None without one); outlives course reloads.
    static inline KitType currentKit = KitType::None;

    /// The kit object of each type among the mount's descendants (the first one of a type).
    std::map<KitType, Ref<GameObject>> dictKit;

    void Start() override;

    /// Shows the kit of `kitType` and hides all others (None hides all).
    void GetKit(KitType kitType);

private:
    void Collect();
    bool collected_ = false;
};

} // namespace td
