/*
 * Checks how the advertising manager, and the scene component that passes requests to it, load,
 * show, hide and log advertisements. A test loads both from JSON, makes requests through the scene
 * component and lets time run, because results arrive later than the call. It then judges by the
 * info log and by whether the banner or interstitial object can be found in the scene.
 */
#include "engine/ui/pointers.h"
#include "game/advertising/ad_manager.h"
#include "game/advertising/scene_ads.h"
#include "support/world_test.h"

namespace game {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

class AdvertisingTest : public engine::WorldTest {
 protected:
  // The settings go in as raw text right after the component's type, so they must begin with a
  // comma; doubled braces are fmt's escape for single ones.
  static void LoadWithManager(std::string_view settings = "") {
    LoadObjects(fmt::format(R"([{{"name": "Ads", "tag": "Ads", "components": [{{"type": "DrommelAds"{}}}]}},
                                {{"name": "MyAds", "tag": "MyAds", "components": [{{"type": "VelmorADVRTISEMNT"}}]}}])",
                            settings));
  }
  static VelmorADVRTISEMNT& ads() { return ComponentOf<VelmorADVRTISEMNT>("MyAds"); }
  static bool BannerIsUp() { return static_cast<bool>(Scene::Find("AdvertisementBanner")); }
  static bool InterstitialIsUp() { return static_cast<bool>(Scene::Find("AdvertisementInterstitial")); }
  // Counts over the log gathered so far, so an expected 2 may include a line from an earlier step.
  auto CountLines(std::string_view text) const {
    return std::ranges::count_if(infoLines(), [&](const std::string& line) { return line.find(text) != line.npos; });
  }
};

TEST_F(AdvertisingTest, TheFirstManagerServesTheWholeRunAndItsBannerShowsFromTheSecondScene) {
  LoadWithManager();
  const Handle<DrommelAds> first = DrommelAds::instance();
  ads().Showinter1();
  EXPECT_THAT(infoLines(), testing::IsEmpty());
  RunFor(1);
  EXPECT_EQ(CountLines("InterstitialOnAdLoadedEvent With AdInfo "), 2);
  EXPECT_FALSE(BannerIsUp());

  // Loading again brings a second manager, which must give way to the first; the first must not
  // initialise again.
  LoadWithManager();
  RunFor(1);
  EXPECT_EQ(Scene::FindAllWithTag("Ads").size(), 1);
  EXPECT_EQ(ads().instance, first);
  EXPECT_EQ(CountLines("SdkInitializationCompletedEvent with config: "), 1);
  EXPECT_TRUE(BannerIsUp());

  ads().hideBanner();
  EXPECT_FALSE(BannerIsUp());
  ads().ShooowBannner();
  EXPECT_TRUE(BannerIsUp());
  first->DestroyBannerAd();
  ads().LoadBannnnner();
  RunFor(1);
  EXPECT_FALSE(BannerIsUp());
}

TEST_F(AdvertisingTest, AClosedInterstitialIsLoadedAgainEvenWhilePaused) {
  LoadWithManager();
  RunFor(1);
  Time::SetTimeScale(0);
  ads().Showinter2();
  EXPECT_FALSE(InterstitialIsUp());
  ASSERT_TRUE(RunUntil(InterstitialIsUp));
  ASSERT_TRUE(World::Service<engine::Pointers>().Click(Named("CloseAdvertisement")));
  RunFor(1);
  EXPECT_FALSE(InterstitialIsUp());
  EXPECT_EQ(CountLines("ImpressionDataReadyEvent"), 2);
  EXPECT_EQ(CountLines("InterstitialOnAdClosedEvent With AdInfo offline unit tarqinterstit002"), 1);
  // One line is from the first load and the second from the reload after closing; the other unit,
  // which was not shown, stays at one.
  EXPECT_TRUE(RunUntil([&] { return CountLines("LoadedEvent With AdInfo offline unit tarqinterstit002") == 2; }, 30));
  EXPECT_EQ(CountLines("LoadedEvent With AdInfo offline unit tarqinterstit001"), 1);
}

TEST_F(AdvertisingTest, FailuresAreLoggedAndShowNothing) {
  LoadWithManager(R"(, "appkey": "")");
  RunFor(1);
  ads().Showinter1();
  ads().LoadBannnnner();
  RunFor(3);
  // ElementsAre with one matcher allows one line in all, so the requests after the failed start
  // must add nothing.
  EXPECT_THAT(infoLines(), testing::ElementsAre(HasSubstr("SdkInitializationFailedEvent with error: ")));

  // A manager serves the whole run, so other settings take effect only in a new one.
  Restart();
  LoadWithManager(R"(, "interstitialAdUnitId1": "", "bannerAdUnitId": "")");
  RunFor(1);
  ads().Showinter1();
  ads().LoadBannnnner();
  RunFor(3);
  EXPECT_EQ(CountLines("InterstitialOnAdLoadFailedEvent With Error "), 1);
  EXPECT_THAT(infoLines(), Contains("korva-script: Mediara Interstital Ad Ready? - False"));
  EXPECT_THAT(infoLines(), Not(Contains(HasSubstr("DisplayedEvent"))));
  EXPECT_FALSE(BannerIsUp());
}

TEST_F(AdvertisingTest, WithoutAManagerTheScenesRequestsDoNothing) {
  // The second case has an object with the manager's name and tag but not its component, so
  // finding the tag is not enough.
  for (const std::string_view manager : {"", R"({"name": "Ads", "tag": "Ads"},)"}) {
    Restart();
    LoadObjects(fmt::format(
        R"([{} {{"name": "MyAds", "tag": "MyAds", "components": [{{"type": "VelmorADVRTISEMNT"}}]}}])", manager));
    RunFor(1);
    ads().Showinter1();
    ads().Showinter2();
    ads().LoadBannnnner();
    ads().ShooowBannner();
    RunFor(2);
    EXPECT_FALSE(BannerIsUp() || InterstitialIsUp()) << manager;
    ads().hideBanner();
    EXPECT_THAT(infoLines(), testing::IsEmpty()) << manager;
  }
}

}  // namespace
}  // namespace game
