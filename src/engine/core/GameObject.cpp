/*
 * Builds and tears down the object tree and searches it. A parentless object sits in World's root
 * list and a child in its parent's children, and Create and OnParentChanged keep the two in step.
 * Deleting an object deletes its whole subtree and its components, while activation changes and
 * deferred destruction go through World.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>

namespace td {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto* go = new GameObject(std::move(name));
    go->sceneIndex_ = World::TargetScene();
    World::RegisterObject(go);
    if (parent) {
        go->transform_.parent_ = parent;
        parent->children_.push_back(&go->transform_);
        go->transform_.MarkDirty();
        // A new object is active itself, but under an inactive parent it must start inactive in
        // the hierarchy, before any component is attached.
        go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    } else {
        const_cast<std::vector<GameObject*>&>(World::Roots()).push_back(go);
    }
    return go;
}

GameObject::~GameObject() {
    // Children are owned through the hierarchy.
    for (Transform* c : transform_.children_) {
        // Cuts the link first, so the child being deleted no longer points at a parent that is
        // itself going away.
        c->parent_ = nullptr;
        delete c->gameObject_;
    }
    transform_.children_.clear();
    components_.clear();
}

void GameObject::SetLayer(int layer) {
    layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    World::RefreshActive(this);
}

// Walks up to the root, whose index is the one that counts; a child moved under another root
// therefore changes scene without being updated.
int GameObject::scene() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject()->sceneIndex_;
}

void GameObject::DontDestroyOnLoad() {
    if (transform_.parent()) {
        Log::Warn("core", "DontDestroyOnLoad works on root objects only: " + name_);
        return;
    }
    sceneIndex_ = -1;
}

// Counts only earlier roots of the same scene: for roots in scenes 0, 1, 0 the third one gets
// index 1. An object that is not a root gets 0.
int GameObject::RootIndex() const {
    int i = 0;
    for (GameObject* r : World::Roots()) {
        if (r == this) return i;
        if (r->scene() == scene()) ++i;
    }
    return 0;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The back pointer and ownership are in place before registration, so World receives a
    // component that can already reach its object.
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    World::RegisterComponent(raw);
}

// Expects the transform to hold its new parent already. The root list changes only when the object
// gains or loses root status; a move between two parents leaves it alone.
void GameObject::OnParentChanged() {
    auto& roots = const_cast<std::vector<GameObject*>&>(World::Roots());
    bool isRoot = std::find(roots.begin(), roots.end(), this) != roots.end();
    if (!transform_.parent() && !isRoot) {
        roots.push_back(this);
    } else if (transform_.parent() && isRoot) {
        roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    }
    World::RefreshActive(this);
    // Collects the whole subtree, inactive objects included, before calling any hook, so a hook
    // that reshapes the tree does not disturb this loop.
    std::vector<Component*> all;
    GetComponentsInChildren(all, true);
    for (Component* c : all) c->OnTransformParentChanged();
}

// Checks the object before its children, depth first. An inactive or destroyed object hides its
// entire subtree from the search.
static GameObject* FindIn(GameObject* go, std::string_view name, bool byTag) {
    if (!go->activeInHierarchy() || go->IsDestroyed()) return nullptr;
    if (byTag ? go->tag() == name : go->name() == name) return go;
    for (Transform* c : go->transform().children())
        if (GameObject* f = FindIn(c->gameObject(), name, byTag)) return f;
    return nullptr;
}

GameObject* GameObject::Find(std::string_view name) {
    for (GameObject* r : World::Roots())
        if (World::IsInLoadedScene(r))
            if (GameObject* f = FindIn(r, name, false)) return f;
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* r : World::Roots())
        if (World::IsInLoadedScene(r))
            if (GameObject* f = FindIn(r, tag, true)) return f;
    return nullptr;
}

// Same walk as FindIn, but it goes on below a match, so tagged descendants of a tagged object are
// listed too, parents first.
static void CollectTag(GameObject* go, std::string_view tag, std::vector<GameObject*>& out) {
    if (!go->activeInHierarchy() || go->IsDestroyed()) return;
    if (go->tag() == tag) out.push_back(go);
    for (Transform* c : go->transform().children()) CollectTag(c->gameObject(), tag, out);
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* r : World::Roots())
        if (World::IsInLoadedScene(r)) CollectTag(r, tag, out);
    return out;
}

void Destroy(Object* target, float delay) { World::Destroy(target, delay); }

} // namespace td
