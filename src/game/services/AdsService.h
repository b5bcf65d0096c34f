#pragma once
// AdsService: what the game asks of an advertising network. A phone build puts its SDK behind
// this; the desktop build shows its adverts as an in-game card (LocalAdsService).
// [X] initialise once, with a completion callback that may arrive on any thread
// [X] one advert object per load: loaded state, show, the mediation adapter that served it
// [X] close, earned-reward and paid events, each of which may arrive on any thread
// [ ] no banners on the desktop: LoadBanner may return null
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace td {

/// How exact a paid-event value is.
enum class AdPrecision { Unknown, Estimated, PublisherProvided, Precise };

/// Name of a precision kind as the analytics report carries it ("Estimated", ...).
const char* AdPrecisionName(AdPrecision precision);

/// The revenue of one shown advert.
struct AdValue {
    int64_t valueMicros = 0;  ///< millionths of the currency unit
    std::string currencyCode;
    AdPrecision precision = AdPrecision::Unknown;
};

/// Handlers an advert calls. Any of them may run on a thread other than the main thread, so
/// they must only set atomics or queue work for the main thread.
struct AdEvents {
    std::function<void()> closed;
    std::function<void()> earnedReward;
    std::function<void(const AdValue&)> paid;
};

/// One loaded (or loading, or failed) advert.
class IAdvert {
public:
    virtual ~IAdvert() = default;
    /// True once the network filled the request.
    virtual bool IsLoaded() const = 0;
    /// True once the request came back empty or failed; a failed advert never loads.
    virtual bool LoadFailed() const = 0;
    /// Shows the advert (main thread). Only called while loaded.
    virtual void Show() = 0;
    /// Hides a banner; other adverts ignore it.
    virtual void Hide() {}
    /// Class name of the mediation adapter that served it, from its response information.
    virtual std::string MediationAdapterClassName() const = 0;
};

class IAdsService {
public:
    virtual ~IAdsService() = default;
    /// Starts the network; `onInitialized` may run on any thread.
    virtual void Initialize(const std::string& appId, std::function<void()> onInitialized) = 0;
    /// The user-consent flag of the mediation network.
    virtual void SetMediationConsent(bool consent) = 0;
    /// Requests a full-screen advert for `adUnitId` (an empty request: no targeting).
    virtual std::unique_ptr<IAdvert> LoadInterstitial(const std::string& adUnitId, AdEvents events) = 0;
    /// Requests a rewarded video for `adUnitId`.
    virtual std::unique_ptr<IAdvert> LoadRewarded(const std::string& adUnitId, AdEvents events) = 0;
    /// Requests a full-width banner at the top of the screen; null where banners do not exist.
    virtual std::unique_ptr<IAdvert> LoadBanner(const std::string& adUnitId) = 0;
};

} // namespace td
