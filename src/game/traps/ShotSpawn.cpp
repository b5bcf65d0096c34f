/*
 * Instantiates a shot, switches it on and then places it; without a live controller the copy gets
 * no parent, and a failed copy ends in a warning and null.
 */
#include "game/traps/ShotSpawn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/run/GamePlayController.h"

namespace td::shotspawn {

GameObject* Spawn(const Prefab& shot, const Vec3& at) {
    GamePlayController* run = GamePlayController::Instance();
    GameObject* ob = Instantiate(shot, run ? &run->transform() : nullptr);
    if (!ob) {
        Log::Warn("traps", "a shooter has no shot template");
        return nullptr;
    }
    ob->SetActive(true);
    ob->transform().SetPosition(at);
    return ob;
}

} // namespace td::shotspawn
