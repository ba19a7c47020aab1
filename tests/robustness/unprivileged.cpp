// A check run as the user nobody, in a child process, when the tests run as root.
#include "tests/robustness/unprivileged.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include "tests/robustness/child_process.h"

namespace zentrova::testing {
namespace {

bool BecomeNobody() {
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr) return false;
    return setgroups(0, nullptr) == 0 && setgid(nobody->pw_gid) == 0 && setuid(nobody->pw_uid) == 0 && geteuid() != 0;
}

}  // namespace

std::optional<std::string> RunUnprivileged(const std::function<std::string()>& check) {
    if (geteuid() != 0) return check();
    return RunInChild(BecomeNobody, check);
}

}  // namespace zentrova::testing
