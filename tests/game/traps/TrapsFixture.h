#pragma once
// A course scene for traps: the camera manager with a follow rig and the set-trap rig (its group
// camera, offset, SetTrapCamera and spot holder), a main camera, the run screen with its trap
// panel, and the trap-placement manager with two test templates, "Test/Ramp" and "Test/Spin".
#include "core/GameFixture.h"

#include "engine/camrig/CameraOffset.h"
#include "engine/camrig/GroupCamera.h"
#include "engine/camrig/TargetGroup.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/run/RunSeams.h"
#include "game/run/UIGamePlay.h"
#include "game/traps/ClickSetTrap.h"
#include "game/traps/SetTrapCamera.h"
#include "game/traps/TrapNumber.h"

#include <functional>
#include <string>
#include <vector>

namespace td::test {

/// A trap spot of a test course: where it stands and its slot (-1: no TrapNumber).
struct SpotDef {
    Vec3 position;
    int trapNum;
};

class TrapsTest : public GameTest {
protected:
    static constexpr int kMaps = 21;

    void SetUp() override {
        GameTest::SetUp();
        RunSeams::Clear();
        Input::Reset();
    }
    void TearDown() override {
        RunSeams::Clear();
        Input::Reset();
        Time::SetTimeScale(1);
        Time::SetFixedDeltaTime(0.02f);
        GameTest::TearDown();
    }

    /// Loads the course scene of `map` whose spot group holds `spots`.
    void LoadCourse(int map, std::vector<SpotDef> spots = {{{0, 0, 0}, 0}, {{0, 0, 6}, 1}, {{0, 0, 12}, 2}}) {
        GameManager::MapNumber = map;
        // A Reset between table rows drops the engine's hooks.
        if (!Engine::HasHook(inputHook_))
            inputHook_ = Engine::AddHook(FramePhase::Input, [this](float) {
                if (feed_) std::exchange(feed_, nullptr)();
            });
        StartGame();
        Resources::RegisterPrefab("Test/Ramp", [] { return Template("Ramp"); });
        Resources::RegisterPrefab("Test/Spin", [] { return Template("Spin"); });
        SceneManager::Register(1, "Course", [map, spots] {
            GameObject* root = GameObject::Create("CameraManager");
            GameObject::Create("FollowCamera", &root->transform());
            GameObject* rig = GameObject::Create("SelectTrapCamera", &root->transform());
            auto* framing = rig->AddComponent<TargetGroup>();
            rig->AddComponent<GroupCamera>()->SetGroup(framing);
            rig->AddComponent<CameraOffset>();
            auto* cam = rig->AddComponent<SetTrapCamera>();
            cam->targetGroup = framing;
            GameObject* holder = GameObject::Create("TargetSetTrapCamera", &rig->transform());
            cam->TargetSetTrapCamera = holder;
            for (int m = 0; m < kMaps - 1; ++m) {
                GameObject* group = GameObject::Create("Map" + std::to_string(m), &holder->transform());
                if (m != map) continue;
                for (size_t i = 0; i < spots.size(); ++i) {
                    GameObject* spot = GameObject::Create("Spot" + std::to_string(i), &group->transform());
                    spot->SetTag("SetTrap");
                    spot->transform().SetPosition(spots[i].position);
                    auto* box = spot->AddComponent<BoxCollider>();
                    box->SetSize({2, 0.5f, 2});
                    box->SetTrigger(true);
                    if (spots[i].trapNum >= 0) spot->AddComponent<TrapNumber>()->trapNum = spots[i].trapNum;
                }
            }
            root->AddComponent<CameraManager>();

            GameObject* view = GameObject::Create("Main Camera");
            view->SetTag("MainCamera");
            view->AddComponent<Camera>();
            // Straight down onto the first spot.
            view->transform().SetPosition({0, 20, 0});
            view->transform().SetEulerAngles({90, 0, 0});

            GameObject* screen = GameObject::Create("UIGamePlay");
            auto* ui = screen->AddComponent<UIGamePlay>();
            ui->uiGamePlayOb = GameObject::Create("UIGamePlayOb", &screen->transform());
            ui->dismoutBtn = GameObject::Create("dismoutBtn", &ui->uiGamePlayOb->transform());
            GameObject::Create("Buttons", &ui->uiGamePlayOb->transform());
            ui->uiSelectTrapOb = GameObject::Create("uiSelectTrapOb", &screen->transform());
            GameObject::Create("Table", &ui->uiSelectTrapOb->transform());
            ui->uiSelectTrapOb->SetActive(false);

            auto* manager = GameObject::Create("ClickSetTrap")->AddComponent<ClickSetTrap>();
            manager->trapList = {Prefab{"Test/Ramp"}, Prefab{"Test/Spin"}};
            manager->trapEditorList = {Prefab{"Test/Spin"}};
        });
        SceneManager::LoadScene(1);
        Frames(1);
    }

    static GameObject* Template(const std::string& name) {
        GameObject* trap = GameObject::Create(name);
        trap->SetLayer(2);
        trap->AddComponent<BoxCollider>()->SetSize(Vec3(1));
        return trap;
    }

    ClickSetTrap* manager() { return ClickSetTrap::Instance(); }
    UIGamePlay* screen() { return UIGamePlay::Instance(); }
    SetTrapCamera* camera() { return SetTrapCamera::Current(); }
    CameraManager* cameras() { return CameraManager::Instance(); }
    /// The spot `index` of the current map's group.
    GameObject* Spot(int index) {
        GameObject* group = camera()->TargetSetTrapCamera->transform().GetChild(GameManager::MapNumber)->gameObject();
        return group->transform().GetChild(index)->gameObject();
    }
    /// Opens the set-trap view as the props button does (the run screen selects the rig).
    void OpenView() {
        cameras()->SelectCamera(1);
        camera()->ObstacleBtn();
        Frames(1);
    }
    /// One frame whose input `input` feeds.
    void Frame(std::function<void()> input) {
        feed_ = std::move(input);
        Frames(1);
    }
    /// Game seconds, run as frames of 1/60 s of real time.
    void Seconds(float realSeconds) { Frames(int(realSeconds * 60.0f + 0.5f)); }

    std::function<void()> feed_;
    int inputHook_ = -1;
};

} // namespace td::test
