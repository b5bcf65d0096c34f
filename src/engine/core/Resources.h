#pragma once
// Resources: prefabs and assets by resource path.
// [X] prefabs: factory functions registered under a path ("Maps/3") or a template name
//     ("Stickman"); Instantiate builds a fresh hierarchy, wakes it once it is complete
// [X] assets of any type (materials, text, clips) shared by path
// [X] a missing path is one clear log line and a null result, never a crash
#include "engine/core/MathTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace td {

class GameObject;
class Transform;

/// Builds a prefab's hierarchy and returns its root.
using PrefabFactory = std::function<GameObject*()>;

/// A handle to a registered prefab: what a manager keeps as its "template".
struct Prefab {
    std::string path;
    explicit operator bool() const;
};

class Resources {
public:
    static void RegisterPrefab(const std::string& path, PrefabFactory factory);
    static bool HasPrefab(const std::string& path);
    /// A handle to the prefab at `path`; empty (and logged) when none is registered.
    static Prefab LoadPrefab(const std::string& path);

    template <class T> static void RegisterAsset(const std::string& path, std::shared_ptr<T> asset) {
        RegisterAssetErased(path, std::type_index(typeid(T)), std::move(asset));
    }
    /// The asset at `path` if it has type T; null (and logged) otherwise.
    template <class T> static std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadErased(path, std::type_index(typeid(T))));
    }
    template <class T> static bool Has(const std::string& path) {
        return HasErased(path, std::type_index(typeid(T)));
    }
    /// Forgets every prefab and asset (tests).
    static void Clear();

private:
    static void RegisterAssetErased(const std::string& path, std::type_index type, std::shared_ptr<void> asset);
    static std::shared_ptr<void> LoadErased(const std::string& path, std::type_index type);
    static bool HasErased(const std::string& path, std::type_index type);
};

/// Builds a copy of the prefab under `parent` (null: scene root) keeping the prefab's local
/// pose. Null, with a log line, when the prefab does not exist.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
/// Builds a copy at a world pose.
GameObject* Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);

} // namespace td
