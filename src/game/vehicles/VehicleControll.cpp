/*
 * Both torques are worked out afresh at each physics step and written even when zero, so releasing
 * the space key lets the brakes go at the next step; wheels left unset are skipped.
 */
#include "game/vehicles/VehicleControll.h"

#include "engine/input/Input.h"
#include "engine/physics/WheelCollider.h"

namespace td {

void VehicleControll::FixedUpdate() {
    curentAcceleration = acceleration;
    curentBreakForce = Input::GetKey(Key::Space) ? breakingForce : 0.0f;
    for (const Ref<WheelCollider>* front : {&frontLeftWheelCollider, &frontRightWheelCollider})
        if (WheelCollider* w = front->Get()) w->SetMotorTorque(curentAcceleration);
    for (const Ref<WheelCollider>* wheel :
         {&rearLeftWheelCollider, &rearRightWheelCollider, &frontLeftWheelCollider, &frontRightWheelCollider})
        if (WheelCollider* w = wheel->Get()) w->SetBrakeTorque(curentBreakForce);
}

} // namespace td
