#pragma once

// The records of a save. A save text is the JSON form of a SaveMaster, whose `savedData` holds that of a SaveData,
// whose records hold those of the components. The order and names of the settings are the file format.

#include "toolkit/fwd.h"

namespace tarq {

/// One scene object.
struct GameData {
  SETTINGS_OF(GameData);
  SETTING(std::string, objName);
  SETTING(int, objID, 0);  // tells namesakes apart, but only in the run that saved it
  SETTING(Vector3, transformPosition);
  SETTING(Quaternion, transformRotation);
  SETTING(bool, objEnabled, false);  // active in the hierarchy
  // Each is empty when the object has no such component.
  SETTING(std::string, dataTarq_Controller);
  SETTING(std::string, dataTarq_StateManager);
  SETTING(std::string, dataTarq_WeaponPickUp);
  /// The rounds in the clip of each ability of the controller's working list, in its order. A record from before
  /// clips were saved holds none.
  SETTING(std::vector<int>, abilityClips);

  static GameData Of(const SceneObject& object);
  /// Differs from one run of the game to the next.
  static int IdOf(const SceneObject& object);

  /// Throws DataError unless the text of each component can be read. Changes nothing in the scene.
  void CheckComponentTexts() const;
};

struct SaveData {
  SETTINGS_OF(SaveData);
  SETTING(std::vector<GameData>, saveData);
};

/// The head of a save: the manager's settings at the time, and the records.
struct SaveMaster {
  SETTINGS_OF(SaveMaster);
  SETTING(std::string, saveName);
  SETTING(std::string, saveDate);
  SETTING(std::string, sceneName);
  SETTING(std::string, savedData);  // sealed with the key, like the save text as a whole
  SETTING(TextList, includeObjTags);
  SETTING(TextList, persistantEntityNames);
  SETTING(bool, loadTransform, true);
  SETTING(bool, loadEnableState, true);
  SETTING(bool, loadScene, true);
};

/// False for a name that could lead out of the folder in which it is looked up.
bool IsPlainFileName(std::string_view name);

}  // namespace tarq
