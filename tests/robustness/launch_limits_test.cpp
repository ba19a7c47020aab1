// The game started where the process is hemmed in: its standard error on a pipe
// whose reader has gone, and an address space too small for its threads.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/robustness/child_process.h"
#include "tests/support/temp_folder.h"

namespace zentrova::testing {
namespace {

using namespace std::chrono_literals;

TEST(GameLaunch, GoesOnWhenItsStandardErrorHasNoReader) {
    std::array<int, 2> pipeEnds{};
    ASSERT_EQ(pipe(pipeEnds.data()), 0);
    close(pipeEnds[0]);
    // Qt writes a warning where the runtime folder is not set, as it starts.
    const char* const runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string runtimeFolder = runtime ? runtime : "";
    ASSERT_EQ(unsetenv("XDG_RUNTIME_DIR"), 0);
    // The start-up window waits for START: the game is still there when its time is up.
    const ProgramRun run = RunProgram(ZENTROVA_GAME, {}, {.limit = 5s, .standardError = pipeEnds[1]});
    close(pipeEnds[1]);
    if (runtime) setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);
    EXPECT_FALSE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGPIPE) << "the game ended by SIGPIPE";
    EXPECT_FALSE(run.finished) << "the game ended with status " << run.status;
}

TEST(GameLaunch, SaysSoAndEndsWhereItsAddressSpaceIsTooSmall) {
    TempFolder folder;
    const auto errors = folder.write("errors.txt", "");
    const int errorFile = ::open(errors.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(errorFile, 0);
    const ProgramRun run =
        RunProgram(ZENTROVA_GAME, {}, {.limit = 60s, .standardError = errorFile, .addressSpace = 300u << 20});
    close(errorFile);
    ASSERT_TRUE(run.finished) << "the game did not end";
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 1) << "status " << run.status;
    std::ifstream in(errors);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(said,
              "Zentrova cannot start: it needs 1024 MB of address space, and it is limited to 300 MB (ulimit -v).\n");
}

}  // namespace
}  // namespace zentrova::testing
