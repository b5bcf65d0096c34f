// td_run_shots: plays one scripted run in a window and writes what the player sees just before
// the launch, at it, in flight, a moment into the rider's crash off a vehicle and at the summary
// as ready.png, launch.png, flight.png, crash.png (vehicle runs where the rider comes off) and
// summary.png in OUTDIR.
//   td_run_shots OUTDIR --play 0 --character StickUgly --power 0.8 --seed 1 [--pose NAME] [--close]
// --pose shows that on-foot pose (change-pose pressed until it is on, its cross-fade done) at
// the launch; --close puts the camera 2.5 m to the character's side at each picture, so knees
// and elbows can be seen. With --traps, the set-trap view with the traps placed is traps.png.
// With --kit, kit.png shows the kit just fired and kitblast.png the missile's explosion.
// --events also pictures what the traps do: blast<N>.png a moment after each camera shake
// starts (TNT, rockets, kits; the first three), volley.png once three shots are in the air and
// glass.png a moment after a pane shatters.
#include "ShotWindow.h"

#include "app/Boot.h"
#include "app/CommandLine.h"
#include "app/PlayRun.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/camera/CameraZoom.h"
#include "game/traps/Bullet.h"
#include "game/traps/Glass.h"
#include "game/traps/Rocket.h"
#include "engine/render/Camera.h"
#include "game/character/CharacterController.h"
#include "game/character/DollPart.h"
#include "game/character/PlayerChangePose.h"
#include "game/character/PlayerController.h"
#include "game/character/PoseAnimator.h"
#include "game/core/GameManager.h"
#include "game/ui/UIPopup.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UIRenderer.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr float kCloseDistance = 2.5f;  // metres from the hips, to the character's right
constexpr float kCloseLift = 0.4f;      // metres above the hips
constexpr int kMostPosePresses = 4;     // more than any on-foot list is long

td::PlayerController* CurrentCharacter() {
    td::CharacterController* cc = td::CharacterController::Instance();
    return cc ? cc->currentCharacter.Get() : nullptr;
}

// Before the launch, presses change-pose until the character shows `pose` and ends the
// cross-fade, as a player who waited would see it.
class ShowPose : public td::Component {
public:
    std::string pose;
    void Update() override {
        if (td::GameManager::gameState == td::GameState::Playing) return;
        td::PlayerController* pc = CurrentCharacter();
        auto* changer = pc ? pc->GetComponent<td::PlayerChangePose>() : nullptr;
        auto* animator = pc ? pc->GetComponent<td::PoseAnimator>() : nullptr;
        if (!changer || !animator || !animator->poses || !animator->poses->Find(pose)) return;
        for (int press = 0; press < kMostPosePresses && animator->currentState() != pose; ++press) changer->ChangePose();
        if (animator->IsInTransition()) animator->Step(animator->poses->Find(pose)->length);
    }
};

// Puts the main camera beside the character's hips, looking at them.
void CameraClose() {
    td::Camera* camera = td::Camera::main();
    td::PlayerController* pc = CurrentCharacter();
    if (!camera || !pc) return;
    for (td::DollPart* part : pc->GetComponentsInChildren<td::DollPart>()) {
        if (part->name() != td::DollPart::kRootName) continue;
        const td::Transform& hips = part->transform();
        td::Vec3 right = hips.rotation() * td::Vec3(1, 0, 0);
        right.y = 0;
        right = glm::length(right) > 1e-3f ? glm::normalize(right) : td::Vec3(1, 0, 0);
        camera->transform().SetPosition(hips.position() + right * kCloseDistance + td::Vec3(0, kCloseLift, 0));
        camera->transform().LookAt(hips.position());
        return;
    }
}

} // namespace

// Pictures of trap events, taken at the end of the frame they are due in.
struct EventShots {
    static constexpr int kBlastDelay = 1;  // frames: the fireball is out, the follow camera still near
    static constexpr int kGlassDelay = 6;  // frames: the shards have begun to fall
    static constexpr int kMostBlasts = 3;
    static constexpr int kVolleyShots = 3;

    std::string outDir;
    float lastShake = 0;
    int blasts = 0, blastDue = -1, glassDue = -1;
    bool volleyShown = false, glassShown = false;
    std::vector<std::pair<int, std::string>> due;  // frames left, picture name

    void Frame(const std::function<void(const std::string&)>& shoot) {
        if (td::CameraZoom* zoom = td::CameraZoom::Instance()) {
            if (zoom->shakeTimer > lastShake + 1e-3f && blasts < kMostBlasts)
                due.emplace_back(kBlastDelay, "blast" + std::to_string(++blasts));
            lastShake = zoom->shakeTimer;
        }
        if (!volleyShown) {
            int flying = 0;
            for (td::Bullet* b : td::FindObjectsOfType<td::Bullet>()) flying += b->isFired ? 0 : 1;
            flying += int(td::FindObjectsOfType<td::Rocket>().size());
            if (flying >= kVolleyShots) {
                volleyShown = true;
                due.emplace_back(0, "volley");
            }
        }
        if (!glassShown)
            for (td::Glass* g : td::FindObjectsOfType<td::Glass>())
                if (g->broken()) {
                    glassShown = true;
                    due.emplace_back(kGlassDelay, "glass");
                    break;
                }
        for (auto it = due.begin(); it != due.end();) {
            if (it->first-- > 0) {
                ++it;
                continue;
            }
            shoot(it->second);
            it = due.erase(it);
        }
    }
};

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: td_run_shots OUTDIR --play MAP [run options]\n");
        return 2;
    }
    std::string outDir = argv[1];
    std::vector<std::string> args;
    std::string pose;
    bool close = false, events = false;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--close") close = true;
        else if (a == "--events") events = true;
        else if (a == "--pose" && i + 1 < argc) pose = argv[++i];
        else args.push_back(a);
    }
    td::ParseResult parsed = td::ParseCommandLine(args);
    if (parsed.outcome != td::ParseOutcome::Run) {
        std::fprintf(stderr, "td_run_shots: %s\n", parsed.error.c_str());
        return 2;
    }
    td::AppOptions o = parsed.options;
    td::ScratchDataFolder scratch;
    if (!td::test::OpenShotWindow(o, "td_run_shots", scratch)) return 3;
    // Only the pictured frames are drawn, which keeps a software GL quick.
    td::Boot(o);
    if (!pose.empty()) td::GameObject::Create("ShowPose")->AddComponent<ShowPose>()->pose = pose;
    int written = 0;
    td::RunReport report;
    std::string error;
    auto shoot = [&](const std::string& moment) {
        if (close && moment != "summary") CameraClose();
        // A completed map mission's panel covers the summary until the player's OK.
        if (moment == "summary")
            if (td::UIPopup* popup = td::UIPopup::Instance()) popup->ShowMissionContent(false);
        td::Renderer::RenderFrame();
        td::Window* window = td::Window::Current();
        td::UIRenderer::Draw(window->drawableWidth(), window->drawableHeight());
        td::PixelImage frame = td::Renderer::ReadFrame();
        if (frame.SavePng(outDir + "/" + moment + ".png")) ++written;
        td::Window::Current()->Swap();
    };
    EventShots eventShots;
    eventShots.outDir = outDir;
    if (events)
        td::Engine::AddHook(td::FramePhase::EndOfFrame, [&](float) {
            if (td::GameManager::gameState == td::GameState::Playing) eventShots.Frame(shoot);
        });
    bool ok = td::PlayRun(o, report, error, shoot);
    if (!ok) std::fprintf(stderr, "td_run_shots: %s\n", error.c_str());
    else std::printf("%s\n", report.ToJson().c_str());
    td::Shutdown();
    td::Renderer::Shutdown();
    td::Window::Close();
    return ok && written >= 4 ? 0 : 1;
}
