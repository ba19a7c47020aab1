// The child process of a check: its result comes back through a pipe.
#include "tests/robustness/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <exception>

namespace zentrova::testing {
namespace {

// Runs work in a forked child and brings its output back through a pipe. RunInChild calls a
// function in a copy of this process, and exit code 3 tells the parent that the preparation
// failed; RunProgram starts another program and holds it to a time limit. In both, the parent
// closes its writing end first, or the end of the output would never show, and reads before it
// waits, since a child blocked on a full pipe could not exit.
constexpr int kCannotPrepare = 3;

// A write may take only part of the bytes, so it goes on from there. On an error it stops, and the
// parent gets a shorter text.
void WriteAll(int fd, const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written <= 0) return;
        done += static_cast<std::size_t>(written);
    }
}

}  // namespace

std::optional<std::string> RunInChild(const std::function<bool()>& prepare, const std::function<std::string()>& check) {
    std::array<int, 2> pipeEnds{};
    if (pipe(pipeEnds.data()) != 0) return std::nullopt;
    // The child has a copy of the memory, so `prepare` and `check` can use what they captured by
    // reference, but their changes stay in the child.
    const pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        close(pipeEnds[0]);
        if (!prepare()) _exit(kCannotPrepare);
        // An exception must not reach the test framework's copy in the child, which would go on with the tests.
        std::string result;
        try {
            result = check();
        } catch (const std::exception& error) {
            result = std::string("the check threw ") + error.what();
        } catch (...) {
            result = "the check threw";
        }
        WriteAll(pipeEnds[1], result);
        // No exit handlers and no destructors: they belong to the parent.
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string result;
    std::array<char, 4096> buffer{};
    for (ssize_t got; (got = read(pipeEnds[0], buffer.data(), buffer.size())) > 0;) {
        result.append(buffer.data(), static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child) return std::nullopt;
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotPrepare) return std::nullopt;
    // A signal or another exit code becomes text, so the caller's comparison fails and shows it.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the check ended abnormally, status " + std::to_string(status);
    return result;
}

ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const ProgramOptions& options) {
    ProgramRun run;
    std::array<int, 2> pipeEnds{};
    // The flag closes both ends when the program starts. The copy dup2 makes as standard output
    // does not carry it and stays open.
    if (pipe2(pipeEnds.data(), O_CLOEXEC) != 0) return run;
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        if (options.standardError >= 0) dup2(options.standardError, STDERR_FILENO);
        if (options.addressSpace > 0) {
            const rlimit limit{options.addressSpace, options.addressSpace};
            if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(127);
        }
        // Comes before execv, so a relative program path is looked up from the working folder.
        if (chdir(options.workingFolder.c_str()) != 0) _exit(127);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    if (child < 0) {
        close(pipeEnds[0]);
        return run;
    }
    const auto deadline = std::chrono::steady_clock::now() + options.limit;
    std::array<char, 4096> buffer{};
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd wait{pipeEnds[0], POLLIN, 0};
        // A timeout or an interrupted wait goes round again, and the deadline check above decides.
        if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) continue;
        const ssize_t got = read(pipeEnds[0], buffer.data(), buffer.size());
        if (got <= 0) break;
        run.output.append(buffer.data(), static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    // The output closes when the program ends; what is left of the time is for its exit.
    while (std::chrono::steady_clock::now() < deadline) {
        const pid_t ended = waitpid(child, &run.status, WNOHANG);
        if (ended == child) {
            run.finished = true;
            return run;
        }
        usleep(10'000);
    }
    // Out of time: `finished` stays false, and the second wait collects the killed child so that
    // no zombie remains.
    kill(child, SIGKILL);
    waitpid(child, &run.status, 0);
    return run;
}

}  // namespace zentrova::testing
