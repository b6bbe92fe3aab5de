/*
 * Keeps one advertising manager across scene loads and runs two interstitials and a banner through
 * the provider of the Advertising service. OnCreate settles which manager stays, and OnStart
 * begins the initialisation. Its success event leads to EnableAds, which creates the
 * advertisements; until then their pointers are null and requests to show them do nothing.
 * Interstitials load at once and again after each closing, while the banner waits for
 * LoadBannerAd.
 */
#include "game/advertising/ad_manager.h"

#include "engine/core/log.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace game {
namespace {

using engine::AdFormat;
using engine::InterstitialAd;

// Held as a service of the World, so instance() finds the manager without a search by tag. The
// handle is unset until the first OnCreate stores itself.
struct KeptManager {
  Handle<DrommelAds> manager;
};

// The pointer to member names an event without naming an advertisement, so one table serves both
// interstitials.
struct LoggedEvent {
  engine::AdEvent InterstitialAd::*event;
  std::string_view line;
};

constexpr std::array<LoggedEvent, 7> kInterstitialEvents = {{
    {&InterstitialAd::onLoaded, "korva-script: I got InterstitialOnAdLoadedEvent With AdInfo "},
    {&InterstitialAd::onLoadFailed, "korva-script: I got InterstitialOnAdLoadFailedEvent With Error "},
    {&InterstitialAd::onDisplayed, "korva-script: I got InterstitialOnAdDisplayedEvent With AdInfo "},
    {&InterstitialAd::onDisplayFailed, "korva-script: I got InterstitialOnAdDisplayFailedEvent With InfoError "},
    {&InterstitialAd::onClicked, "korva-script: I got InterstitialOnAdClickedEvent With AdInfo "},
    {&InterstitialAd::onClosed, "korva-script: I got InterstitialOnAdClosedEvent With AdInfo "},
    {&InterstitialAd::onInfoChanged, "korva-script: I got InterstitialOnAdInfoChangedEvent With AdInfo "},
}};

engine::AdProvider& Provider() { return World::Service<engine::Advertising>().provider(); }

}  // namespace

REGISTER_COMPONENT(DrommelAds);

// Registers the requests by name. startigninit and EnableAds are left out, since OnStart and the
// initialisation event run them.
void DrommelAds::BindOperations(Operations<DrommelAds>& operations) {
  operations.Add("ShowIntertitialONE", &DrommelAds::ShowIntertitialONE);
  operations.Add("showinterstitialTWO", &DrommelAds::showinterstitialTWO);
  operations.Add("LoadBannerAd", &DrommelAds::LoadBannerAd);
  operations.Add("ShowBannerAd", &DrommelAds::ShowBannerAd);
  operations.Add("HideBannerAd", &DrommelAds::HideBannerAd);
  operations.Add("DestroyBannerAd", &DrommelAds::DestroyBannerAd);
}

Handle<DrommelAds> DrommelAds::instance() { return World::Service<KeptManager>().manager; }

void DrommelAds::OnCreate() {
  // A second manager, as when its scene is loaded again, removes itself and leaves the first with
  // its loaded advertisements. It returns before touching the stored handle, which must go on
  // naming the first.
  if (instance()) {
    object().Destroy();
    return;
  }
  World::Service<KeptManager>().manager = this;
  object().KeepAcrossLoads();
}

void DrommelAds::startigninit() {
  Provider().ValidateIntegration();
  Provider().Initialise(appkey, {AdFormat::Interstitial, AdFormat::Banner});
  Provider().onInitialised.Subscribe(*this, std::bind_front(&DrommelAds::SdkInitializationCompletedEvent, this));
  Provider().onInitialisationFailed.Subscribe(*this, SdkInitializationFailedEvent);
}

void DrommelAds::SdkInitializationCompletedEvent(const std::string& config) {
  Log::Info("korva-script: I got SdkInitializationCompletedEvent with config: {}", config);
  EnableAds();
}

void DrommelAds::SdkInitializationFailedEvent(const std::string& error) {
  Log::Info("korva-script: I got SdkInitializationFailedEvent with error: {}", error);
}

void DrommelAds::ImpressionDataReadyEvent(const engine::AdImpression& data) {
  Log::Info("korva - script: I got ImpressionDataReadyEvent ToString(): {}", data.summary);
  Log::Info("korva - script: I got ImpressionDataReadyEvent allData: {}", data.allData);
}

// Needs an initialised provider, which is why the completion event calls it and not OnStart.
// KeepLoaded takes references, so both interstitials are created first.
void DrommelAds::EnableAds() {
  Provider().onImpression.Subscribe(*this, ImpressionDataReadyEvent);
  interstitialAd1 = Provider().CreateInterstitial(interstitialAdUnitId1);
  InterAd2 = Provider().CreateInterstitial(interstitialAdUnitId2);
  KeepLoaded(*interstitialAd1);
  KeepLoaded(*InterAd2);
  bannerAd = Provider().CreateBanner(bannerAdUnitId);
  bannerAd->onLoadFailed.Subscribe(*this, [this](const std::string& /*error*/) { BannerOnAdLoadFailedEvent(); });
}

void DrommelAds::KeepLoaded(InterstitialAd& ad) {
  // The callbacks keep a reference to the table's entry, not a copy. That holds because the table
  // has static lifetime; a local table would leave them dangling.
  for (const LoggedEvent& logged : kInterstitialEvents) {
    (ad.*logged.event).Subscribe(*this, [&logged](const std::string& text) { Log::Info("{}{}", logged.line, text); });
  }
  // The callback refers to the advertisement whose own event it hangs on, and the manager's shared
  // pointer keeps that alive. Loading again here has the next one on its way before it is asked
  // for.
  ad.onClosed.Subscribe(*this, [&ad](const std::string& /*info*/) { ad.Load(); });
  // Loading comes after the subscriptions, so an event raised during the call is already heard.
  ad.Load();
}

void DrommelAds::ShowIntertitialONE() {
  if (!interstitialAd1) return;
  if (interstitialAd1->IsReady()) {
    interstitialAd1->Show();
  } else {
    // The advertisement exists but has not finished loading, or has been shown and is loading
    // anew; the request is dropped, not queued.
    Log::Info("korva-script: Mediara Interstital Ad Ready? - False");
  }
}

// Drops a request in the same cases as the first one, but without a line in the log.
void DrommelAds::showinterstitialTWO() {
  if (InterAd2 && InterAd2->IsReady()) InterAd2->Show();
}

void DrommelAds::LoadBannerAd() {
  if (bannerAd) bannerAd->Load();
}

void DrommelAds::ShowBannerAd() {
  if (bannerAd) bannerAd->Show();
}

void DrommelAds::HideBannerAd() {
  if (bannerAd) bannerAd->Hide();
}

void DrommelAds::DestroyBannerAd() {
  if (bannerAd) bannerAd->Destroy();
}

}  // namespace game
