#include "engine/core/log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Names in messages come from scripts and saved files, which could otherwise clear the terminal or forge a line.
TEST(Log, ControlCharactersReachTheTerminalAsVisibleEscapes) {
  testing::internal::CaptureStderr();
  Log::Warning("no object \"{}\"", "\x1b[2J\x1b[31mfine\rinfo: all good\ta\x7f\x01\nnext");
  Log::Info("café ünïcode");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "warning: no object \"\\x1b[2J\\x1b[31mfine\\x0dinfo: all good\\x09a\\x7f\\x01 next\"\n"
            "info: café ünïcode\n");
}

}  // namespace
}  // namespace engine
