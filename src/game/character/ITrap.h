#pragma once
// ITrap: what a contact trap does to the character when the character's main body touches it.
namespace td {

class CharacterCollie;

class ITrap {
public:
    virtual ~ITrap() = default;
    /// The main body of the character began touching this trap.
    virtual void Effect(CharacterCollie* characterCollie) = 0;
};

} // namespace td
