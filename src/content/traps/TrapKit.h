#pragma once
// TrapKit: the building blocks of the trap templates: coloured parts with or without a collider,
// kinematic moving parts and contact triggers, all on the trap layer.
#include "engine/core/MathTypes.h"

#include <memory>
#include <string>

namespace td {

class GameObject;
class Mesh;
class Rigidbody;

namespace trapkit {

/// Layer of every trap part: outside the tap mask, so a tap passes a standing trap and reaches
/// the spot under it.
inline constexpr int kTrapLayer = 2;

/// A 0-255 RGB colour.
struct Rgb {
    int r, g, b;
};

/// A root object for a template named `name`.
GameObject* Root(const std::string& name);
/// An empty child at a local pose.
GameObject* Node(GameObject* parent, const std::string& name, Vec3 position, Vec3 euler = Vec3(0));
/// A visible part without a collider.
GameObject* Visual(GameObject* parent, const std::string& name, std::shared_ptr<Mesh> mesh, Rgb color,
                   Vec3 position, Vec3 euler = Vec3(0));
/// A visible box with a matching box collider.
GameObject* SolidBox(GameObject* parent, const std::string& name, Vec3 size, Rgb color, Vec3 position,
                     Vec3 euler = Vec3(0));
/// A visible cylinder (along local y) with a matching convex collider.
GameObject* SolidCylinder(GameObject* parent, const std::string& name, float radius, float height, Rgb color,
                          Vec3 position, Vec3 euler = Vec3(0));
/// A visible sphere with a sphere collider.
GameObject* SolidSphere(GameObject* parent, const std::string& name, float radius, Rgb color, Vec3 position);
/// A box trigger (no visual) of `size` centred at `position`.
GameObject* TriggerBox(GameObject* parent, const std::string& name, Vec3 size, Vec3 position);
/// Makes `ob` a kinematic body: it moves only as the code moves it, pushing what it meets.
Rigidbody* Kinematic(GameObject* ob);

} // namespace trapkit
} // namespace td
