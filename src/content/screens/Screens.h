#pragma once
// Registration of the screens' prefabs.
namespace td {

/// Registers the prefabs the screens instantiate ("UI/SummaryRow"). Call once at start-up.
void RegisterScreens();

} // namespace td
