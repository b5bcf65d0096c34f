#pragma once
// ObjectPool: the course's reusable particle effects by tag ("BloodFx", "BuiFx", "OcFx",
// "BoomFx"). Every copy is made when the pool wakes; a spawn reuses the oldest copy of its tag,
// so at most `size` effects of one tag show at once and no effect is created per hit.
#include "engine/core/MathTypes.h"
#include "engine/core/Resources.h"
#include "game/core/MonoSingleton.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace td {

class ObjectPool : public MonoSingleton<ObjectPool> {
public:
    struct Pool {
        std::string tag;
        Prefab prefab;  ///< the effect template
        int size = 0;
    };

    std::vector<Pool> Pools;
    /// Where the copies live; this object when empty.
    Ref<GameObject> poolParent;
    std::map<std::string, std::deque<Ref<GameObject>>> poolDictionary;
    /// Set once a pool has been filled.
    static inline bool isNext = false;

    /// Fills the pools, every copy hidden.
    void Awake() override;

    /// The oldest copy of `tag`, moved to the pose and shown; null (logged) for an unknown tag.
    GameObject* SpawnFromPool(const Vec3& position, const Quat& rotation, const std::string& tag);
    /// SpawnFromPool, then plays the copy's particle effect.
    GameObject* SpawnFxFromPool(const Vec3& position, const Quat& rotation, const std::string& tag);
};

} // namespace td
