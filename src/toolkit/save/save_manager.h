#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "toolkit/fwd.h"
#include "toolkit/save/save_records.h"

namespace tarq {

/// Writes the state of the scene's toolkit objects into a save, and restores it. One instance lives across scene loads.
/// An operation that answers false or nothing has logged why; a refused load has changed nothing.
class Tarq_SaveManager : public Script {
 public:
  using GameData = tarq::GameData;
  using SaveData = tarq::SaveData;
  using SaveMaster = tarq::SaveMaster;
  using Bytes = std::string;

  SETTINGS_OF(Tarq_SaveManager);
  SETTING(std::string, saveFileName, "Save1");  // the file is "Saves/<name>-TarqSave.json"
  SETTING(bool, usePersistantDataPath, true);   // "Saves" lies in the data folder, otherwise in saveFilePath
  SETTING(std::string, saveFilePath, "C:\\");
  SETTING(TextList, includeObjTags);  // active objects with these tags are saved too
  /// The records of these objects outlast saves in which the object is missing, and can be loaded on their own.
  SETTING(TextList, persistantEntityNames);
  /// 16, 24 or 32 characters; empty for plain JSON. It ships with the game, so it only deters casual editing.
  SETTING(std::string, key32Char, "t7#Qm2!vRx9@Lk4^Wd8&Zp3*Hs6%Bn5+");
  SETTING(bool, loadTransform, true);
  SETTING(bool, loadEnableState, true);
  SETTING(bool, loadScene, true);
  SETTING(std::optional<SaveMaster>, currentSaveMaster);  // the last save made or loaded; the next builds on it

  /// The live instance, on which the static operations work.
  static Handle<Tarq_SaveManager> Manager();

  static void BindOperations(engine::Operations<Tarq_SaveManager>& operations);
  void OnCreate() override;

  // Save files
  bool SaveGameLocally();
  bool NewSaveGameLocally(const std::string& newSaveName);
  /// True once the save is accepted; its scene may still be loading then.
  bool LoadGameLocally(bool loadPersistantObjectsOnly);
  bool NewLoadGameLocally(const std::string& saveFileNameToLoad, bool loadPersistantObjectsOnly);
  bool DeleteLocalSaveFile(const std::string& nameToDelete);

  // Saves as texts, for storing elsewhere
  std::optional<std::string> CreateSaveGame();
  std::optional<std::string> CreateNewSaveGame(const std::string& newSaveName);
  bool LoadGame(const std::string& saveFile, bool loadPersistantObjectsOnly);

  void AddPersistantObject(const std::string& entityName);
  void RemovePersistantObject(const std::string& entityName);

  // Building a save. A record text is a sealed SaveData.
  static std::optional<std::string> CreateSaveMaster(const std::string& cryptoKey);
  /// A record text of the objects, with those records of `data` that are named as persistent and not replaced.
  static std::optional<std::string> UpdateSaveData(const std::string& data, const ObjectList& newObjectsToSave,
                                                   const std::string& cryptoKey, const TextList& dontDeleteObjectsName);
  static std::optional<std::string> CreateSaveData(const ObjectList& objectsToSave, const std::string& cryptoKey);

  // Restoring a save
  /// Checks the whole save at once, and answers the routine that loads its scene and restores its objects.
  static std::optional<Routine> LoadSaveMaster(const std::string& saveData, bool loadPersistantObjectsOnly,
                                               const std::string& cryptoKey);
  static bool LoadSaveData(const std::string& data, bool loadTransform, bool loadEnableState,
                           const std::string& cryptoKey, const std::optional<TextList>& onlyLoadObjectName = {});

  // Encryption: AES in CBC mode with PKCS7 padding
  static std::optional<Bytes> Encrypt(std::string_view text, std::string_view keyText);
  /// Empty after a failure.
  static std::string Decrypt(std::string_view cipherBytes, std::string_view keyText);
  /// These two throw std::invalid_argument.
  static Bytes EncryptStringToBytes(std::string_view plainText, std::string_view key, std::string_view iv);
  static std::string DecryptStringFromBytes(std::string_view cipherText, std::string_view key, std::string_view iv);

 private:
  /// Like Manager(), and logs an error when there is none.
  static Handle<Tarq_SaveManager> RequireManager();
  /// Logs an error for a name that cannot be that of a save.
  static bool AcceptsName(const std::string& saveName);

  std::string SaveFolder() const;
  std::string SaveFile(const std::string& saveName) const;
  void SharePersistentNames();

  /// While NewLoadGameLocally starts a load, the slot that was chosen before it chose that of the save.
  std::optional<std::string> slotBeforeLoad;
};

}  // namespace tarq
