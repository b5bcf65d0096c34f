#pragma once
// The services bridge's object (bridge, advert wrapper, analytics, cross-promotion badge,
// notifications) and the desktop's advert card.
namespace td {

/// Registers the advert card prefab ("UI/AdCard"). Call once at start-up.
void RegisterAdCard();
/// Creates the bridge object; it survives scene loads, and a second one destroys itself.
void BuildServicesBridge();

} // namespace td
