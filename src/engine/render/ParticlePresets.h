#pragma once
// ParticlePresets: ready-made effects for content to put on its objects. Each adds its systems
// to `host` (composite effects add child objects) and returns the root system, stopped; call
// Play on it. Effects face the host's forward (+Z).
#include "engine/render/ParticleSystem.h"

namespace td {

class GameObject;

namespace ParticlePresets {
/// Dark red droplets flung out and falling, with a little mist.
ParticleSystem* BloodSpray(GameObject& host);
/// A low puff of dust that spreads and fades (hard landings, scraping).
ParticleSystem* DustPuff(GameObject& host, Color tint = Color::Bytes(186, 170, 146));
/// Tumbling metal screws and bolts thrown from a breaking vehicle.
ParticleSystem* ScrewsAndBolts(GameObject& host);
/// Fireball, smoke, sparks and debris.
ParticleSystem* Explosion(GameObject& host, float scale = 1.0f);
/// Continuous grey exhaust smoke (looping) for an engine running.
ParticleSystem* ExhaustSmoke(GameObject& host);
/// Gold and white sparkles rising around the host (the end of a run).
ParticleSystem* Sparkle(GameObject& host);
} // namespace ParticlePresets

} // namespace td
