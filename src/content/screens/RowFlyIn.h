#pragma once
// RowFlyIn: lays a list's rows out each time the list is shown: every row flies in to its
// place through its motion component, each a little later than the one before.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

#include <vector>

namespace td {

class UIAnimTween;

class RowFlyIn : public Component {
public:
    /// Seconds each further row takes longer to arrive.
    float stagger = 0.15f;

    /// Adds a row at its current place, which is where it flies to.
    void Add(UIAnimTween& row);
    void OnEnable() override;

private:
    struct Row {
        Ref<UIAnimTween> motion;
        Vec2 home;
    };
    std::vector<Row> rows_;
};

} // namespace td
