#pragma once
// TurnItem: turns a kinematic rigid body about one of its own axes at a steady rate, pushing
// whatever it meets (spinners, fan blades, rotating spikes). The rate is per real second: slow
// motion does not slow it.
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "game/traps/Trap.h"

#include <functional>
#include <utility>
#include <vector>

namespace td {

class Rigidbody;

class TurnItem : public Trap {
public:
    /// The spinner's fixed rate (degrees per second), whatever its content says.
    static constexpr float kSpinSpeed = 500.0f;

    /// Turning rate in degrees per second (content).
    float speed = 90.0f;
    /// Axis choice (content): the first one set, in the order X, Y, Z, is used; none, no turn.
    bool IsTurnX = false, IsTurnY = false, IsTurnZ = false;
    /// Turns the other way.
    bool IsPrevert = false;
    Ref<Rigidbody> rb;

    /// Raised by SetPrevert with the new direction; listeners are added and removed by id.
    class DirectionEvent {
    public:
        int AddListener(std::function<void(bool)> fn) {
            listeners_.emplace_back(++lastId_, std::move(fn));
            return lastId_;
        }
        void RemoveListener(int id) {
            std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
        }
        void Invoke(bool value) const {
            // A copy, so a listener may unsubscribe while it is called.
            auto listeners = listeners_;
            for (const auto& l : listeners) l.second(value);
        }
        size_t listenerCount() const { return listeners_.size(); }

    private:
        std::vector<std::pair<int, std::function<void(bool)>>> listeners_;
        int lastId_ = 0;
    };
    DirectionEvent OnChangeDirection;

    void Start() override;
    void FixedUpdate() override;

    /// Sets the direction and tells every listener.
    void SetPrevert(bool IsTrue);
    /// Reverses the direction.
    void ChangePrevert();
};

/// The local axis the flags choose (X before Y before Z), or the zero vector for none.
Vec3 ChosenAxis(bool isTurnX, bool isTurnY, bool isTurnZ);

} // namespace td
