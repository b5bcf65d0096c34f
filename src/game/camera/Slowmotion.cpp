/*
 * Slows the engine's clock and the physics step together for a stretch of real time, then puts
 * both back. A request passes the menu setting, runs as a routine and ends in the same restore
 * that the component's destruction uses. Callers reach the instance through the game manager,
 * where Awake registers it.
 */
#include "game/camera/Slowmotion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/ui/UIMainMenu.h"

namespace td {

void Slowmotion::Awake() {
    if (GameManager* gm = GameManager::Instance()) gm->slowmotion = this;
}

void Slowmotion::OnDestroy() { StopSlowMotion(); }

void Slowmotion::StartSlowMotionInTime(float slowMotionValue, float timeValue) {
    if (!UIMainMenu::isSlowmotion) return;
    StartRoutine(IESlowMotionInTime(slowMotionValue, timeValue));
}

void Slowmotion::StopSlowMotion() {
    Time::SetTimeScale(startTimeScale);
    Time::SetFixedDeltaTime(startFixedDetalTime);
}

Routine Slowmotion::IESlowMotionInTime(float slowMotionValue, float timeValue) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::Ingame_SlowMotion_Actived);
    co_await WaitRealtime(0.0f);
    Time::SetTimeScale(slowMotionValue);
    // The step shrinks with the time scale, so the physics rate per real second holds: 0.3 * 0.02
    // = 0.006 s.
    Time::SetFixedDeltaTime(slowMotionValue * startFixedDetalTime);
    co_await WaitRealtime(timeValue);
    // Requests are not merged: each restores normal time, so the earliest end wins.
    StopSlowMotion();
}

Slowmotion* Slowmotion::Current() {
    GameManager* gm = GameManager::Instance();
    return gm ? dynamic_cast<Slowmotion*>(gm->slowmotion.Get()) : nullptr;
}

} // namespace td
