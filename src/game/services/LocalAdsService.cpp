#include "game/services/LocalAdsService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/services/AdCard.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace td {

// Runs each delivery on a thread of its own and joins them all on WaitIdle or destruction;
// threads that have finished are joined as new ones start, so a long session keeps few. A
// network's latency is a Pause, which the courier's end cuts short: quitting the game never
// waits for an advert that is still "loading".
class AdCourier {
public:
    ~AdCourier() { Close(); }
    /// Cuts every pause short and joins the deliveries; later pauses end at once.
    void Close() {
        {
            std::lock_guard<std::mutex> hold(pauseLock_);
            closing_ = true;
        }
        pauseEnded_.notify_all();
        WaitIdle();
    }
    /// Waits `seconds` on a delivery's thread; false when the courier is closing instead.
    bool Pause(float seconds) {
        std::unique_lock<std::mutex> hold(pauseLock_);
        return !pauseEnded_.wait_for(hold, std::chrono::duration<float>(seconds), [this] { return closing_; });
    }
    void Post(std::function<void()> work) {
        auto finished = std::make_shared<std::atomic<bool>>(false);
        std::lock_guard<std::mutex> hold(lock_);
        std::erase_if(running_, [](Worker& w) {
            if (!w.finished->load()) return false;
            w.thread.join();
            return true;
        });
        running_.push_back({std::thread([work = std::move(work), finished] {
                                work();
                                finished->store(true);
                            }),
                            finished});
    }
    void WaitIdle() {
        std::vector<Worker> running;
        {
            std::lock_guard<std::mutex> hold(lock_);
            running.swap(running_);
        }
        for (Worker& w : running) w.thread.join();
    }

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    std::mutex lock_;
    std::vector<Worker> running_;
    std::mutex pauseLock_;
    std::condition_variable pauseEnded_;
    bool closing_ = false;
};

namespace {

constexpr int64_t kRewardedMicros = 12000;     // what a local video "earns", in micros of USD
constexpr int64_t kInterstitialMicros = 4500;

enum class Status { Loading, Loaded, Failed, Shown };

// What an advert's worker deliveries share with it; outlives the advert object.
struct AdState {
    std::atomic<Status> status{Status::Loading};
    bool rewarded = false;
    AdEvents events;
};

class LocalAdvert : public IAdvert {
public:
    LocalAdvert(std::shared_ptr<AdState> state, std::shared_ptr<AdCourier> courier,
                std::shared_ptr<std::atomic<AdFill>> fill)
        : state_(std::move(state)), courier_(std::move(courier)), fill_(std::move(fill)) {}

    bool IsLoaded() const override { return state_->status.load() == Status::Loaded; }
    bool LoadFailed() const override { return state_->status.load() == Status::Failed; }
    std::string MediationAdapterClassName() const override { return LocalAdsService::kAdapterName; }

    void Show() override {
        Status expected = Status::Loaded;
        if (!state_->status.compare_exchange_strong(expected, Status::Shown)) return;
        auto deliver = [state = state_, courier = courier_](bool ranToEnd) {
            courier->Post([state, ranToEnd] {
                const AdEvents& e = state->events;
                if (e.paid) e.paid(AdValue{state->rewarded ? kRewardedMicros : kInterstitialMicros, "USD", AdPrecision::Estimated});
                // The reward before the close: whoever sees the close sees the reward too.
                if (ranToEnd && state->rewarded && e.earnedReward) e.earnedReward();
                if (e.closed) e.closed();
            });
        };
        GameObject* root = Resources::HasPrefab(LocalAdsService::kCardPrefab) ? Instantiate(LocalAdsService::kCardPrefab) : nullptr;
        AdCard* card = root ? root->GetComponentInChildren<AdCard>(true) : nullptr;
        if (!card) {
            Log::Warn("services", std::string("no advert card to show (") + LocalAdsService::kCardPrefab + "): closed unwatched");
            if (root) Destroy(root);
            deliver(false);
            return;
        }
        card->rewarded = state_->rewarded;
        card->seconds = state_->rewarded ? LocalAdsService::kRewardedSeconds : LocalAdsService::kInterstitialSeconds;
        card->closesEarly = fill_->load() == AdFill::CloseEarly;
        card->onClosed = deliver;
    }

private:
    std::shared_ptr<AdState> state_;
    std::shared_ptr<AdCourier> courier_;
    std::shared_ptr<std::atomic<AdFill>> fill_;
};

} // namespace

LocalAdsService::LocalAdsService(AdFill fill)
    : courier_(std::make_shared<AdCourier>()), fill_(std::make_shared<std::atomic<AdFill>>(fill)) {}

LocalAdsService::~LocalAdsService() { courier_->Close(); }

bool LocalAdsService::ParseFill(std::string_view text, AdFill& fill) {
    if (text == "fill") fill = AdFill::Fill;
    else if (text == "nofill") fill = AdFill::NoFill;
    else if (text == "closeearly") fill = AdFill::CloseEarly;
    else return false;
    return true;
}

AdFill LocalAdsService::FillFromEnvironment() {
    const char* text = std::getenv("TUMBLEDOWN_ADS");
    AdFill fill = AdFill::Fill;
    if (text && *text && !ParseFill(text, fill))
        Log::Warn("services", std::string("TUMBLEDOWN_ADS must be fill, nofill or closeearly, not \"") + text +
                                  "\"; adverts fill");
    return fill;
}

void LocalAdsService::WaitIdle() { courier_->WaitIdle(); }

void LocalAdsService::Initialize(const std::string&, std::function<void()> onInitialized) {
    if (onInitialized) courier_->Post(std::move(onInitialized));
}

std::unique_ptr<IAdvert> LocalAdsService::LoadInterstitial(const std::string&, AdEvents events) {
    return Load(false, std::move(events));
}

std::unique_ptr<IAdvert> LocalAdsService::LoadRewarded(const std::string&, AdEvents events) {
    return Load(true, std::move(events));
}

std::unique_ptr<IAdvert> LocalAdsService::Load(bool rewarded, AdEvents events) {
    auto state = std::make_shared<AdState>();
    state->rewarded = rewarded;
    state->events = std::move(events);
    const bool fills = fill_->load() != AdFill::NoFill;
    // The courier outlives every delivery it runs: its end joins them.
    courier_->Post([state, fills, delay = loadDelay_, courier = courier_.get()] {
        if (delay > 0 && !courier->Pause(delay)) return;
        state->status = fills ? Status::Loaded : Status::Failed;
    });
    return std::make_unique<LocalAdvert>(state, courier_, fill_);
}

} // namespace td
