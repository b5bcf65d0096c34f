// Whole runs played headless through the real game: boot, menu, course, launch, rest or fall,
// summary, save.
#include "ChildProcess.h"
#include "ScriptedRuns.h"

#include "app/Boot.h"
#include "app/PlayRun.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/render/PixelImage.h"
#include "engine/ui/DefaultControls.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Time.h"
#include "game/character/CharacterController.h"
#include "game/character/DollPart.h"
#include "game/character/PlayerChangePose.h"
#include "game/character/PlayerController.h"
#include "game/character/PoseAnimator.h"
#include "game/core/GameManager.h"
#include "game/core/AssetsFolder.h"
#include "game/core/GameTypes.h"
#include "game/run/UIGamePlay.h"
#include "game/save/SaveSystem.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehicleController.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace td::test {
namespace {

// Adds to the scripted-run fixture a way of playing that measures the vehicle instead of the
// score. Play, Options, SavedPlayer and dir_ come from the base. The tests give separate data
// folders to runs that must not see each other's saved coins and best scores.
class HeadlessRunTest : public ScriptedRunTest {
protected:
    /// How far the vehicle's main body went from the moment before the launch to the summary (m):
    /// along the course and down.
    struct VehicleTravel {
        // Metres along +z and metres lost in height. Both stay 0 when no vehicle body was found,
        // so a caller that expects a minimum distance fails instead of passing unnoticed.
        float forward = 0, drop = 0;
    };
    // Boots, plays and shuts down by itself, so the caller must not have booted already. The
    // position is sampled through PlayRun's callback, which is handed the name of each moment of
    // the run: "ready" stores the start and "summary" takes the difference.
    VehicleTravel PlayVehicle(const AppOptions& o) {
        Boot(o);
        VehicleTravel t;
        Vec3 start(0);
        std::string error;
        RunReport report;
        EXPECT_TRUE(PlayRun(o, report, error, [&](const std::string& moment) {
            VehicleController* vc = VehicleController::Instance();
            Vehicle* v = vc ? vc->currentVehicle.Get() : nullptr;
            Rigidbody* body = v ? v->rbBody.Get() : nullptr;
            // Without a controller, a current vehicle or a main body there is nothing to sample,
            // and the travel keeps its zeros.
            if (!body) return;
            if (moment == "ready") start = body->position();
            if (moment != "summary") return;
            t.forward = body->position().z - start.z;
            // Start minus end, the reverse of the line above, so that going down counts as
            // positive: from y = 10 to y = 7 is a drop of 3.
            t.drop = start.y - body->position().y;
        })) << error;
        Shutdown();
        return t;
    }
};

// Plays three courses with two characters, six runs in all, and checks each report against itself
// first and then against the save file it left behind.
TEST_F(HeadlessRunTest, RunsOnEveryCourseEndByThemselvesAndAreRecorded) {
    for (const char* map : {"0", "1", "2"})
        for (const char* character : {"StickUgly", "StickPolice"}) {
            SCOPED_TRACE(std::string("map ") + map + " with " + character);
            // One folder per map and character, such as "0StickUgly" under dir_. The saved totals
            // checked below can then equal this one run's numbers, because no earlier run has
            // added to them.
            std::string data = dir_ + "/" + map + character;
            RunReport r = Play(Options(map, character, 0.8f, 7, data));
            std::printf("%s\n", r.ToJson().c_str());

            EXPECT_TRUE(r.ended == "rest" || r.ended == "fell") << r.ended;
            EXPECT_EQ(r.character, character);
            EXPECT_FALSE(r.course.empty());
            EXPECT_GT(r.simulatedSeconds, 0.5f);
            // Every scoring event adds to one category and to the running score alike.
            EXPECT_EQ(r.score, r.DamageScore + r.AirTimeScore + r.FlipScore + r.BoneBreakingScore +
                                   r.VehicleBreakingScore + r.DismemberScore);
            // The vehicle category is left out of this loop, though it is part of the sum above.
            for (int total : {r.DamageScore, r.AirTimeScore, r.FlipScore, r.BoneBreakingScore, r.DismemberScore})
                EXPECT_GE(total, 0);
            // Air time is scored in steps of 500 and flips in steps of 300, so a remainder means
            // that points reached the wrong category.
            EXPECT_EQ(r.AirTimeScore % 500, 0);
            EXPECT_EQ(r.FlipScore % 300, 0);
            EXPECT_GT(r.score, 1000) << "a fall down a course scores thousands";
            // CoinsFor takes the character type as well as the score, so the name used for the
            // options has to be turned into the matching enum value.
            CharacterType type = std::string(character) == "StickPolice" ? CharacterType::StickPolice
                                                                           : CharacterType::StickUgly;
            // The exact coin formula is compared only while this estimate is below the cap. A
            // score of 3500, for example, gives 3500 / 35 * 2 = 200.
            if (r.score / 35 * 2 < UIGamePlay::kCoinCap) {
                EXPECT_EQ(r.coins, UIGamePlay::CoinsFor(r.score, type));
            }

            // Read back from the run's own folder, which proves that the results reached the disk
            // and not just the report.
            PlayerData saved = SavedPlayer(data);
            EXPECT_EQ(saved.coin, r.coins) << "the summary credited the run's coins";
            EXPECT_EQ(saved.AchievementInfo.TotalEarnCoin, r.coins);
            EXPECT_EQ(saved.AchievementInfo.NumberOfDismout, 1);
            EXPECT_EQ(saved.dailyMission.DismoutingTime, 1);
            EXPECT_EQ(saved.GetBestScore(std::stoi(map)), r.score);
        }
}

// Runs `td_play_run` with `args`; returns its stdout and sets `status`.
std::string RunChild(const std::string& args, int& status) {
    // Standard error is dropped, so the returned text is the child's standard output alone. Tests
    // that compare whole reports, or expect no output, depend on that.
    return RunCommand(std::string(TD_PLAY_RUN_EXE) + " " + args + " 2>/dev/null", status);
}

// Watches a character's knees and elbows every physics step and keeps the furthest each went
// the wrong way: a knee bending forwards, an elbow backwards (degrees, 0 if never).
class WrongWayBends : public Component {
public:
    static constexpr float kFolded = 150;  // degrees
    // Both start at 0 and only grow through std::max, so a joint that never goes the wrong way
    // leaves 0 and not a negative angle.
    float knee = 0, elbow = 0;
    void FixedUpdate() override {
        for (DollPart* part : FindObjectsOfType<DollPart>()) {
            bool isKnee = part->bodyType == BodyType::LeftKnee || part->bodyType == BodyType::RightKnee;
            bool isElbow = part->bodyType == BodyType::LeftElbow || part->bodyType == BodyType::RightElbow;
            if (!isKnee && !isElbow) continue;
            CharacterJoint* joint = part->join.Get();
            // A bend is measured against the parent body. Once the joint is broken or has no
            // connected body, the limb's angle says nothing about a knee or an elbow.
            if (!joint || joint->isBroken() || !joint->connectedBody()) continue;
            const Transform& parent = joint->connectedBody()->transform();
            // Each limb points along its own local -Y. The angle between the two directions is
            // taken about the parent's local X, so a purely sideways swing of less than 90 degrees
            // adds nothing to it.
            Vec3 parentDown = parent.rotation() * Vec3(0, -1, 0);
            Vec3 childDown = part->transform().rotation() * Vec3(0, -1, 0);
            // The axis gives the angle its sign. With the parent upright, parentDown is (0, -1,
            // 0); a child pointing to -z has childDown (0, 0, -1), their cross product is (1, 0,
            // 0), and atan2(1, 0) makes the bend +90 degrees.
            Vec3 right = parent.rotation() * Vec3(1, 0, 0);
            // Positive: the tip went backwards about the parent's right.
            float bend = std::atan2(glm::dot(glm::cross(parentDown, childDown), right), glm::dot(parentDown, childDown)) *
                         kRad2Deg;
            // Folded flat onto its parent (beyond kFolded) a limb has no side; that reading is
            // the far end of a full bend the right way.
            float wrongWay = isKnee ? -bend : bend;
            // atan2 wraps at 180, so a knee folded to 190 degrees reads as -170 and would look
            // like 170 the wrong way. Such readings are skipped instead of being kept as the
            // maximum.
            if (wrongWay > kFolded) continue;
            if (isKnee) knee = std::max(knee, wrongWay);
            else elbow = std::max(elbow, wrongWay);
        }
    }
};

// A WrongWayBends component watches each run from the launch on, and its two maxima are compared
// with the tolerance when the summary comes up.
TEST_F(HeadlessRunTest, KneesAndElbowsStayOnTheirHumanSideThroughAFullPowerTumble) {
    // The joints' swings let a straight limb give a little either way.
    constexpr float kTolerance = 15;  // degrees
    for (const char* map : {"0", "1", "2"}) {
        for (const char* character : {"Stickman", "StickUgly"}) {
            SCOPED_TRACE(testing::Message() << "map " << map << " " << character);
            // No slash follows dir_ here, so the data folder lies beside dir_ and not inside it.
            // That is why the loop removes it by name at the end.
            AppOptions o = Options(map, character, 1.0f, 1, dir_ + map + character);
            Boot(o);
            RunReport report;
            std::string error;
            Ref<WrongWayBends> watch;
            EXPECT_TRUE(PlayRun(o, report, error, [&](const std::string& moment) {
                // Created only at the launch, so the poses the character holds before it are not
                // measured.
                if (moment == "launch") watch.Reset(GameObject::Create("WrongWayBends")->AddComponent<WrongWayBends>());
                // The maxima are read while the run's objects still exist. If the watch has gone,
                // these checks are skipped, and the check on the reference after the run reports
                // it.
                if (moment == "summary" && watch) {
                    EXPECT_LE(watch->knee, kTolerance) << "a knee bent forwards";
                    EXPECT_LE(watch->elbow, kTolerance) << "an elbow bent backwards";
                }
            })) << error;
            // Stricter than the other run tests: here the character has to come to rest, and
            // falling off the course counts as a failure.
            EXPECT_EQ(report.ended, "rest");
            EXPECT_TRUE(watch) << "the watch lasted the run";
            Shutdown();
            std::filesystem::remove_all(dir_ + map + character);
        }
    }
}

// Before the launch, presses the character's change-pose button until it shows `pose` and lets
// the cross-fade finish at once, as a player who waited would see it. After the launch it
// records both knees' bend every physics step for `watchSeconds` (degrees, positive: the
// shin behind the thigh).
class PoseLaunchWatch : public Component {
public:
    // Has to name a state in the character's pose set, because Update looks it up there to get its
    // length.
    std::string pose = "CrouchPose";
    float watchSeconds = 0.5f;
    // One entry per knee and physics step, oldest first. The test relies on that order to find the
    // first step that goes wrong.
    std::vector<float> leftKnee, rightKnee;
    std::string launchState;  ///< the animator's state at the launch

    // Works only before the launch and hands over to FixedUpdate once the game state is Playing.
    // The two methods test the same state in opposite ways, so the pose is never changed while the
    // bends are being recorded.
    void Update() override {
        if (GameManager::gameState == GameState::Playing) return;
        CharacterController* cc = CharacterController::Instance();
        PlayerController* pc = cc ? cc->currentCharacter.Get() : nullptr;
        PlayerChangePose* changer = pc ? pc->GetComponent<PlayerChangePose>() : nullptr;
        PoseAnimator* animator = pc ? pc->GetComponent<PoseAnimator>() : nullptr;
        if (!changer || !animator) return;
        // Each press moves on to another pose. The limit of four presses per frame keeps the loop
        // from running forever if the wanted state does not come up.
        for (int press = 0; press < 4 && animator->currentState() != pose; ++press) changer->ChangePose();
        // Stepping the animator by the pose's whole length carries it past the cross-fade in one
        // go, so the launch does not catch the legs halfway between two poses.
        if (animator->IsInTransition()) animator->Step(animator->poses->Find(pose)->length);
    }
    void FixedUpdate() override {
        if (GameManager::gameState != GameState::Playing) return;
        // A negative time means that no step of the launched run has been seen yet. The first one
        // fixes the start of the recording window and notes the animator's state, once per run.
        if (launchTime_ < 0) {
            launchTime_ = Time::timeDouble();
            CharacterController* cc = CharacterController::Instance();
            PlayerController* pc = cc ? cc->currentCharacter.Get() : nullptr;
            if (PoseAnimator* a = pc ? pc->GetComponent<PoseAnimator>() : nullptr) launchState = a->currentState();
        }
        // After the window the component stays alive but records nothing more, so the rest of the
        // tumble does not enter the vectors.
        if (Time::timeDouble() - launchTime_ > watchSeconds) return;
        for (DollPart* part : FindObjectsOfType<DollPart>()) {
            bool isLeft = part->bodyType == BodyType::LeftKnee;
            if (!isLeft && part->bodyType != BodyType::RightKnee) continue;
            CharacterJoint* joint = part->join.Get();
            // A knee that tears off stops adding entries. Its vector then ends early, and the
            // test's minimum size notices if too little was recorded.
            if (!joint || joint->isBroken() || !joint->connectedBody()) continue;
            const Quat thigh = joint->connectedBody()->transform().rotation();
            Vec3 thighDown = thigh * Vec3(0, -1, 0);
            Vec3 shinDown = part->transform().rotation() * Vec3(0, -1, 0);
            // The sign convention matches WrongWayBends: a shin behind the thigh is positive, so a
            // crouch gives large positive angles and a knee bent forwards gives negative ones.
            Vec3 right = thigh * Vec3(1, 0, 0);
            float bend = std::atan2(glm::dot(glm::cross(thighDown, shinDown), right), glm::dot(thighDown, shinDown)) *
                         kRad2Deg;
            (isLeft ? leftKnee : rightKnee).push_back(bend);
        }
    }

private:
    double launchTime_ = -1;
};

// Launches three characters from the crouch and checks the recorded knee angles in three ways:
// they stay within a range, they start well bent, and they do not jump between nearby steps.
TEST_F(HeadlessRunTest, ACrouchedLaunchKeepsItsKneesBentBackwards) {
    // A knee reads 0 straight and 130 folded; the swings let a straight knee give a little.
    constexpr float kLowest = -10, kHighest = 140;  // degrees
    // Launched crouched, a knee opens or folds as the legs are thrown, but it never swaps
    // sides: no more than this within a few steps.
    constexpr float kMostChange = 45;  // degrees
    // The change is measured across three steps and not one, so a swap of sides spread over
    // neighbouring steps is still caught.
    constexpr int kChangeSteps = 3;
    constexpr float kCrouched = 90;    // degrees: the pose's knees at the launch
    struct Case {
        const char* map;
        const char* character;
        float power;
    } cases[] = {{"0", "Stickman", 1.0f}, {"1", "StickAthlete", 1.0f}, {"2", "StickBoxer", 0.7f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "map " << c.map << " " << c.character << " power " << c.power);
        AppOptions o = Options(c.map, c.character, c.power, 1, dir_ + c.map + c.character);
        Boot(o);
        // Added after Boot and before PlayRun, because its Update has to press the pose button
        // while the game is still waiting for the launch.
        Ref<PoseLaunchWatch> watch(GameObject::Create("PoseLaunchWatch")->AddComponent<PoseLaunchWatch>());
        RunReport report;
        std::string error;
        EXPECT_TRUE(PlayRun(o, report, error)) << error;
        ASSERT_TRUE(watch);
        EXPECT_EQ(watch->launchState, "CrouchPose");
        for (const std::vector<float>* knee : {&watch->leftKnee, &watch->rightKnee}) {
            SCOPED_TRACE(knee == &watch->leftKnee ? "left knee" : "right knee");
            // Too few entries would make the checks below meaningless, and front() on an empty
            // vector is undefined. The continue moves on to the other knee, so both are reported.
            if (knee->size() < 20) {
                ADD_FAILURE() << "not half a second of steps: " << knee->size();
                continue;
            }
            EXPECT_GT(knee->front(), kCrouched) << "launched crouched";
            // The first step that breaks each rule, so a snap reads as one line.
            size_t forwards = knee->size(), pastFold = knee->size(), snapped = knee->size();
            // Walks from the last step to the first, so each later assignment overwrites with an
            // earlier index and the first offending step is what remains. An index equal to size()
            // means that the rule was never broken.
            for (size_t i = knee->size(); i-- > 0;) {
                if ((*knee)[i] < kLowest) forwards = i;
                if ((*knee)[i] > kHighest) pastFold = i;
                // The index test keeps i - 3 from wrapping below zero. For example, 95 degrees at
                // step 4 and 40 at step 7 differ by 55, which is over 45, so step 7 is marked.
                if (i >= size_t(kChangeSteps) && std::abs((*knee)[i] - (*knee)[i - kChangeSteps]) > kMostChange)
                    snapped = i;
            }
            // Returns 0 for an index past the end, since size() is used as the "not found" value.
            auto at = [&](size_t i) { return i < knee->size() ? (*knee)[i] : 0.0f; };
            EXPECT_EQ(forwards, knee->size()) << "bent forwards to " << at(forwards);
            EXPECT_EQ(pastFold, knee->size()) << "folded past its limit to " << at(pastFold);
            EXPECT_EQ(snapped, knee->size()) << "snapped from " << at(snapped - kChangeSteps) << " to " << at(snapped);
        }
        Shutdown();
        std::filesystem::remove_all(dir_ + c.map + c.character);
    }
}

// Each case damages one value in a fresh copy of the shipped assets, runs the game on that copy in
// a child process and looks for the complaint in its output.
TEST_F(HeadlessRunTest, ABrokenCharacterOrPoseFileIsNamedWithItsKey) {
    // The run stops before any course and its last line names the file and the key at fault.
    struct Case {
        const char* file;
        // Only the first match in the file is replaced, so the part or state expected in the
        // message has to be the one that owns the first occurrence.
        const char* from;
        const char* to;
        const char* named;
    } cases[] = {
        {"characters/ragdoll.json", "\"mass\": 10}", "\"mass\": 1e30}",
         "characters/ragdoll.json: part \"mixamorig:Hips\": \"mass\" must be from 0.01 to 500"},
        {"characters/ragdoll.json", "\"breakForce\": 40000,", "\"breakForce\": -40000,",
         "characters/ragdoll.json: part \"mixamorig:LeftUpLeg\": \"breakForce\" must be from 0 to 1e+07"},
        {"characters/characters.json", "\"maxPower\": 66", "\"maxPower\": 6600", "characters/characters.json: character \"Stickman\""},
        {"poses/onfoot.json", "\"length\": 1.0", "\"length\": -1",
         "poses/onfoot.json: state \"standing\": \"length\" must be above 0"},
    };
    // The parent of the characters folder is the root of the assets, which is copied whole because
    // a run needs more than the damaged file.
    const std::filesystem::path shipped = std::filesystem::path(AssetsFolder::File("characters")).parent_path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        const std::filesystem::path assets = dir_ + "/assets";
        // Starts every case from an undamaged copy. Otherwise the fault of the previous case would
        // still be there and could be the one reported.
        std::filesystem::remove_all(assets);
        std::filesystem::create_directories(dir_);
        std::filesystem::copy(shipped, assets, std::filesystem::copy_options::recursive);
        std::ifstream in(assets / c.file);
        std::stringstream text;
        text << in.rdbuf();
        std::string body = text.str();
        size_t at = body.find(c.from);
        // If the shipped file no longer contains this text, the test stops here instead of running
        // the game on data that was never damaged.
        ASSERT_NE(at, std::string::npos) << c.from;
        body.replace(at, std::string(c.from).size(), c.to);
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before the child process reads it.
        std::ofstream(assets / c.file) << body;

        // The variable is set for this one command only. Standard error is joined to standard
        // output because RunCommand returns just the latter.
        std::string command = "TUMBLEDOWN_ASSETS_DIR=" + assets.string() + " " + TD_PLAY_RUN_EXE +
                              " --headless --play 0 --data-dir " + dir_ + "/data 2>&1";
        int status = -1;
        std::string out = RunCommand(command, status);
        EXPECT_EQ(status, 2) << out;
        while (!out.empty() && out.back() == '\n') out.pop_back();
        // Trailing newlines are already gone, so this is the last line with text. With a single
        // line rfind gives npos, and npos + 1 is 0, which takes the whole string.
        std::string last = out.substr(out.rfind('\n') + 1);
        EXPECT_NE(last.find(c.named), std::string::npos) << out;
    }
}

// Compares two separate processes, so nothing held in memory can carry over from the first run to
// the second.
TEST_F(HeadlessRunTest, TheSameSeedGivesTheSameReport) {
    for (const char* map : {"0", "2"}) {
        std::string args = std::string("--headless --play ") + map + " --character StickUgly --power 0.6 --seed 42";
        int statusA = -1, statusB = -1;
        // The two runs get different folders. With a shared one the second would start from the
        // first one's save and would no longer be the same run.
        std::string a = RunChild(args + " --data-dir " + dir_ + "/a" + map, statusA);
        std::string b = RunChild(args + " --data-dir " + dir_ + "/b" + map, statusB);
        EXPECT_EQ(statusA, 0);
        EXPECT_EQ(statusB, 0);
        ASSERT_EQ(a.find('\n'), a.size() - 1) << "one JSON object on one line: " << a;
        // Also rejects empty output, for which the check above compares npos with npos and so lets
        // it through.
        EXPECT_EQ(a.rfind("{\"map\":", 0), 0u) << a;
        EXPECT_EQ(a, b);
    }
}

// Runs in one process share the engine's statics and its physics world: nothing of one run
// may leak into the next, and a run must not depend on the courses played before it.
TEST_F(HeadlessRunTest, TheSameSeedGivesTheSameReportAgainInOneProcess) {
    const char* maps[] = {"0", "1", "2"};
    std::vector<std::string> first;
    // All three courses are played before any is repeated, so map 0 is played again right after
    // map 2 and not after itself. State left over from another course would show up as a different
    // report.
    for (const char* map : maps) first.push_back(Play(Options(map, "StickPolice", 0.9f, 5, dir_ + "/a" + map)).ToJson());
    for (size_t i = 0; i < std::size(maps); ++i) {
        SCOPED_TRACE(std::string("map ") + maps[i]);
        EXPECT_EQ(Play(Options(maps[i], "StickPolice", 0.9f, 5, dir_ + "/b" + maps[i])).ToJson(), first[i]);
    }
    int status = -1;
    // The same character, power and seed as the in-process runs. The child prints a newline after
    // its JSON, which is why one is added to the expected text.
    std::string alone = RunChild("--headless --play 0 --character StickPolice --power 0.9 --seed 5 --data-dir " +
                                     dir_ + "/c",
                                 status);
    EXPECT_EQ(alone, first[0] + "\n") << "a run in a process of its own";
}

// Every body's pose and speed are finite at the end of the run `o` plays (booted and shut down
// here); `finite` says whether they were.
RunReport PlayFinite(const AppOptions& o, bool& finite) {
    // The callback inspects the bodies at the summary, because Shutdown must come after the last
    // look at them.
    Boot(o);
    RunReport report;
    std::string error;
    // Starts as true and can only be cleared. If the summary is never reached it stays true, and
    // it is then the check on PlayRun that has to report the failure.
    finite = true;
    EXPECT_TRUE(PlayRun(o, report, error, [&](const std::string& moment) {
        if (moment != "summary") return;
        for (Rigidbody* rb : FindObjectsOfType<Rigidbody>(true)) {
            Vec3 p = rb->position(), v = rb->velocity();
            for (int i = 0; i < 3; ++i) finite = finite && std::isfinite(p[i]) && std::isfinite(v[i]);
        }
    })) << error;
    Shutdown();
    return report;
}

// StickUgly on `map` with `trap` on all three spots; every body ends finite.
RunReport PlayTrapRun(const char* map, const std::string& trap, const std::string& data) {
    AppOptions o = ScriptedRunTest::Options(map, "StickUgly", 0.8f, 7, data);
    // The option takes a comma-separated list with one name per spot, so "Spin" becomes
    // "Spin,Spin,Spin".
    o.traps = trap + "," + trap + "," + trap;
    bool finite = false;
    RunReport r = PlayFinite(o, finite);
    EXPECT_TRUE(finite) << "every body ends with a finite pose and speed";
    return r;
}

// On courses 0 to 2, each of `traps` on all three spots ends the run by itself without a NaN and
// changes its score against the same run with the spots left empty; each of `repeated` gives
// the very same run again.
void ExpectTrapsChangeTheRun(const std::string& dir, const std::vector<std::string>& traps,
                             const std::vector<std::string>& repeated) {
    // Costs one empty run per course, one per trap and one more per repeated trap. Five traps with
    // one repeated make 3 * (1 + 5 + 1) = 21 whole runs, so adding names here adds noticeably to
    // the test time.
    for (const char* map : {"0", "1", "2"}) {
        // The spots are filled with "None" instead of leaving the option out, so the baseline goes
        // through the same steps before the launch and only the traps differ.
        RunReport empty = PlayTrapRun(map, "None", dir + "/none" + map);
        for (const std::string& trap : traps) {
            SCOPED_TRACE(std::string("map ") + map + " with " + trap);
            RunReport r = PlayTrapRun(map, trap, dir + "/" + trap + map);
            EXPECT_TRUE(r.ended == "rest" || r.ended == "fell") << r.ended;
            EXPECT_EQ(r.ToJson().find("null"), std::string::npos) << "no NaN in the report";
            EXPECT_NE(r.score, empty.score) << "the traps meet the character on its way down";
            // The repeat uses a folder of its own, and the whole report is compared, not just the
            // score.
            if (std::find(repeated.begin(), repeated.end(), trap) != repeated.end()) {
                EXPECT_EQ(PlayTrapRun(map, trap, dir + "/again" + trap + map).ToJson(), r.ToJson()) << "same seed, same run";
            }
        }
    }
}

// Traps set on all three spots, as the player would, against the same run with the spots left
// empty (the same set-trap view and wait before the launch, nothing placed).
TEST_F(HeadlessRunTest, MovingTrapsThrowTheCharacterAndTheRunsStayRepeatable) {
    ExpectTrapsChangeTheRun(dir_, {"Spin", "Saw", "Pendulum", "Pike", "Fan"}, {"Spin"});
    int statusA = -1, statusB = -1;
    // Unlike the helper's runs, this one puts a different trap on each spot and is played in child
    // processes, so mixed sets are covered too.
    const std::string args = "--headless --play 1 --power 0.8 --seed 7 --traps Saw,Pendulum,Fan --data-dir ";
    std::string a = RunChild(args + dir_ + "/childA", statusA);
    std::string b = RunChild(args + dir_ + "/childB", statusB);
    EXPECT_EQ(statusA, 0);
    EXPECT_EQ(a, b);
}

// Shooting, explosive and contact traps on all three spots, against the same run with the
// spots left empty.
TEST_F(HeadlessRunTest, ShootingExplosiveAndContactTrapsChangeTheRunAndStayRepeatable) {
    ExpectTrapsChangeTheRun(dir_,
                            {"BrickWall", "Boxing", "TNT", "TNTs", "Balloon", "BuffSpeed", "ArrowTuret", "BladeTuret",
                             "RocketTurret"},
                            {"TNT", "RocketTurret"});
}

// Each kit fired in flight, against the same run without one.
TEST_F(HeadlessRunTest, EveryKitFiresInFlightChangesTheRunAndStaysRepeatable) {
    for (const char* map : {"0", "1", "2"}) {
        // Everything but the kit and the data folder is fixed, so a difference in score between
        // two calls on one map comes from the kit.
        auto play = [&](const std::string& kit, const std::string& data) {
            AppOptions o = Options(map, "StickUgly", 0.8f, 7, data);
            o.kit = kit;
            bool finite = false;
            RunReport r = PlayFinite(o, finite);
            EXPECT_TRUE(finite) << "every body ends with a finite pose and speed";
            return r;
        };
        RunReport none = play("None", dir_ + "/nokit" + map);
        EXPECT_EQ(none.kitUses, 0);
        for (const char* kit : {"C4", "Missile", "PinWheel"}) {
            SCOPED_TRACE(std::string("map ") + map + " with " + kit);
            RunReport r = play(kit, dir_ + "/" + kit + map);
            std::printf("%s %s\n", kit, r.ToJson().c_str());
            EXPECT_TRUE(r.ended == "rest" || r.ended == "fell") << r.ended;
            // PinWheel is expected to be used three times within one run, the other two kits once.
            EXPECT_EQ(r.kitUses, std::string(kit) == "PinWheel" ? 3 : 1);
            EXPECT_EQ(r.ToJson().find("null"), std::string::npos) << "no NaN in the report";
            EXPECT_NE(r.score, none.score) << "the kit changes the run";
            EXPECT_EQ(play(kit, dir_ + "/again" + kit + map).ToJson(), r.ToJson()) << "same seed, same run";
        }
    }
}

TEST_F(HeadlessRunTest, TheCommandLineRejectsAnUnknownMapWithStatusTwo) {
    int status = -1;
    // The error text goes to standard error, which RunChild discards, so a rejected map has to
    // leave the returned string empty.
    std::string out = RunChild("--headless --play 21 --data-dir " + dir_ + "/x", status);
    EXPECT_EQ(status, 2);
    EXPECT_TRUE(out.empty()) << "nothing on stdout: " << out;
}

// Both runs share one folder on purpose: coins and run count have to add up, while the best score
// keeps the higher of the two. std::max makes the check hold whichever launch scored more.
TEST_F(HeadlessRunTest, ASecondRunKeepsTheBestAndAddsItsCoins) {
    std::string data = dir_ + "/twice";
    RunReport first = Play(Options("2", "StickUgly", 1.0f, 3, data));
    RunReport second = Play(Options("2", "StickUgly", 0.2f, 4, data));
    PlayerData saved = SavedPlayer(data);
    EXPECT_EQ(saved.coin, first.coins + second.coins);
    EXPECT_EQ(saved.GetBestScore(2), std::max(first.score, second.score));
    EXPECT_EQ(saved.AchievementInfo.NumberOfDismout, 2);
}

TEST_F(HeadlessRunTest, EveryVehicleRunsEveryCourseToItsEndAndRepeatsWithTheSameSeed) {
    const char* vehicles[] = {"Motorbike", "JeepCar", "BikeOld", "Scoocter", "Skateboard",
                              "Baywatch", "Forklift", "Trolley", "Wheelchair"};
    // Both count runs, not joints or pieces. Out of 3 * 9 = 27 runs, at least 21 have to tear the
    // rider loose and at least 19 have to break something off the vehicle.
    int riderTorn = 0, piecesBroken = 0;
    for (const char* map : {"0", "1", "2"})
        for (const char* vehicle : vehicles) {
            SCOPED_TRACE(std::string("map ") + map + " on " + vehicle);
            AppOptions o = Options(map, "StickUgly", 0.8f, 7, dir_ + "/" + map + vehicle);
            o.vehicle = vehicle;
            RunReport r = Play(o);
            std::printf("%s %s\n", vehicle, r.ToJson().c_str());
            EXPECT_TRUE(r.ended == "rest" || r.ended == "fell") << r.ended;
            EXPECT_TRUE(std::isfinite(r.simulatedSeconds));
            EXPECT_EQ(r.score, r.DamageScore + r.AirTimeScore + r.FlipScore + r.BoneBreakingScore +
                                   r.VehicleBreakingScore + r.DismemberScore);
            // Vehicle pieces are scored in steps of 500.
            EXPECT_EQ(r.VehicleBreakingScore % 500, 0);
            EXPECT_EQ(r.vehicle, vehicle);
            EXPECT_GE(r.seatingJointsTorn, 0);
            riderTorn += r.seatingJointsTorn > 0 ? 1 : 0;
            piecesBroken += r.VehicleBreakingScore > 0 ? 1 : 0;
        }
    // Hard runs tear the rider off the vehicle and pieces loose on most runs.
    EXPECT_GT(riderTorn, 20);
    EXPECT_GT(piecesBroken, 18);

    AppOptions o = Options("0", "StickUgly", 0.8f, 3, dir_ + "/again1");
    o.vehicle = "Motorbike";
    std::string first = Play(o).ToJson();
    // Only the data folder changes between the two runs, so the second does not start from the
    // first one's save.
    o.dataDir = dir_ + "/again2";
    EXPECT_EQ(Play(o).ToJson(), first);
}

// Guards against a vehicle that scores well without leaving the start. It looks at how far the
// body itself moved, with two characters on each of the nine vehicles.
TEST_F(HeadlessRunTest, EveryVehicleRollsOffTheStartPlatformDownTheStairsAtFullPower) {
    const char* vehicles[] = {"Motorbike", "JeepCar", "BikeOld", "Scoocter", "Skateboard",
                              "Baywatch", "Forklift", "Trolley", "Wheelchair"};
    // More than one step down, and forwards: not off the platform's back or stalled at its edge.
    constexpr float kLeftThePlatform = 2.0f;  // m
    for (const char* vehicle : vehicles)
        for (const char* character : {"Stickman", "StickBoxer"}) {
            SCOPED_TRACE(std::string(vehicle) + " with " + character);
            AppOptions o = Options("0", character, 1.0f, 7, dir_ + "/" + vehicle + character);
            o.vehicle = vehicle;
            VehicleTravel t = PlayVehicle(o);
            EXPECT_GE(t.drop, kLeftThePlatform);
            EXPECT_GE(t.forward, kLeftThePlatform);
        }
}

// Each bad value is tried twice, once through CheckRunOptions and once through PlayScriptedRun, so
// the message and the exit status are both covered.
TEST_F(HeadlessRunTest, BadArgumentsNameTheArgument) {
    struct Case {
        const char* map;
        const char* character;
        const char* vehicle;
        const char* traps;
        const char* named;
        // The default lets the rows that test another argument leave the kit out. Only the last
        // row sets it.
        const char* kit = "";
    };
    const Case cases[] = {{"21", "StickUgly", "", "", "--play"},
                          {"20", "StickUgly", "", "", "--play"},
                          {"zero", "StickUgly", "", "", "--play"},
                          {"0", "Batman", "", "", "--character"},
                          {"0", "StickUgly", "Spaceship", "", "--vehicle"},
                          {"0", "StickUgly", "", "Spin,Laser", "--traps"},
                          {"0", "StickUgly", "", "Spin,Saw,Fan,Pike", "--traps"},
                          {"0", "StickUgly", "", "Spin,", "--traps"},
                          {"0", "StickUgly", "", "", "--kit", "Laser"}};
    AppOptions boot = Options("0", "", 0.5f, 1, dir_ + "/bad");
    // One Boot serves all the cases, with the matching Shutdown after the loop.
    Boot(boot);
    for (const Case& c : cases) {
        AppOptions o = Options(c.map, c.character, 0.5f, 1, dir_ + "/bad");
        o.vehicle = c.vehicle;
        o.traps = c.traps;
        o.kit = c.kit;
        std::string error;
        EXPECT_FALSE(CheckRunOptions(o, error));
        // rfind with position 0 can only match at the very start, so the message has to begin with
        // the argument's name.
        EXPECT_EQ(error.rfind(c.named, 0), 0u) << error;
        // The capture has to start before the call and be fetched before the next round, since
        // googletest allows only one stderr capture at a time.
        testing::internal::CaptureStderr();
        EXPECT_EQ(PlayScriptedRun(o), 2);
        std::string line = testing::internal::GetCapturedStderr();
        EXPECT_NE(line.find(c.named), std::string::npos) << line;
    }
    Shutdown();
}

} // namespace
} // namespace td::test

namespace td::test {
namespace {

// Share of the pixels in the middle of the picture that have the summary rows' colour.
float RowColourShare(const PixelImage& img) {
    const Vec4 row = UIStyle::kRow;
    int hits = 0, total = 0;
    // Samples the middle half of the height and the middle three quarters of the width, every
    // second pixel each way. A picture 1280 wide is read from x = 160 up to, but not including,
    // 1120.
    for (int y = img.height() / 4; y < img.height() * 3 / 4; y += 2)
        for (int x = img.width() / 8; x < img.width() * 7 / 8; x += 2) {
            Color c = img.GetPixel(x, y);
            ++total;
            // Each channel may differ by just under 0.03, about 7 of 255 levels, which allows for
            // rounding in the saved picture.
            if (std::abs(c.r - row.r) < 0.03f && std::abs(c.g - row.g) < 0.03f && std::abs(c.b - row.b) < 0.03f) ++hits;
        }
    // A picture too small to yield a sample gives 0 instead of a division by zero.
    return total ? float(hits) / float(total) : 0.0f;
}

// Runs the picture program as a child process and compares three of its pictures. The rows' colour
// must fill much of the summary and be nearly absent at the launch and in flight, so a background
// of that colour cannot pass for the panel.
TEST(RunPicturesTest, TheSummaryPanelIsDrawnAtTheEndOfTheRun) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs a display (Xvfb)";
    // The process id keeps test programs running at the same time out of each other's folders.
    std::string dir = (std::filesystem::temp_directory_path() / ("td-shots-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string command = std::string(TD_RUN_SHOTS_EXE) + " " + dir +
                          " --play 0 --character StickUgly --power 0.8 --seed 7 --data-dir " + dir + "/data >/dev/null 2>&1";
    int status = std::system(command.c_str());
    // std::system returns a wait status and not the exit code, so WIFEXITED has to be tested
    // before WEXITSTATUS means anything. Exit code 3 skips the test, and any other failure is left
    // to the check below.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3) GTEST_SKIP() << "no OpenGL 3.3 window here";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;

    PixelImage launch, flight, summary;
    ASSERT_TRUE(launch.LoadPng(dir + "/launch.png"));
    ASSERT_TRUE(flight.LoadPng(dir + "/flight.png"));
    ASSERT_TRUE(summary.LoadPng(dir + "/summary.png"));
    EXPECT_EQ(summary.width(), 1280);
    float before = RowColourShare(launch), during = RowColourShare(flight), after = RowColourShare(summary);
    EXPECT_GT(after, 0.2f) << "the six rows and the coin row fill the middle of the screen";
    EXPECT_LT(before, 0.05f);
    EXPECT_LT(during, 0.05f);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace td::test
