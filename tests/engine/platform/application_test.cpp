#include "engine/platform/application.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include "engine/core/files.h"
#include "support/environment_variable.h"
#include "support/world_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using LinkTest = WorldTest;

TEST(DataFolderTest, LiesUnderTheUsersDataHomeUnlessOneIsChosen) {
  const World world;
  const EnvironmentVariable home("HOME", "/home/ada");
  const EnvironmentVariable noDataHome("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(Application::dataFolder(), "/home/ada/.local/share/tarq");
  // Set while HOME is still in place, to show that the data home wins.
  const EnvironmentVariable dataHome("XDG_DATA_HOME", "/data");
  EXPECT_EQ(Application::dataFolder(), "/data/tarq");
}

TEST_F(LinkTest, WithoutAnOpenerALinkIsOnlyLogged) {
  Application::OpenLink("https://example.com/rate");
  EXPECT_THAT(infoLines(), ElementsAre(HasSubstr("https://example.com/rate")));
  // With no child process to wait for, wait answers -1.
  EXPECT_EQ(wait(nullptr), -1) << "no process was started";
}

TEST_F(LinkTest, TheOpenerGetsAWebLinkUntouchedAndNothingElse) {
  // The script ends each argument with a bar and appends to its file, so a split link or a refused
  // one let through would show.
  const std::string opener = folder().Write("opener", "#!/bin/sh\nprintf '%s|' \"$@\" >> \"$0.seen\"\n");
  chmod(opener.c_str(), S_IRWXU);
  Application::UseLinkOpener(opener);

  for (const char* refused : {"", "--help", "file:///bin/sh", "/bin/sh"}) {
    Application::OpenLink(refused);
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("not a web or mail link")));
  }
  Application::OpenLink("https://example.com/?a=$(id) b;c'");
  // The opener runs as a child; the file is complete once it has exited.
  wait(nullptr);
  EXPECT_EQ(ReadFile(opener + ".seen"), "https://example.com/?a=$(id) b;c'|");
}

TEST_F(LinkTest, AMissingOpenerIsReported) {
  Application::UseLinkOpener(folder().path() + "/missing");
  Application::OpenLink("https://example.com");
  EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("cannot open the link")));
}

}  // namespace
}  // namespace engine
