// Running a call that might hang on a thread of its own, with a time limit.
#include "tests/system/returns_within.h"

#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

#include "system/sdl_library.h"

namespace zentrova::testing {

bool ReturnsWithin(std::chrono::duration<double> limit, const std::function<void()>& action,
                   const std::function<void()>& unblock) {
    // The future becomes ready when the action ends, so the wait below can time out, which a plain
    // join cannot.
    std::packaged_task<void()> task(action);
    auto done = task.get_future();
    std::thread runner(std::move(task));
    if (done.wait_for(limit) == std::future_status::ready) {
        runner.join();
        return true;
    }
    if (unblock) unblock();
    if (done.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        std::fprintf(stderr, "the call is still running %.1f s past its limit: giving up\n", limit.count() + 5);
        std::fflush(stderr);
        // The thread can be neither joined nor destroyed while it runs, and _Exit skips the static
        // destructors it might still be relying on.
        std::_Exit(EXIT_FAILURE);
    }
    // A call that ends only after the limit still counts as false, even if unblocking it worked.
    runner.join();
    return false;
}

bool SoundReturnsWithin(std::chrono::duration<double> limit, const std::function<void()>& action,
                        const std::function<void()>& unblock) {
    // Capturing by reference holds because ReturnsWithin joins the thread or ends the process
    // before it returns.
    return ReturnsWithin(
        limit,
        [&] {
            action();
            // Runs inside the timed action, on the thread whose SDL storage it frees, so its time
            // counts towards the limit.
            if (const SdlFunctions* sdl = Sdl()) sdl->TLSCleanup();
        },
        unblock);
}

}  // namespace zentrova::testing
