/*
 * Passes a scene's advertising requests on to the manager that outlives scenes. The handle is
 * looked up by tag on creation and on each enabling, and OnStart then asks for a banner. Each
 * request checks the handle first, so a scene also runs without a manager.
 */
#include "game/advertising/scene_ads.h"

#include "engine/scene/component_type.h"
#include "game/advertising/ad_manager.h"
#include "game/scene_data.h"

namespace game {

REGISTER_COMPONENT(VelmorADVRTISEMNT);

void VelmorADVRTISEMNT::BindOperations(Operations<VelmorADVRTISEMNT>& operations) {
  operations.Add("Showinter1", &VelmorADVRTISEMNT::Showinter1);
  operations.Add("Showinter2", &VelmorADVRTISEMNT::Showinter2);
  operations.Add("LoadBannnnner", &VelmorADVRTISEMNT::LoadBannnnner);
  operations.Add("ShooowBannner", &VelmorADVRTISEMNT::ShooowBannner);
  operations.Add("hideBanner", &VelmorADVRTISEMNT::hideBanner);
}

// The handle is returned even when the check has reported it missing, so callers must test it
// before use.
Handle<VelmorADVRTISEMNT> VelmorADVRTISEMNT::FindFor(const Component& asker) {
  auto ads = ComponentOn<VelmorADVRTISEMNT>(Scene::FindWithTag("MyAds"));
  Require(asker, ads, "a VelmorADVRTISEMNT on an object tagged \"MyAds\"");
  return ads;
}

// Replaces the handle each time, so enabling again picks up a manager that did not exist at
// creation.
void VelmorADVRTISEMNT::FindManager() { instance = ComponentOn<DrommelAds>(Scene::FindWithTag("Ads")); }

void VelmorADVRTISEMNT::Showinter1() {
  if (instance) instance->ShowIntertitialONE();
}

void VelmorADVRTISEMNT::Showinter2() {
  if (instance) instance->showinterstitialTWO();
}

void VelmorADVRTISEMNT::LoadBannnnner() {
  if (instance) instance->LoadBannerAd();
}

void VelmorADVRTISEMNT::ShooowBannner() {
  if (instance) instance->ShowBannerAd();
}

void VelmorADVRTISEMNT::hideBanner() {
  if (instance) instance->HideBannerAd();
}

}  // namespace game
