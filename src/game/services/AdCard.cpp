/*
 * Advances a card on unscaled time, refreshing its bar and label until it has run and the close
 * button appears. The button and the early close both end in Finish, which reports the result and
 * destroys the whole hierarchy. OnDestroy covers the other endings.
 */
#include "game/services/AdCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace td {

void AdCard::Start() {
    if (GameObject* close = closeBtn.Get()) close->SetActive(false);
    ShowCountdown();
}

void AdCard::Update() {
    if (done_ || ran_) return;
    // Real time: an advert runs its length whatever the game's slow motion does.
    elapsed_ += Time::unscaledDeltaTime();
    // Tested before the full length, so a long frame that passes both marks still reports false.
    if (closesEarly && elapsed_ >= seconds * kCloseEarlyShare) {
        Finish(false);
        return;
    }
    if (elapsed_ >= seconds) {
        ran_ = true;
        if (GameObject* close = closeBtn.Get()) close->SetActive(true);
    }
    ShowCountdown();
}

void AdCard::ShowCountdown() {
    if (Image* bar = progressImg.Get()) bar->SetFillAmount(seconds > 0 ? elapsed_ / seconds : 1.0f);
    Text* label = countdownTxt.Get();
    if (!label) return;
    if (ran_) {
        label->SetText(rewarded ? "REWARD EARNED!" : "THANKS FOR WATCHING");
        return;
    }
    // Rounded up: 3.2 of 5 seconds gone leaves 1.8, shown as 2.
    int left = int(std::ceil(std::max(0.0f, seconds - elapsed_)));
    label->SetText((rewarded ? "REWARD IN " : "CLOSE IN ") + std::to_string(left));
}

void AdCard::CloseBtn() { Finish(ran_); }

void AdCard::OnDestroy() {
    // Torn down without its close (the program quits): the video was not watched.
    if (!done_) {
        done_ = true;
        if (onClosed) std::exchange(onClosed, nullptr)(false);
    }
}

void AdCard::Finish(bool ranToEnd) {
    if (done_) return;
    // Set before the callback and Destroy, so OnDestroy cannot report a second time.
    done_ = true;
    if (onClosed) std::exchange(onClosed, nullptr)(ranToEnd);
    Destroy(transform().root()->gameObject());
}

} // namespace td
