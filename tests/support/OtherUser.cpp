#include "OtherUser.h"

#include <cerrno>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

bool OtherUser::available()
{
    return geteuid() == 0;
}

OtherUser::Outcome OtherUser::run(const std::function<bool()> &step)
{
    if (!available())
        return Outcome::Unavailable;
    const pid_t child = fork();
    if (child < 0)
        return Outcome::Unavailable;
    if (child == 0) {
        const bool switched = setgroups(0, nullptr) == 0 && setresgid(Uid, Uid, Uid) == 0
                              && setresuid(Uid, Uid, Uid) == 0;
        _exit(!switched ? 2 : step() ? 0 : 1);
    }
    int status = 0;
    pid_t waited = -1;
    do {
        waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited < 0 || !WIFEXITED(status) || WEXITSTATUS(status) == 2)
        return Outcome::Unavailable;
    return WEXITSTATUS(status) == 0 ? Outcome::Done : Outcome::Failed;
}
