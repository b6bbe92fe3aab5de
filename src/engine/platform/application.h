#pragma once

#include <string>
#include <string_view>

namespace engine {

/// What the game asks of the operating system.
struct Application {
  /// The folder for settings and saves; by default "tarq" under XDG_DATA_HOME. Whoever writes there creates it.
  static std::string dataFolder();
  /// The user's login name; empty when the system has none.
  static std::string userName();
  /// Ends the program after this frame.
  static void Quit();

  /// Shows a web or mail link in the user's own program for it; any other kind is refused with a warning.
  /// Until `UseLinkOpener` is called, which a headless run never does, links are only logged.
  static void OpenLink(std::string_view link);
  /// The program that is handed each link as its only argument; no shell ever sees it.
  static void UseLinkOpener(std::string program = "xdg-open");
};

}  // namespace engine
