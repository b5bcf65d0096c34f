#pragma once
// AdCard: the desktop's stand-in for a full-screen advert: a card that counts down, then
// offers its close button. Closing it reports whether it ran to the end; a card destroyed any
// other way reports that it did not.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>

namespace td {

class GameObject;
class Image;
class Text;

class AdCard : public Component {
public:
    /// Share of its run after which a card set to close early closes itself.
    static constexpr float kCloseEarlyShare = 0.5f;

    Ref<Text> countdownTxt;   ///< "REWARD IN 3", then what was earned
    Ref<Image> progressImg;   ///< filled as the card runs
    Ref<GameObject> closeBtn; ///< hidden until the card has run

    float seconds = 5.0f;     ///< real seconds the card runs
    bool rewarded = false;    ///< a rewarded video rather than an interstitial
    bool closesEarly = false; ///< fails as a dropped video does: closes itself before the end
    /// Called once, on the main thread: true when the card ran to the end before it closed.
    std::function<void(bool ranToEnd)> onClosed;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    /// The close button.
    void CloseBtn();

    bool ranToEnd() const { return ran_; }

private:
    void ShowCountdown();
    void Finish(bool ranToEnd);
    float elapsed_ = 0;
    bool ran_ = false;
    bool done_ = false;
};

} // namespace td
