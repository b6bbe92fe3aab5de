/*
 * Covers a scene change with a curtain that reports progress and then fades. LoadScene creates the
 * curtain and calls Raise, which has to come before its first OnFrame, since that uses the scene
 * name and the bar. OnFrame then passes through its stages: it asks for the load, follows it, lets
 * input through once it is done, and lowers the canvas opacity until the curtain destroys itself.
 */
#include "engine/ui/loading_screen.h"

#include <algorithm>

#include "engine/assets/texture.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/anchored_rect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/menu.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

constexpr int kAboveEverything = 30000;
constexpr float kLongestFadeStep = 0.05F;  // seconds; the long frame of the load must not use up the fade

/// The screen itself. It outlives the scene whose LoadingScreen put it up.
class LoadingCurtain final : public Component {
 public:
  SETTINGS_OF(LoadingCurtain);

  void Raise(const LoadingScreen& look, const std::string& sceneName);
  bool loading() const { return !loaded_; }
  void OnFrame() override;

 private:
  template <class T>
  T& AddPart(std::string partName, Vector2 offset, Vector2 size);
  void LetInputThrough();

  std::string sceneName_;
  std::shared_ptr<const SceneLoad> load_;
  Handle<Slider> bar_;
  float fadeSeconds_ = 0;
  bool loaded_ = false;
};

REGISTER_COMPONENT(LoadingCurtain);

template <class T>
T& LoadingCurtain::AddPart(std::string partName, Vector2 offset, Vector2 size) {
  SceneObject& part = SceneObject::Create(std::move(partName));
  part.SetParent(object());
  AnchoredRect& rect = part.AddComponent<AnchoredRect>();
  rect.offset = offset;
  rect.size = size;
  T& graphic = part.AddComponent<T>();
  // The parts leave the pointer to the background, so LetInputThrough has one image to switch.
  graphic.takesPointer = false;
  return graphic;
}

void LoadingCurtain::Raise(const LoadingScreen& look, const std::string& sceneName) {
  // The name and the look are copied, because the LoadingScreen may vanish with its scene while
  // the curtain is still at work.
  sceneName_ = sceneName;
  fadeSeconds_ = look.fadeSeconds;
  // Without this the curtain would go down with the old scene, before it could fade over the new
  // one.
  object().KeepAcrossLoads();
  object().AddComponent<Canvas>().order = kAboveEverything;
  // The image keeps takesPointer at its default of true, which holds presses back from the scene
  // behind during the load.
  object().AddComponent<Image>().color = look.backgroundColor;
  object().AddComponent<Menu>();  // takes the keys from the menu behind it

  if (look.picture) {
    Image& picture = AddPart<Image>("LoadingPicture", {0, 150}, {520, 200});
    picture.picture = look.picture;
    picture.keepAspect = true;
  }
  Text& title = AddPart<Text>("LoadingTitle", {0, 0}, {900, 60});
  title.text = look.title;
  title.fontSize = 34;
  title.bold = true;
  bar_ = AddPart<Slider>("LoadingBar", {0, -56}, {440, 8});
  bar_->color = look.barColor;
  bar_->trackColor = Color::White().WithAlpha(0.12F);
}

void LoadingCurtain::OnFrame() {
  // Asking only now ensures that the curtain is drawn once before the load holds up the frames.
  if (!load_) load_ = Scene::Load(sceneName_);
  // A finished load shows a full bar whatever its last progress was.
  bar_->SetValue(load_->done ? 1 : load_->progress);
  if (!load_->done) return;
  // The first frame that finds the load done frees the input and leaves the opacity alone; the
  // fade starts with the frame after it. From here on loading() is false, so a new LoadScene is
  // accepted.
  if (!std::exchange(loaded_, true)) return LetInputThrough();
  Canvas& canvas = *object().GetComponent<Canvas>();
  // With a fade of 0.3 s a step takes at most 0.05 / 0.3, a sixth, so the fade lasts about six
  // frames or more. A fade of zero takes off the whole opacity at once.
  canvas.opacity -= fadeSeconds_ > 0 ? std::min(Time::unscaledFrameTime(), kLongestFadeStep) / fadeSeconds_ : 1;
  if (canvas.opacity <= 0) object().Destroy();
}

void LoadingCurtain::LetInputThrough() {
  object().GetComponent<Image>()->takesPointer = false;
  // The navigation passes over a menu that is not live, so the keys go to the new scene's menu
  // during the fade.
  object().GetComponent<Menu>()->SetEnabled(false);
}

}  // namespace

REGISTER_COMPONENT(LoadingScreen);

void LoadingScreen::BindOperations(Operations<LoadingScreen>& operations) {
  operations.Add("LoadScene", &LoadingScreen::LoadScene);
}

bool LoadingScreen::Loading() {
  const Handle<LoadingCurtain> present = Scene::FindComponent<LoadingCurtain>();
  return present && present->loading();
}

void LoadingScreen::LoadScene(const std::string& sceneName) {
  if (const Handle<LoadingCurtain> present = Scene::FindComponent<LoadingCurtain>()) {
    // A second request during a load is dropped, not queued.
    if (present->loading()) return;
    // A curtain that is merely fading gives way to the new one.
    present->object().Destroy();
  }
  SceneObject::Create("LoadingCurtain").AddComponent<LoadingCurtain>().Raise(*this, sceneName);
}

}  // namespace engine
