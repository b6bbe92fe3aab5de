#pragma once

#include "engine/platform/advertising.h"
#include "game/fwd.h"

namespace game {

/// The advertising manager: one for the whole run, on the object tagged "Ads".
/// A request for an advertisement that does not exist yet does nothing.
class DrommelAds final : public Script {
 public:
  SETTINGS_OF(DrommelAds);
  SETTING(std::string, appkey, "7a4c19e05");
  SETTING(std::string, interstitialAdUnitId1, "tarqinterstit001");
  SETTING(std::string, interstitialAdUnitId2, "tarqinterstit002");
  SETTING(std::string, bannerAdUnitId, "tarqtopbanner001");

  static void BindOperations(Operations<DrommelAds>& operations);
  /// The manager that is kept for the run.
  static Handle<DrommelAds> instance();

  void startigninit();
  void EnableAds();
  void ShowIntertitialONE();
  void showinterstitialTWO();
  void LoadBannerAd();
  void ShowBannerAd();
  void HideBannerAd();
  void DestroyBannerAd();

  void OnCreate() override;
  void OnStart() override { startigninit(); }

 private:
  void SdkInitializationCompletedEvent(const std::string& config);
  static void SdkInitializationFailedEvent(const std::string& error);
  static void ImpressionDataReadyEvent(const engine::AdImpression& data);
  void BannerOnAdLoadFailedEvent() { LoadBannerAd(); }
  void KeepLoaded(engine::InterstitialAd& ad);

  std::shared_ptr<engine::InterstitialAd> interstitialAd1;
  std::shared_ptr<engine::InterstitialAd> InterAd2;
  std::shared_ptr<engine::BannerAd> bannerAd;
};

}  // namespace game
