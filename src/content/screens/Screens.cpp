/*
 * Registers the summary row and advert card prefabs so that they can be instantiated by key.
 */
#include "content/screens/Screens.h"

#include "content/screens/GamePlayScreen.h"
#include "content/screens/ServicesContent.h"
#include "engine/core/Resources.h"

namespace td {

void RegisterScreens() {
    Resources::RegisterPrefab(kSummaryRowPrefab, BuildSummaryRow);
    RegisterAdCard();
}

} // namespace td
