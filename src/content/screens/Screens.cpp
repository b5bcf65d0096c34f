#include "content/screens/Screens.h"

#include "content/screens/GamePlayScreen.h"
#include "engine/core/Resources.h"

namespace td {

void RegisterScreens() { Resources::RegisterPrefab(kSummaryRowPrefab, BuildSummaryRow); }

} // namespace td
