/*
 * Keeps a queue of hidden copies for each tag and hands them out in rotation. Awake builds the
 * queues, so a spawn before it finds no tag. SpawnFxFromPool goes through SpawnFromPool and adds
 * the particle start.
 */
#include "game/character/ObjectPool.h"

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"

namespace td {

void ObjectPool::Awake() {
    MonoSingleton<ObjectPool>::Awake();
    isNext = true;
    poolDictionary.clear();
    Transform* parent = poolParent ? &poolParent->transform() : &transform();
    for (const Pool& pool : Pools) {
        std::deque<Ref<GameObject>> queue;
        for (int i = 0; i < pool.size; ++i) {
            GameObject* copy = Instantiate(pool.prefab, parent);
            if (!copy) break;  // the missing prefab is logged once by Instantiate
            copy->SetActive(false);
            queue.emplace_back(copy);
        }
        // Stored even when the prefab was missing: the tag then has an empty queue, and a spawn
        // returns null without the unknown-tag warning.
        poolDictionary[pool.tag] = std::move(queue);
    }
}

GameObject* ObjectPool::SpawnFromPool(const Vec3& position, const Quat& rotation, const std::string& tag) {
    auto it = poolDictionary.find(tag);
    if (it == poolDictionary.end()) {
        Log::Warn("pool", "Pool with tag " + tag + " doesn't exist.");
        return nullptr;
    }
    auto& queue = it->second;
    // A copy destroyed with its parent (a course unload in the same frame) leaves the queue.
    while (!queue.empty() && !queue.front()) queue.pop_front();
    if (queue.empty()) return nullptr;
    Ref<GameObject> front = queue.front();
    queue.pop_front();
    GameObject* go = front.Get();
    go->transform().SetPositionAndRotation(position, rotation);
    go->SetActive(true);
    // Requeued at once, not when the effect ends: with size 2, the third spawn takes the first
    // copy again, even if it is still showing.
    queue.push_back(front);
    return go;
}

GameObject* ObjectPool::SpawnFxFromPool(const Vec3& position, const Quat& rotation, const std::string& tag) {
    GameObject* go = SpawnFromPool(position, rotation, tag);
    if (!go) return nullptr;
    if (auto* fx = go->GetComponent<ParticleSystem>()) fx->Play();
    else if (auto* child = go->GetComponentInChildren<ParticleSystem>()) child->Play();
    return go;
}

} // namespace td
