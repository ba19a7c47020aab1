// An upper bound on how long a call holds its caller, for calls that might never return.
#pragma once

#include <chrono>
#include <functional>

namespace zentrova::testing {

// Runs `action` on a thread of its own and tells whether it returned within `limit`.
// One that did not is given `unblock`, then a few seconds more; if it is still running
// then, nothing can stop it, and the test program ends with a failure.
bool ReturnsWithin(std::chrono::duration<double> limit, const std::function<void()>& action,
                   const std::function<void()>& unblock = {});

// The same for a call into the sound code: SDL keeps the text of its last error for each
// thread, which a thread that is not SDL's own lets go of before it ends.
bool SoundReturnsWithin(std::chrono::duration<double> limit, const std::function<void()>& action,
                        const std::function<void()>& unblock = {});

}  // namespace zentrova::testing
