/*
 * Runs a callback in a forked child that has given up root for another uid, and turns the child's
 * exit code into an outcome. The socket helper builds on this: the child creates a socket and
 * passes its descriptor back over a Unix socket pair. Memory the callback changes is the child's
 * copy, so results must travel by exit code, descriptor or file system.
 */
#include "OtherUser.h"

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <netinet/in.h>
#include <sys/socket.h>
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
        // The uid goes last: once root is given up, groups and gid can no longer be changed.
        const bool switched = setgroups(0, nullptr) == 0 && setresgid(Uid, Uid, Uid) == 0
                              && setresuid(Uid, Uid, Uid) == 0;
        // Code 2 is kept for a failed switch; the step's own result gives 0 or 1.
        _exit(!switched ? 2 : step() ? 0 : 1);
    }
    int status = 0;
    pid_t waited = -1;
    do {
        waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    // A child ended by a signal also counts as Unavailable.
    if (waited < 0 || !WIFEXITED(status) || WEXITSTATUS(status) == 2)
        return Outcome::Unavailable;
    return WEXITSTATUS(status) == 0 ? Outcome::Done : Outcome::Failed;
}

namespace {

// One byte carrying one descriptor.
struct DescriptorMessage
{
    char byte = 0;
    // Points into this same object, so a copy would still refer to the original's byte.
    iovec data{&byte, 1};
    char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr header{};

    DescriptorMessage()
    {
        header.msg_iov = &data;
        header.msg_iovlen = 1;
        header.msg_control = control;
        header.msg_controllen = sizeof control;
    }
};

} // namespace

int OtherUser::madeSocket()
{
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        return -1;
    // The child makes the socket under the other uid and passes it back.
    const Outcome made = run([&pair] {
        const int made = socket(AF_INET, SOCK_STREAM, 0);
        if (made < 0)
            return false;
        DescriptorMessage message;
        cmsghdr *header = CMSG_FIRSTHDR(&message.header);
        header->cmsg_level = SOL_SOCKET;
        header->cmsg_type = SCM_RIGHTS;
        header->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(header), &made, sizeof(int));
        // The one data byte matters: a stream socket does not carry a descriptor without real
        // data.
        return sendmsg(pair[1], &message.header, 0) == 1;
    });
    int received = -1;
    DescriptorMessage message;
    // run() has already waited for the child, so the message is queued and this does not block;
    // the queued message keeps the socket open after the child's exit.
    if (made == Outcome::Done && recvmsg(pair[0], &message.header, MSG_CMSG_CLOEXEC) == 1
        && CMSG_FIRSTHDR(&message.header))
        std::memcpy(&received, CMSG_DATA(CMSG_FIRSTHDR(&message.header)), sizeof(int));
    close(pair[0]);
    close(pair[1]);
    return received;
}
