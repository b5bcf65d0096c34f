#pragma once
// ContentSizeFitter: sizes its rectangle to what its content prefers: the layout group on the
// same object, or else the Text on it (a list's content grows with its rows).
#include "engine/core/Component.h"

namespace td {

enum class FitMode {
    Unconstrained,  // the size is left alone
    PreferredSize,
};

class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::PreferredSize;

    /// Applies the fit now (the layout pass calls it).
    void Fit();
};

} // namespace td
