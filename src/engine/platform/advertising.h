#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace engine {

/// Carries the provider's own description of the advertisement, error or configuration, which may be empty.
/// A provider raises its events in a later frame, never inside a request.
using AdEvent = Event<const std::string&>;

/// An advertisement that covers the screen until the player closes it. Each showing needs a load of its own.
class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;

  virtual void Load() = 0;
  virtual bool IsReady() const = 0;
  virtual void Show() = 0;

  AdEvent onLoaded, onLoadFailed, onDisplayed, onDisplayFailed, onClicked, onClosed, onInfoChanged;
};

/// A strip that lies over the game.
class BannerAd {
 public:
  virtual ~BannerAd() = default;

  virtual void Load() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  /// It takes no requests afterwards.
  virtual void Destroy() = 0;

  AdEvent onLoaded, onLoadFailed, onDisplayed, onDisplayFailed, onClicked, onCollapsed, onLeftApplication, onExpanded;
};

enum class AdFormat { Interstitial, Banner };

struct AdImpression {
  std::string summary;
  std::string allData;
};

/// All that the game asks of an advertising service.
class AdProvider {
 public:
  virtual ~AdProvider() = default;

  /// Logs whether the provider has what it needs.
  virtual void ValidateIntegration() = 0;
  virtual void Initialise(const std::string& appKey, const std::vector<AdFormat>& formats) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
  /// A banner of the standard size in the very top left corner, which shows itself once it is loaded.
  virtual std::shared_ptr<BannerAd> CreateBanner(const std::string& adUnitId) = 0;

  AdEvent onInitialised, onInitialisationFailed;
  Event<const AdImpression&> onImpression;
};

/// The world service that holds the provider. Unless another is installed first, that is the offline one.
class Advertising {
 public:
  AdProvider& provider();
  void Install(std::unique_ptr<AdProvider> provider) { provider_ = std::move(provider); }

 private:
  std::unique_ptr<AdProvider> provider_;
};

}  // namespace engine
