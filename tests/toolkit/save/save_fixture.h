#pragma once

#include "support/toolkit/toolkit_test.h"
#include "toolkit/save/save_manager.h"

namespace tarq {

/// Two scenes, each with a save manager: the empty "Menu", and the "Arena", in which it starts.
///
/// There the "Hero" faces a "Raider" 10 m ahead. F fires the hero's "Shot" (20 damage, 30 mana, one round of the
/// equipped weapon), N takes the next weapon and G enables the group of "Rage", an ability on R. The raider bites for 5
/// once its computer control is on. Two "Dummy" targets, a "Loot" pick-up and a "Crate" tagged "Prop" stand by. "Cry"
/// is a sound of half a second.
class SaveTest : public ToolkitTest {
 protected:
  SaveTest();

  /// A new run of the game.
  void StartIn(std::string_view scene);

  static Tarq_SaveManager& manager() { return *Tarq_SaveManager::Manager(); }
  std::string FileOf(std::string_view saveName) const;
  /// The scene, the manager and the records of all objects, as one text.
  static std::string Snapshot();
  bool WasLogged(std::string_view start) const;
};

}  // namespace tarq
