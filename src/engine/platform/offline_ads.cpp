/*
 * Plays the part of an advertising service with templates from the game's own resources. Requests
 * do not raise events themselves: they queue an answer with a delay, and the `Answers` service
 * delivers it in a later frame. A load checks the unit and the template, its answer marks the
 * advertisement as loaded, and only then can a display be put up. The interstitial uses up its
 * load with each showing, while the banner keeps it and can be hidden and shown again.
 */
#include "engine/platform/offline_ads.h"

#include <algorithm>

#include <map>
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/platform/advertising.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"

namespace engine {
namespace {

// `OfflineAd` keeps only a view of its path, so these must outlive every advertisement, as
// literals do.
constexpr std::string_view kBannerTemplate = "Advertising/Banner";
constexpr std::string_view kInterstitialTemplate = "Advertising/Interstitial";

// In unscaled seconds
constexpr float kAnswerTime = 0.1F;
constexpr float kOpeningTime = 1.5F;  // lets the player see the blow that ended the fight
constexpr float kRestTime = 20;       // after an interstitial, so that one win does not show two

/// The world service that delivers answers in later frames, also while the game is paused.
class Answers {
 public:
  Answers() {
    World::Current().Schedule(FramePhase::Pointer, [this] { DeliverDue(); });
  }

  // The key is the time at which the answer is due: sent at 12.0 with a delay of 0.1, it goes out
  // in the first frame at or after 12.1. Answers due at the same time keep the order in which they
  // were sent.
  static void Send(float delay, std::function<void()> deliver) {
    World::Service<Answers>().pending_.emplace(Time::unscaledNow() + delay, std::move(deliver));
  }

 private:
  void DeliverDue() {
    while (!pending_.empty() && pending_.begin()->first <= Time::unscaledNow()) {
      // The entry leaves the map before it is called, since an answer may itself send another. The
      // extracted node keeps the function alive until the call returns.
      pending_.extract(pending_.begin()).mapped()();
    }
  }

  std::multimap<float, std::function<void()>> pending_;
};

/// What the two formats share: a unit, and a display that is made from a template and survives scene loads.
class OfflineAd : public std::enable_shared_from_this<OfflineAd> {
 public:
  OfflineAd(AdProvider& provider, std::string_view templatePath, std::string unit)
      : provider_(provider), templatePath_(templatePath), unit_(std::move(unit)) {}

 protected:
  /// The advertisement lives until its answer is delivered.
  void Answer(float delay, std::function<void()> deliver) {
    // The captured `self` is what lets the answers use `this` and references to the
    // advertisement's own events. It needs an object owned by a `shared_ptr`, so this cannot be
    // called from a constructor.
    Answers::Send(delay, [self = shared_from_this(), deliver = std::move(deliver)] { deliver(); });
  }
  // A refusal ignores `delay` and comes after the short answer time, even where a good load would
  // have to wait for the rest time.
  void AnswerLoad(float delay, const AdEvent& onFailed, std::function<void()> finish) {
    if (unit_.empty() || !Resources::Load<SceneObject>(templatePath_)) {
      Answer(kAnswerTime, [&onFailed] { onFailed.Raise("there is no such advertisement"); });
    } else {
      Answer(delay, std::move(finish));
    }
  }
  void PutUp(const AdEvent& onDisplayed) {
    // The template is not checked again, because a display is put up only after a load that found
    // it.
    display_ = &Resources::Load<SceneObject>(templatePath_)->Instantiate();
    display_->KeepAcrossLoads();
    Answer(kAnswerTime, [this, &onDisplayed] {
      onDisplayed.Raise(info());
      // The doubled braces are how fmt writes single ones: unit "main" gives
      // {"adUnit":"main","network":"offline"}.
      provider_.onImpression.Raise({info(), fmt::format(R"({{"adUnit":"{}","network":"offline"}})", unit_)});
    });
  }
  void TakeDown() {
    if (display_) display_->Destroy();
  }
  const Handle<SceneObject>& display() const { return display_; }
  std::string info() const { return "offline unit " + unit_; }

 private:
  AdProvider& provider_;
  std::string_view templatePath_;
  std::string unit_;
  Handle<SceneObject> display_;
};

class OfflineInterstitial final : public InterstitialAd, public OfflineAd {
 public:
  using OfflineAd::OfflineAd;

  void Load() override {
    // Once shown, an interstitial takes 20 seconds for each further load, counted from the request
    // and not from the closing.
    AnswerLoad(wasShown_ ? kRestTime : kAnswerTime, onLoadFailed, [this] {
      ready_ = true;
      onLoaded.Raise(info());
    });
  }

  bool IsReady() const override { return ready_; }

  void Show() override {
    if (!ready_) {
      Answer(kAnswerTime, [this] { onDisplayFailed.Raise(info() + " is not loaded"); });
      return;
    }
    // The load is used up at once, not when the display opens, so a second `Show` during the
    // opening time is answered with a failure.
    ready_ = false;
    wasShown_ = true;
    Answer(kOpeningTime, [this] { Open(); });
  }

 private:
  void Open() {
    PutUp(onDisplayed);
    if (const Handle<Button> close = display()->GetComponentBelow<Button>()) {
      // The subscription holds `self`, so the advertisement outlives the game's own pointer while
      // its button can still be clicked.
      close->clicked.Subscribe(*close, [this, self = shared_from_this()] { Close(); });
    }
  }

  void Close() {
    TakeDown();
    Answer(kAnswerTime, [this] { onClosed.Raise(info()); });
  }

  bool ready_ = false;
  bool wasShown_ = false;
};

class OfflineBanner final : public BannerAd, public OfflineAd {
 public:
  using OfflineAd::OfflineAd;

  void Load() override {
    if (destroyed_) return;
    // Asking for a load also asks for the display. `Hide` or `Destroy` before the answer takes
    // that back: the banner then counts as loaded but does not appear.
    wanted_ = true;
    AnswerLoad(kAnswerTime, onLoadFailed, [this] {
      loaded_ = true;
      onLoaded.Raise(info());
      if (wanted_) Show();
    });
  }

  void Show() override {
    wanted_ = !destroyed_;
    // A banner that is already up is not made twice, and one that is not loaded yet only remembers
    // the wish, which the load's answer fulfils.
    if (wanted_ && loaded_ && !display()) PutUp(onDisplayed);
  }

  void Hide() override {
    wanted_ = false;
    TakeDown();
  }

  void Destroy() override {
    // This is final: from here on `Load` returns at once and `Show` can no longer set `wanted_`.
    destroyed_ = true;
    Hide();
  }

 private:
  bool loaded_ = false;
  bool wanted_ = false;
  bool destroyed_ = false;
};

class OfflineAdProvider final : public AdProvider {
 public:
  void ValidateIntegration() override {
    for (const std::string_view path : {kBannerTemplate, kInterstitialTemplate}) {
      if (!Resources::Load<SceneObject>(path)) Log::Warning("Offline advertising lacks the template \"{}\"", path);
    }
  }

  void Initialise(const std::string& appKey, const std::vector<AdFormat>& formats) override {
    if (appKey.empty()) {
      Answers::Send(kAnswerTime, [this] { onInitialisationFailed.Raise("the application key is empty"); });
      return;
    }
    // The formats are only counted, as in "offline, 2 formats"; they do not limit what can be
    // created.
    const std::string configuration = fmt::format("offline, {} formats", formats.size());
    Answers::Send(kAnswerTime, [this, configuration] { onInitialised.Raise(configuration); });
  }

  // An empty unit is accepted here and refused only by the load, through `onLoadFailed`.
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override {
    return std::make_shared<OfflineInterstitial>(*this, kInterstitialTemplate, adUnitId);
  }

  std::shared_ptr<BannerAd> CreateBanner(const std::string& adUnitId) override {
    return std::make_shared<OfflineBanner>(*this, kBannerTemplate, adUnitId);
  }
};

}  // namespace

std::unique_ptr<AdProvider> MakeOfflineAdProvider() { return std::make_unique<OfflineAdProvider>(); }

}  // namespace engine
