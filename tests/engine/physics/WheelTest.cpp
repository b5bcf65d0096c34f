// Ray-cast wheels: carrying, driving and braking a body.
#include "PhysicsFixture.h"

#include "engine/physics/WheelCollider.h"

namespace td::test {
namespace {

struct Car {
    Rigidbody* body;
    std::vector<WheelCollider*> wheels;
};

Car MakeCar() {
    GameObject* chassis = GameObject::Create("Car");
    chassis->transform().SetPosition(Vec3(0, 0.9f, 0));
    auto* rb = chassis->AddComponent<Rigidbody>();
    rb->SetMass(200);
    chassis->AddComponent<BoxCollider>()->SetSize(Vec3(1.6f, 0.4f, 3.0f));
    Car car{rb, {}};
    // Two wheels go at the front (z = +1.2) and two at the back, level with the underside of the
    // 0.4 high box.
    for (Vec3 at : {Vec3(-0.8f, -0.2f, 1.2f), Vec3(0.8f, -0.2f, 1.2f), Vec3(-0.8f, -0.2f, -1.2f), Vec3(0.8f, -0.2f, -1.2f)}) {
        GameObject* w = GameObject::Create("Wheel", &chassis->transform());
        w->transform().SetLocalPosition(at);
        auto* wheel = w->AddComponent<WheelCollider>();
        wheel->SetRadius(0.3f);
        wheel->SetSuspensionDistance(0.3f);
        wheel->SetSuspensionSpring({20000, 2000});
        car.wheels.push_back(wheel);
    }
    return car;
}

TEST_F(PhysicsTest, WheelsCarryDriveAndBrakeABody) {
    Ground();
    Car car = MakeCar();
    Simulate(2.0f);
    for (WheelCollider* w : car.wheels) EXPECT_TRUE(w->isGrounded());
    // Resting on four springs: each holds a quarter of the weight.
    WheelHit hit;
    ASSERT_TRUE(car.wheels[0]->GetGroundHit(hit));
    // About 490 N per wheel; the even share relies on the wheels standing symmetrically around the
    // body's centre.
    EXPECT_NEAR(hit.force, 200 * 9.81f / 4, 40);
    float restY = car.body->transform().position().y;
    // With the ground at y = 0, a box lying flat on it would have its centre at only 0.2, half its
    // height.
    EXPECT_GT(restY, 0.4f) << "the chassis stays off the ground";
    EXPECT_NEAR(glm::length(car.body->velocity()), 0, 0.05f);

    // 150 on a 0.3 m radius pushes with 500 N per wheel, 2000 N in all: 10 m/s² for 200 kg, so 3
    // m/s after two seconds leaves ample room for slip.
    for (WheelCollider* w : car.wheels) w->SetMotorTorque(150);
    Simulate(2.0f);
    float speed = car.body->velocity().z;
    EXPECT_GT(speed, 3.0f) << "driven forward along +Z";
    EXPECT_NEAR(car.body->velocity().x, 0, 0.2f);
    EXPECT_GT(car.wheels[0]->rpm(), 0);

    for (WheelCollider* w : car.wheels) {
        // The torque stays set between steps, so it is cleared or it would work against the
        // brakes.
        w->SetMotorTorque(0);
        w->SetBrakeTorque(600);
    }
    Simulate(3.0f);
    EXPECT_NEAR(car.body->velocity().z, 0, 0.1f) << "the brakes stop it";
    EXPECT_GT(car.body->transform().up().y, 0.99f) << "and it stays on its wheels";
}

TEST_F(PhysicsTest, WheelInTheAirIsNotGrounded) {
    // Without gravity the car stays where it was made, and no Ground() is laid for the wheels to
    // touch.
    Physics::SetGravity(Vec3(0));
    Car car = MakeCar();
    Simulate(0.1f);
    for (WheelCollider* w : car.wheels) EXPECT_FALSE(w->isGrounded());
}

} // namespace
} // namespace td::test
