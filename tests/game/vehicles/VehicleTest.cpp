// Vehicles: wheel motors and their ramp, the engine sound, breaking pieces, placing a vehicle.
#include "character/CharacterFixture.h"

#include "audio/AudioGameFixture.h"
#include "content/vehicles/VehicleContent.h"
#include "engine/physics/Joint.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/HingeJoint.h"
#include "game/character/ObjectPool.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehiclePart.h"
#include "game/vehicles/VehicleWheel.h"

namespace td::test {
namespace {

// Builds small vehicles out of plain bodies, so the motor, sound and breaking tests do not depend
// on the real vehicle content. Tests choose VehicleController::VehicleType before calling Build,
// since the expected behaviour depends on the type.
class VehicleTest : public CharacterTest {
protected:
    /// A vehicle root with a main body "Body" and `wheels` wheels on motor hinges (strength
    /// `force`), then `pieces` breakable pieces.
    Vehicle* Build(int wheels, float force, int pieces = 0) {
        // The tree is put together between BeginConstruction and EndConstruction: parents, hinges
        // and wheel values are complete before the one frame that runs ahead of the return.
        World::BeginConstruction();
        GameObject* root = GameObject::Create("Vehicle");
        auto* vehicle = root->AddComponent<Vehicle>();
        GameObject* body = Body(Vehicle::kBodyName, Vec3(0, 1, 0), 15);
        body->transform().SetParent(&root->transform());
        body->GetComponent<Rigidbody>()->SetMass(10);
        for (int i = 0; i < wheels; ++i) {
            GameObject* w = Body("Wheel", Vec3(float(i) - 0.5f, 0.5f, 0), 15);
            w->transform().SetParent(&root->transform());
            auto* hinge = w->AddComponent<HingeJoint>();
            // Each wheel hangs on the main body by its own hinge, and the hinge is added before
            // the VehicleWheel that drives it.
            hinge->SetConnectedBody(body->GetComponent<Rigidbody>());
            auto* wheel = w->AddComponent<VehicleWheel>();
            wheel->targetVelocity = 360;
            wheel->force = force;
        }
        for (int i = 0; i < pieces; ++i) {
            GameObject* p = Body("Piece", Vec3(0, 1.5f + float(i), 0), 15);
            p->transform().SetParent(&root->transform());
            p->AddComponent<VehiclePart>();
        }
        World::EndConstruction();
        Frames(1);
        return vehicle;
    }
    static std::vector<VehicleWheel*> Wheels(Vehicle* v) { return v->GetComponentsInChildren<VehicleWheel>(true); }
};

// Each wheel starts ten steps under its cap. A step is 3, so the motorbike starts at 3000 - 30 =
// 2970.
TEST_F(VehicleTest, MotorsClimbToTheCapOfTheirVehicleTypeOnlyWhilePlaying) {
    struct Case {
        VehicleType type;
        float cap;
    };
    const Case cases[] = {
        {VehicleType::Motorbike, 3000}, {VehicleType::JeepCar, 5000}, {VehicleType::BikeOld, 3000},
        {VehicleType::Scoocter, 1500},  {VehicleType::Skateboard, 4000}, {VehicleType::Baywatch, 5000},
        {VehicleType::Forklift, 1500},  {VehicleType::Trolley, 3000},  {VehicleType::Wheelchair, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(VehicleTypeName(c.type)));
        Reset();
        StartRun();
        // Set before Build, so that the first frames run outside play and the ramp has no chance
        // to start.
        GameManager::gameState = GameState::Menu;
        VehicleController::VehicleType = c.type;
        // Ten steps below the cap.
        Vehicle* v = Build(1, c.cap - 10 * VehicleWheel::kForceStep);
        VehicleWheel* wheel = Wheels(v)[0];
        HingeJoint* hinge = wheel->wheelHingeJoint.Get();
        ASSERT_TRUE(hinge);
        EXPECT_TRUE(hinge->useMotor()) << "the motor runs from the wheel's creation";
        EXPECT_FLOAT_EQ(hinge->motor().force, c.cap - 30);
        EXPECT_TRUE(hinge->motor().freeSpin);
        EXPECT_FLOAT_EQ(hinge->motor().targetVelocity, 360);
        Frames(5);
        EXPECT_FLOAT_EQ(hinge->motor().force, c.cap - 30) << "no ramp before the launch";
        GameManager::gameState = GameState::Playing;
        // At one step a frame the cap is reached after about 10 frames. The other 20 show that the
        // force holds there and does not run past it.
        Frames(30);
        EXPECT_FLOAT_EQ(hinge->motor().force, c.cap);
        EXPECT_FLOAT_EQ(wheel->force, c.cap);
    }
}

// The force a wheel stores and the force its motor applies are separate values: the launch wheel
// keeps raising the first while the second stays at 0.
TEST_F(VehicleTest, AtMeterZeroTheLaunchWheelNeverDrivesWhileTheOthersDo) {
    StartRun();
    GameManager::gameState = GameState::Menu;
    VehicleController::VehicleType = VehicleType::JeepCar;
    // 100 is far below the jeep's cap of 5000, so the cap plays no part in the 60 frames that
    // follow.
    Vehicle* v = Build(3, 100);
    // The loop at the end tells the launch wheel from the others by this pointer, so a wrong one
    // ends the test here.
    ASSERT_EQ(v->vehicleWheel.Get(), Wheels(v).back()) << "the last wheel takes the launch value";
    EXPECT_TRUE(v->rbBody->isKinematic()) << "frozen until the launch";
    v->Push(0);
    EXPECT_FALSE(v->rbBody->isKinematic());
    GameManager::gameState = GameState::Playing;
    Frames(60);
    for (VehicleWheel* w : Wheels(v)) {
        HingeJoint* hinge = w->wheelHingeJoint.Get();
        if (w == v->vehicleWheel.Get()) {
            EXPECT_EQ(hinge->motor().force, 0);
            EXPECT_GT(w->force, 100 + 59 * VehicleWheel::kForceStep) << "its base climbs all the same";
        } else {
            // 60 steps of 3 on top of 100 make 280, with three steps, or 9, allowed either way for
            // where the ramp starts.
            EXPECT_NEAR(hinge->motor().force, 100 + 60 * VehicleWheel::kForceStep, 3 * VehicleWheel::kForceStep);
        }
    }
}

class EngineSoundTest : public VehicleTest {
protected:
    AudioManager* Audio() {
        // Audio before :: names the engine's audio and not this method, because C++ ignores
        // functions when it looks up a name in that place.
        Audio::Init(true);
        World::BeginConstruction();
        auto* m = GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        // Sound types 0 and 1 get no clip. Each of the others gets one named after its type.
        for (int t = 2; t < kSoundTypeCount; ++t)
            m->audioClips.push_back(TestClip(std::string(SoundTypeName(soundType(t))), 1.0f));
        World::EndConstruction();
        return m;
    }
};

TEST_F(EngineSoundTest, EachVehicleHasItsEngineSoundAndItsPitchClimbsStepByStepToItsCeiling) {
    struct Case {
        VehicleType type;
        soundType sound;
        float start, max, step;
    };
    using enum soundType;
    // Several vehicles share a sound, such as Vehicle_Jeep_Rev for three of them, and differ in
    // start pitch, ceiling or step.
    const Case cases[] = {
        {VehicleType::Motorbike, Vehicle_Bike_Vespa_Idle, 1, 2.5f, 0.01f},
        {VehicleType::JeepCar, Vehicle_Jeep_Rev, 0.6f, 1.2f, 0.001f},
        {VehicleType::BikeOld, Vehicle_Bicycle_Rev, 1, 1.5f, 0.01f},
        {VehicleType::Scoocter, Vehicle_StakeBoard_Rev, 1, 1.2f, 0.01f},
        {VehicleType::Skateboard, Vehicle_StakeBoard_Rev, 0.8f, 1, 0.001f},
        {VehicleType::Baywatch, Vehicle_Jeep_Rev, 0.7f, 1.5f, 0.001f},
        {VehicleType::Forklift, Vehicle_Jeep_Rev, 0.7f, 1.5f, 0.01f},
        {VehicleType::Trolley, Vehicle_TrolleyWheelChairSledge_REV, 0.4f, 1, 0.0001f},
        {VehicleType::Wheelchair, Vehicle_StakeBoard_Rev, 0.8f, 1.2f, 0.001f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(VehicleTypeName(c.type)));
        Reset();
        StartRun();
        // The audio manager exists before the vehicle is built and the engine started, so the
        // wheel can get its source from it.
        AudioManager* audio = Audio();
        VehicleController::VehicleType = c.type;
        Vehicle* v = Build(1, 100);
        VehicleWheel* wheel = Wheels(v)[0];
        wheel->StartEngine(1);
        AudioSource* source = audio->GetSource(c.sound);
        // The wheel plays through the manager's own source for that sound, so the pitch read from
        // this source is the one the wheel changes.
        ASSERT_EQ(wheel->audioSource.Get(), source);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_FLOAT_EQ(source->pitch(), c.start);
        Frames(10);
        // Ten frames take the motorbike from 1 to 1.1. The tolerance is a small part of one step,
        // so a single missed or extra step fails.
        EXPECT_NEAR(source->pitch(), std::min(c.max, c.start + 10 * c.step), c.step * 0.01f + 1e-5f);
        // Far past the ceiling: it stops there (within one step).
        source->SetPitch(c.max - c.step * 0.5f);
        Frames(3);
        // The pitch is compared with the ceiling before the step is added. The motorbike goes from
        // 2.495 to 2.505 in one frame and then stays, half a step over 2.5.
        EXPECT_NEAR(source->pitch(), c.max + c.step * 0.5f, 1e-4f);
        wheel->stopWheel();
        // Taken after stopWheel and compared exactly, since no step may be added from here on.
        float stopped = source->pitch();
        Frames(3);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_EQ(source->pitch(), stopped) << "the pitch rises only with the motor";
    }
}

// Breaks one of two pieces by calling OnJointBreak directly, so no physical impact is needed and
// the score is that of a single break.
TEST_F(VehicleTest, TheFirstBrokenPieceStopsEveryWheelAndScoresBoltsAsideOnBoardsAndScooters) {
    struct Case {
        VehicleType type;
        bool bolts;
    };
    const Case cases[] = {{VehicleType::Motorbike, true}, {VehicleType::Forklift, true},
                          {VehicleType::Scoocter, false}, {VehicleType::Skateboard, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(VehicleTypeName(c.type)));
        Reset();
        StartRun();
        // Breaks score in any state, grace time or not.
        GameManager::gameState = GameState::Menu;
        Resources::RegisterPrefab("Fx", [] { return GameObject::Create("Fx"); });
        // The pool has to be there before the break, as the bolts come from its OcFx entries.
        World::BeginConstruction();
        auto* pool = GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
        pool->Pools = {{"OcFx", Resources::LoadPrefab("Fx"), 2}, {"BuiFx", Resources::LoadPrefab("Fx"), 2}};
        World::EndConstruction();
        VehicleController::VehicleType = c.type;
        Vehicle* v = Build(3, 100, 2);
        std::vector<VehiclePart*> pieces = v->GetComponentsInChildren<VehiclePart>();
        ASSERT_EQ(pieces.size(), 2u);
        // Each piece knows the wheels of its vehicle, which is how one break can stop all three.
        ASSERT_EQ(pieces[0]->vehicleWheels.size(), 3u);
        pieces[0]->OnJointBreak(1000);
        for (VehicleWheel* w : Wheels(v)) {
            EXPECT_TRUE(w->isStop);
            EXPECT_FALSE(w->wheelHingeJoint->useMotor());
        }
        EXPECT_EQ(tally().VehicleBreakingScore, VehiclePart::kBreakScore);
        EXPECT_EQ(screenScore(), VehiclePart::kBreakScore);
        int shown = 0;
        // Counts the pooled objects that are switched on. One of the two is expected for a vehicle
        // with bolts, none for boards and scooters.
        for (const Ref<GameObject>& fx : pool->poolDictionary["OcFx"]) shown += fx->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.bolts ? 1 : 0);
        // Motors stay off for the rest of the run.
        GameManager::gameState = GameState::Playing;
        // Playing is the state in which motors ramp up, so these ten frames would bring a motor
        // back if the stop did not last.
        Frames(10);
        for (VehicleWheel* w : Wheels(v)) EXPECT_FALSE(w->wheelHingeJoint->useMotor());
    }
}

TEST_F(VehicleTest, NoTwoLooseBodiesOfAVehicleStartInsideEachOther) {
    // Bodies that are not joined collide; two that start sunk into each other are thrown apart
    // the step the vehicle wakes at the launch, and a piece flies off before the run begins.
    constexpr float kSlop = 0.01f;  // m
    // A joint sits on one of the two bodies and points to the other, so both directions are tried.
    auto joined = [](Rigidbody* a, Rigidbody* b) {
        for (auto [x, y] : {std::pair{a, b}, std::pair{b, a}})
            for (Joint* j : x->gameObject()->GetComponents<Joint>())
                if (j->connectedBody() == y) return true;
        return false;
    };
    for (int t = int(VehicleType::Motorbike); t <= int(VehicleType::Wheelchair); ++t) {
        SCOPED_TRACE(std::string(VehicleTypeName(VehicleType(t))));
        // Uses the real vehicle content here, unlike the tests above with their built-up bodies.
        GameObject* root = BuildVehicle(VehicleType(t));
        Frames(1);
        std::vector<Collider*> shapes = root->GetComponentsInChildren<Collider>(true);
        for (size_t i = 0; i < shapes.size(); ++i)
            for (size_t k = i + 1; k < shapes.size(); ++k) {
                Rigidbody* a = shapes[i]->attachedRigidbody();
                Rigidbody* b = shapes[k]->attachedRigidbody();
                // Shapes of one body cannot push each other apart, and joined bodies are meant to
                // touch.
                if (a == b || joined(a, b)) continue;
                Bounds p = shapes[i]->bounds(), q = shapes[k]->bounds();
                // Overlap along each axis, negative where there is a gap: spans 0 to 1 and 0.9 to
                // 2 give 0.1, spans 0 to 1 and 1.5 to 2 give -0.5. Two boxes intersect only if all
                // three are positive. Bounds enclose their shapes, so this can report a pair whose
                // actual shapes do not touch.
                Vec3 depth = glm::min(p.max(), q.max()) - glm::max(p.min(), q.min());
                EXPECT_FALSE(depth.x > kSlop && depth.y > kSlop && depth.z > kSlop)
                    << shapes[i]->gameObject()->name() << " in " << shapes[k]->gameObject()->name();
            }
        // The old vehicle goes, and a frame passes, before the next type is built.
        Destroy(root);
        Frames(1);
    }
}

} // namespace
} // namespace td::test
