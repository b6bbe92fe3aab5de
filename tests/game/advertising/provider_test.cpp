// What the manager asks of a provider, and how it answers events that the offline one never raises.

#include "game/advertising/ad_manager.h"
#include "support/world_test.h"

namespace game {
namespace {

using engine::AdFormat;
using engine::InterstitialAd;
using testing::ElementsAre;
using testing::IsEmpty;
using Requests = std::vector<std::string>;

// Puts a recording ad provider in place of the installed one, so that tests can read the manager's
// calls as plain strings and raise ad events by hand. The provider and its ads append to one
// shared list, which keeps the order of calls across them. The fixture installs the recorder,
// loads an object with the ads component, steps the world and raises onInitialised; each test then
// drives the manager or an ad and compares what was recorded since the last look.
template <class Ad>
class RecordedAd : public Ad {
 public:
  RecordedAd(Requests& requests, std::string unit) : requests_(requests), unit_(std::move(unit)) {}
  void Load() override { Record("load "); }
  void Show() override { Record("show "); }

 protected:
  void Record(const std::string& request) { requests_.push_back(request + unit_); }

 private:
  // Belongs to the provider, so an ad must not be called once the provider is gone.
  Requests& requests_;
  std::string unit_;
};

struct RecordedInterstitial final : RecordedAd<InterstitialAd> {
  using RecordedAd::RecordedAd;
  bool IsReady() const override { return ready; }

  // Loading leaves this false; a test sets it by hand, and showing does not reset it.
  bool ready = false;
};

struct RecordedBanner final : RecordedAd<engine::BannerAd> {
  using RecordedAd::RecordedAd;
  void Hide() override { Record("hide "); }
  void Destroy() override { Record("destroy "); }
};

struct RecordingProvider final : engine::AdProvider {
  void ValidateIntegration() override { requests.emplace_back("validate"); }
  void Initialise(const std::string& appKey, const std::vector<AdFormat>& wanted) override {
    requests.push_back("initialise " + appKey);
    formats = wanted;
  }
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unit) override {
    // Stores the ad and returns the same object, so an event raised through the map reaches
    // whoever holds the ad. A second ad for the same unit would replace the first here.
    return interstitials[unit] = std::make_shared<RecordedInterstitial>(requests, unit);
  }
  std::shared_ptr<engine::BannerAd> CreateBanner(const std::string& unit) override {
    return banner = std::make_shared<RecordedBanner>(requests, unit);
  }

  Requests requests;
  std::vector<AdFormat> formats;
  std::map<std::string, std::shared_ptr<RecordedInterstitial>> interstitials;
  std::shared_ptr<RecordedBanner> banner;
};

class AdProviderTest : public engine::WorldTest {
 public:
  AdProviderTest() {
    LoadObjects(R"([{"name": "Ads", "components": [{"type": "DrommelAds", "appkey": "key",
      "interstitialAdUnitId1": "first", "interstitialAdUnitId2": "second", "bannerAdUnitId": "banner"}]}])");
    Step();
    // Initialise above merely records, so the provider's answer has to be raised by hand.
    provider.onInitialised.Raise("");
  }

  static RecordingProvider& InstallProvider() {
    auto& advertising = World::Service<engine::Advertising>();
    advertising.Install(std::make_unique<RecordingProvider>());
    // The cast to a reference throws if the provider in place is not the recorder.
    return dynamic_cast<RecordingProvider&>(advertising.provider());
  }
  // Empties the list as it hands it over, so each check sees just the requests made since the one
  // before.
  Requests TakeRequests() { return std::exchange(provider.requests, {}); }

  // Initialised after the base class but before the constructor's body, so the recorder is in
  // place when the body loads the ads component.
  RecordingProvider& provider = InstallProvider();
};

TEST_F(AdProviderTest, OnlyTheInterstitialsAreLoadedAtFirstAndOnlyAReadyOneIsShown) {
  EXPECT_THAT(TakeRequests(), ElementsAre("validate", "initialise key", "load first", "load second"));
  EXPECT_THAT(provider.formats, ElementsAre(AdFormat::Interstitial, AdFormat::Banner));

  const std::size_t lines = infoLines().size();
  provider.interstitials.at("first")->ready = true;
  // "second" was never made ready, so this must add neither a request nor an info line.
  DrommelAds::instance()->showinterstitialTWO();
  DrommelAds::instance()->ShowIntertitialONE();
  DrommelAds::instance()->ShowIntertitialONE();
  EXPECT_THAT(TakeRequests(), ElementsAre("show first", "show first"));
  EXPECT_EQ(infoLines().size(), lines);
}

TEST_F(AdProviderTest, EachFailedLoadOfTheBannerAsksForAnotherAtOnce) {
  TakeRequests();
  for (int attempt = 0; attempt < 3; ++attempt) {
    provider.banner->onLoadFailed.Raise("no fill");
    EXPECT_THAT(TakeRequests(), ElementsAre("load banner"));
  }
  provider.banner->onLoaded.Raise("");
  provider.banner->onDisplayFailed.Raise("");
  // Gives a delayed reload a second in which to turn up.
  RunFor(1);
  EXPECT_THAT(TakeRequests(), IsEmpty());
}

TEST_F(AdProviderTest, EveryEventOfAnInterstitialIsLoggedAndOnlyClosingLoadsItAgain) {
  const std::pair<engine::AdEvent InterstitialAd::*, std::string> events[] = {
      {&InterstitialAd::onLoaded, "LoadedEvent With AdInfo"},
      {&InterstitialAd::onLoadFailed, "LoadFailedEvent With Error"},
      {&InterstitialAd::onDisplayed, "DisplayedEvent With AdInfo"},
      {&InterstitialAd::onDisplayFailed, "DisplayFailedEvent With InfoError"},
      {&InterstitialAd::onClicked, "ClickedEvent With AdInfo"},
      {&InterstitialAd::onClosed, "ClosedEvent With AdInfo"},
      {&InterstitialAd::onInfoChanged, "InfoChangedEvent With AdInfo"}};
  TakeRequests();
  for (const auto& [unit, ad] : provider.interstitials) {
    for (const auto& [event, line] : events) {
      ((*ad).*event).Raise(unit);
      EXPECT_EQ(infoLines().back(), fmt::format("korva-script: I got InterstitialOnAd{} {}", line, unit));
      // Taken after each event, so a stray load is pinned on the event that caused it: closing
      // "first" must give exactly "load first", the others nothing.
      EXPECT_EQ(TakeRequests(), event == &InterstitialAd::onClosed ? Requests{"load " + unit} : Requests{}) << line;
    }
  }
}

}  // namespace
}  // namespace game
