/*
 * Checks that WriteFileSafely keeps the old contents and leaves no extra file when a write fails,
 * and that ReadFile's errors name the path.
 */
#include "engine/core/files.h"

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "engine/core/guard.h"
#include "support/world_test.h"

namespace engine {
namespace {

TEST(Files, AWriteThatFailsHalfwayLeavesTheOldFile) {
  const TemporaryFolder folder;
  const std::string file = folder.Write("save", "old");
  {
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit tiny = {16, before.rlim_max};
    // Growing a file past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process; ignored,
    // it lets the write fail with an error.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    // Both settings hold for the whole process, so they must be undone before the second write.
    const ScopeExit restore([&] {
      setrlimit(RLIMIT_FSIZE, &before);
      std::signal(SIGXFSZ, handler);
    });
    EXPECT_THROW(WriteFileSafely(file, std::string(100, 'x')), FileError);
  }
  EXPECT_EQ(ReadFile(file), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);

  WriteFileSafely(file, "new");
  EXPECT_EQ(ReadFile(file), "new");
}

TEST(Files, AFailureNamesTheFile) {
  const TemporaryFolder folder;
  EXPECT_THAT([&] { ReadFile(folder.path() + "/missing"); },
              testing::ThrowsMessage<FileError>(testing::HasSubstr("/missing")));
  EXPECT_THROW(ReadFile(folder.path()), FileError);
}

}  // namespace
}  // namespace engine
