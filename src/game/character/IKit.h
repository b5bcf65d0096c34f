#pragma once
// IKit: a tool the character carries and fires once in flight (C4, missile, pin wheel).
namespace td {

class IKit {
public:
    virtual ~IKit() = default;
    /// Fires the kit.
    virtual void UseKit() = 0;
};

} // namespace td
