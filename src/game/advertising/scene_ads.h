#pragma once

#include "game/fwd.h"

namespace game {

class DrommelAds;

/// A scene's way to the advertising manager, on the object tagged "MyAds". Without a manager its requests do nothing.
class VelmorADVRTISEMNT final : public Script {
 public:
  SETTINGS_OF(VelmorADVRTISEMNT);

  Handle<DrommelAds> instance;

  static void BindOperations(Operations<VelmorADVRTISEMNT>& operations);
  /// The scene's own. When there is none, that is logged as missing from `asker`.
  static Handle<VelmorADVRTISEMNT> FindFor(const Component& asker);

  void Showinter1();
  void Showinter2();
  void LoadBannnnner();
  void ShooowBannner();
  void hideBanner();

  void OnCreate() override { FindManager(); }
  void OnEnable() override { FindManager(); }
  void OnStart() override { LoadBannnnner(); }

 private:
  void FindManager();
};

}  // namespace game
