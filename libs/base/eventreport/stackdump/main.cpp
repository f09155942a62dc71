// The stack writer of a crashing process. The process starts it early, while
// everything still works, with one end of a socket pair as descriptor 3, and
// allows it to trace: at a crash the handler sends one byte, this program
// unwinds every thread of the process from outside, sends the stacks back and
// ends. The end of the socket (the process ended or closed it) ends it too.

#include "ThreadStacks.h"
#include "platform/DescriptorWrite.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kChannel = 3;

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2)
        return 2;
    const pid_t pid = pid_t(std::strtol(argv[1], nullptr, 10));
    if (pid <= 1)
        return 2;
    // Whatever else the studio left open (pipes, locks) is not held on by this.
    close_range(kChannel + 1, ~0U, 0);
    // The terminal's interrupt and hang-up are for the studio, which ends this
    // by closing the socket; symbol files are never fetched from the network.
    std::signal(SIGINT, SIG_IGN);
    std::signal(SIGHUP, SIG_IGN);
    unsetenv("DEBUGINFOD_URLS");

    char request = 0;
    ssize_t got;
    do {
        got = read(kChannel, &request, 1);
    } while (got < 0 && errno == EINTR);
    if (got <= 0)
        return 0;

    // Everything is read before anything is sent: while a thread is stopped
    // for reading, the handler waiting on it cannot empty the socket.
    std::string error;
    const std::string stacks = ThreadStacks::of(pid, &error);
    const std::string answer = stacks.empty() ? "stacks-failed " + error + "\n" : stacks;
    const bool sent = DescriptorWrite::all(kChannel, answer.data(), answer.size());
    shutdown(kChannel, SHUT_WR);
    return sent ? 0 : 1;
}
