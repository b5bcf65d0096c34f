#include "content/characters/CharacterContent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/ParticlePresets.h"

namespace td {

namespace {

// The effect plays on a child turned so that the spray leaves upwards (presets face +Z),
// whatever rotation the pool gives the copy.
GameObject* EffectRoot(const char* name, ParticleSystem* (*make)(GameObject&)) {
    GameObject* root = GameObject::Create(name);
    GameObject* fx = GameObject::Create("Fx", &root->transform());
    fx->transform().SetLocalEulerAngles(Vec3(-90, 0, 0));
    make(*fx);
    return root;
}

ParticleSystem* Dust(GameObject& host) { return ParticlePresets::DustPuff(host); }
ParticleSystem* Boom(GameObject& host) { return ParticlePresets::Explosion(host, 1.0f); }

} // namespace

void RegisterCharacterEffects() {
    Resources::RegisterPrefab("Effects/BloodFx", [] { return EffectRoot("BloodFx", ParticlePresets::BloodSpray); });
    Resources::RegisterPrefab("Effects/BuiFx", [] { return EffectRoot("BuiFx", Dust); });
    Resources::RegisterPrefab("Effects/OcFx", [] { return EffectRoot("OcFx", ParticlePresets::ScrewsAndBolts); });
    Resources::RegisterPrefab("Effects/BoomFx", [] { return EffectRoot("BoomFx", Boom); });
}

} // namespace td
