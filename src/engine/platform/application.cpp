/*
 * Answers the game's questions to the system from environment variables and the account list, and
 * hands links to another program. The chosen data folder, the remembered user name and the link
 * opener belong to the current world and are looked up there at each call. A link must first pass
 * the check of its scheme; it is then logged, and reaches a child process only if an opener was
 * set.
 */
#include "engine/platform/application.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

struct LinkOpener {
  std::string program;
  std::vector<pid_t> running;

  void Open(std::string link) {
    // `waitpid` gives 0 while a child still runs. Its id, once it has ended, and -1 both drop the
    // entry. Without this, finished openers would stay behind as zombies.
    std::erase_if(running, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });

    // Its chatter must not get into our probes and our log.
    posix_spawn_file_actions_t silence;
    posix_spawn_file_actions_init(&silence);
    posix_spawn_file_actions_addopen(&silence, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&silence, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::array<char*, 3> arguments = {program.data(), link.data(), nullptr};
    pid_t child = 0;
    // The error number is the return value, not `errno`, and the program is searched for in PATH.
    const int error = posix_spawnp(&child, program.c_str(), &silence, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&silence);

    if (error != 0) return Log::Warning("cannot open the link {}: {}: {}", link, program, std::strerror(error));
    running.push_back(child);
  }
};

/// Anything else could start a local program or pass for an option of the opener.
bool IsWebOrMailLink(std::string_view link) {
  constexpr std::array<std::string_view, 3> kSchemes = {"http://", "https://", "mailto:"};
  return std::any_of(kSchemes.begin(), kSchemes.end(), [link](std::string_view scheme) {
    // `substr` stops at the end of a short link, so "http" is compared as it is and matches no
    // scheme.
    return EqualIgnoringCase(link.substr(0, scheme.size()), scheme);
  });
}

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string HomeFolder() {
  if (std::string home = Variable("HOME"); !home.empty()) return home;
  const passwd* account = getpwuid(getuid());
  return account != nullptr ? account->pw_dir : ".";
}

}  // namespace

std::string Application::dataFolder() {
  if (const std::string& chosen = World::Current().options().dataFolder; !chosen.empty()) return chosen;
  const std::string dataHome = Variable("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME counts as unset. With HOME as "/home/player" the result is then
  // "/home/player/.local/share/tarq"; a folder chosen in the options gets no such ending.
  return (dataHome.starts_with('/') ? dataHome : HomeFolder() + "/.local/share") + "/tarq";
}

std::string Application::userName() {
  // Asked once: reading the account list takes far longer than making the assets that record the name.
  struct User {
    User() {
      const passwd* account = getpwuid(getuid());
      name = account != nullptr ? account->pw_name : Variable("USER");
    }
    std::string name;
  };
  return World::Service<User>().name;
}

void Application::Quit() { World::Current().RequestQuit(); }

void Application::OpenLink(std::string_view link) {
  if (!IsWebOrMailLink(link)) return Log::Warning("\"{}\" is not a web or mail link and is not opened", link);
  Log::Info("opening the link {}", link);
  if (auto* opener = World::FindService<LinkOpener>()) opener->Open(std::string(link));
}

void Application::UseLinkOpener(std::string program) { World::Service<LinkOpener>().program = std::move(program); }

}  // namespace engine
