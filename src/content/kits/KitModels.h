#pragma once
// The three kit models and the kit mount on the character's back.
namespace td {

class GameObject;
class Rigidbody;

/// Hangs the C4 charge, the missile and the pin wheel on `mount` (a child of the chest) with the
/// mount's KitController; `hip` and `head` are the character's pelvis and head bodies.
void MountKits(GameObject& mount, Rigidbody* hip, Rigidbody* head);

} // namespace td
