#pragma once

#include <functional>

// Runs a step as another local user (uid and gid 65534) in a forked child, for
// inputs that must belong to someone else. Changing uid needs root; a test that
// cannot, skips the case and says so.
class OtherUser
{
public:
    enum class Outcome { Done, Failed, Unavailable };

    static constexpr unsigned Uid = 65534;

    // The child runs only the step (plain system calls) and ends without
    // running any destructor of the parent's objects.
    static Outcome run(const std::function<bool()> &step);
    static bool available();
    // A TCP socket (IPv4, not connected) that the other user made, handed to
    // this process: connections over it are theirs to the kernel. -1 when
    // the uid cannot be changed.
    static int madeSocket();
};
