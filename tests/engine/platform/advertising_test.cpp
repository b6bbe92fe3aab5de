/*
 * Checks that the advertising provider answers each request through an event in a later frame, not
 * during the call. Event handlers add names to one list; the test makes a request, finds the list
 * still empty, lets two seconds run and compares what was heard.
 */
#include "engine/platform/advertising.h"

#include "engine/scene/scene_object.h"
#include "support/world_test.h"

namespace engine {
namespace {

using testing::ElementsAreArray;
using testing::IsEmpty;

class OfflineAdsTest : public WorldTest {
 protected:
  void Hear(AdEvent& event, const std::string& name) {
    // Drops the event's text and keeps the name alone, which is enough to tell which event fired.
    event.Subscribe(listener_, [this, name](const std::string& /*info*/) { heard_.push_back(name); });
  }
  // Empties the list as it reads it, so each request is judged by its own answers.
  std::vector<std::string> TakeHeard() { return std::exchange(heard_, {}); }

  AdProvider& provider_ = World::Service<Advertising>().provider();

 private:
  SceneObject& listener_ = SceneObject::Create("Listener");
  std::vector<std::string> heard_;
};

TEST_F(OfflineAdsTest, EveryAnswerComesInALaterFrameNeverInsideTheRequest) {
  const std::shared_ptr<InterstitialAd> interstitial = provider_.CreateInterstitial("unit");
  const std::shared_ptr<InterstitialAd> nameless = provider_.CreateInterstitial("");
  const std::shared_ptr<BannerAd> banner = provider_.CreateBanner("strip");
  Hear(provider_.onInitialised, "initialised");
  Hear(provider_.onInitialisationFailed, "refused");
  Hear(interstitial->onLoaded, "loaded");
  Hear(interstitial->onDisplayed, "shown");
  Hear(interstitial->onDisplayFailed, "not shown");
  Hear(nameless->onLoadFailed, "nameless");
  Hear(banner->onLoaded, "banner loaded");
  Hear(banner->onDisplayed, "banner shown");

  // The order matters: the interstitial is shown once before loading, which fails, and again
  // after. The banner appears once loaded, without a Show call.
  const std::pair<std::function<void()>, std::vector<std::string>> requests[] = {
      {[&] {
         provider_.Initialise("key", {AdFormat::Interstitial, AdFormat::Banner});
       },
       {"initialised"}},
      {[&] { provider_.Initialise("", {}); }, {"refused"}},
      {[&] { interstitial->Show(); }, {"not shown"}},
      {[&] { interstitial->Load(); }, {"loaded"}},
      {[&] { interstitial->Show(); }, {"shown"}},
      {[&] { nameless->Load(); }, {"nameless"}},
      {[&] { banner->Load(); }, {"banner loaded", "banner shown"}}};
  for (const auto& [request, answers] : requests) {
    request();
    EXPECT_THAT(TakeHeard(), IsEmpty()) << answers.front();
    RunFor(2);
    // Compares order as well, so a repeated or extra event fails too.
    EXPECT_THAT(TakeHeard(), ElementsAreArray(answers));
  }
  EXPECT_TRUE(Scene::Find("AdvertisementBanner"));
}

}  // namespace
}  // namespace engine
