/*
 * Routes the controller's messages to where they can be read. Diagnostic lines go to the console,
 * to a stored list, or to both, while LogInformationAbout tells callers whether one kind of event
 * is wanted at all. Ability lines go to an on-screen text instead, through a routine that may wait
 * and then hide that text if nothing newer has been written.
 */
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "toolkit/controller/controller.h"
#include "toolkit/entity/readouts.h"

namespace tarq {

// The two switches work independently, and only the stored copy gets the local time in front. The
// stored list is not trimmed here, so it grows until ClearDiagnosticLog empties it.
void Tarq_Controller::AddToDiagnosticLog(const std::string& textLog) {
  if (logDiagnosticToConsole) Log::Info(textLog);
  if (enableDiagnosticLogging) diagnosticLog.push_back(engine::DateTime::LocalNow().ToText() + ": " + textLog);
}

void Tarq_Controller::ClearDiagnosticLog() { diagnosticLog.clear(); }

bool Tarq_Controller::LogInformationAbout(LoggingType loggingType) const {
  switch (loggingType) {
    case LoggingType::ReadyToCastAgain: return logReadyToCastAgain;
    case LoggingType::Range: return logRange;
    case LoggingType::FacingTarget: return logFacingTarget;
    case LoggingType::FpsSelection: return logFpsSelection;
    case LoggingType::TargetSelection: return logTargetSelection;
    case LoggingType::SoftTargetSelection: return logSoftTargetSelection;
    case LoggingType::WorldSelection: return logWorldSelection;
    case LoggingType::AbilityActivationError: return logAbilityActivationError;
    case LoggingType::NoMana: return logNoMana;
    case LoggingType::Preparing: return logPreparing;
    case LoggingType::AbilityInterruption: return logAbilityInterruption;
    case LoggingType::Initiating: return logInitiating;
    case LoggingType::AbilityActivation: return logAbilityActivation;
    case LoggingType::ScrollAbilityEquip: return logScrollAbilityEquip;
    case LoggingType::AmmoInformation: return logAmmoInformation;
    case LoggingType::BlockingInformation: return logBlockingInformation;
    case LoggingType::WeaponInformation: return logWeaponInformation;
    case LoggingType::ParryInformation: return logParryInformation;
  }
  // Reached only by a value that matches none of the cases, which is then not logged.
  return false;
}

Routine Tarq_Controller::AddToAbilityLog(std::string text) {
  // A local copy that is extended and written back. It outlives the wait below, where it serves to
  // recognise the text this call left behind.
  std::optional<std::string> shown = abilityLogGUIText.text();
  if (!shown) co_return;

  AppendLogLine(*shown, text, abilityLogMaxLines);
  abilityLogGUIText.SetText(*shown);
  abilityLogGUIText.Graphic()->SetEnabled(true);
  if (!abilityLogUseDuration) co_return;

  // A full log of equal lines reads the same after another is added, so the text alone cannot tell the newest.
  const int line = ++abilityLogLinesAdded;
  co_await WaitSeconds(abilityLogDuration);
  if (line == abilityLogLinesAdded && abilityLogGUIText.text() == shown) abilityLogGUIText.Graphic()->SetEnabled(false);
}

}  // namespace tarq
