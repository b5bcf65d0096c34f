/*
 * Keeps two separate tables keyed by path, one of prefab factories and one of type-tagged assets,
 * so a prefab and an asset may share a path. Each Instantiate overload ends in Build, which looks
 * up the factory, runs it inside a World construction bracket and places the result. Assets are
 * stored as void pointers, and the type recorded beside them decides whether a load succeeds.
 * Failed loads and builds log an error and return an empty result; the Has queries stay silent.
 */
#include "engine/core/Resources.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <map>

namespace td {

namespace {
struct Asset {
    std::type_index type;
    std::shared_ptr<void> ptr;
};
struct State {
    std::map<std::string, PrefabFactory> prefabs;
    std::map<std::string, Asset> assets;
};
// Built on first use, so registration also works from static initialisers in other source files.
State& S() {
    static State s;
    return s;
}

GameObject* Build(const std::string& path, Transform* parent, const Vec3* pos, const Quat* rot) {
    auto it = S().prefabs.find(path);
    if (it == S().prefabs.end()) {
        Log::Error("resources", "no prefab at \"" + path + "\"");
        return nullptr;
    }
    // Running a copy matters because registering the same path again from inside the factory would
    // replace the function while it executes.
    PrefabFactory factory = it->second;  // a factory may register more prefabs
    World::BeginConstruction();
    GameObject* root = factory();
    if (root) {
        root->SetPrefabPath(path);
        if (parent) root->transform().SetParent(parent, false);
        // The pose is in world space, so it is applied after parenting; both happen before
        // EndConstruction so that the hierarchy wakes already in place.
        if (pos && rot) root->transform().SetPositionAndRotation(*pos, *rot);
    } else {
        Log::Error("resources", "prefab \"" + path + "\" built nothing");
    }
    // Reached for a null root too, so each BeginConstruction gets its matching end.
    World::EndConstruction();
    return root;
}
} // namespace

// Looks the path up on each test, so a handle turns false after Clear and true again once its path
// is registered anew.
Prefab::operator bool() const { return !path.empty() && Resources::HasPrefab(path); }

void Resources::RegisterPrefab(const std::string& path, PrefabFactory factory) {
    S().prefabs[path] = std::move(factory);
}

bool Resources::HasPrefab(const std::string& path) { return S().prefabs.count(path) != 0; }

Prefab Resources::LoadPrefab(const std::string& path) {
    if (!HasPrefab(path)) {
        Log::Error("resources", "no prefab at \"" + path + "\"");
        return {};
    }
    return {path};
}

void Resources::RegisterAssetErased(const std::string& path, std::type_index type, std::shared_ptr<void> asset) {
    // Asset has no default constructor because of type_index, which rules out operator[]. An
    // existing entry is replaced, even by another type.
    S().assets.insert_or_assign(path, Asset{type, std::move(asset)});
}

std::shared_ptr<void> Resources::LoadErased(const std::string& path, std::type_index type) {
    auto it = S().assets.find(path);
    if (it == S().assets.end()) {
        Log::Error("resources", "no asset at \"" + path + "\"");
        return nullptr;
    }
    // The match is exact: an asset registered as a derived class does not load as its base. The
    // unchecked cast in Load relies on this test.
    if (it->second.type != type) {
        Log::Error("resources", "asset at \"" + path + "\" has another type");
        return nullptr;
    }
    return it->second.ptr;
}

bool Resources::HasErased(const std::string& path, std::type_index type) {
    auto it = S().assets.find(path);
    return it != S().assets.end() && it->second.type == type;
}

void Resources::Clear() {
    S().prefabs.clear();
    S().assets.clear();
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    return Build(prefab.path, parent, nullptr, nullptr);
}

GameObject* Instantiate(const std::string& path, Transform* parent) {
    return Build(path, parent, nullptr, nullptr);
}

GameObject* Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation, Transform* parent) {
    return Build(prefab.path, parent, &position, &rotation);
}

} // namespace td
