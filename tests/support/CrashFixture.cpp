#include "CrashFixture.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include <pthread.h>
#include <unistd.h>

void CrashFixture::startWitness(const char *name)
{
    std::atomic<bool> named{false};
    std::thread([&named, threadName = std::string(name)] {
        pthread_setname_np(pthread_self(), threadName.c_str());
        named = true;
        for (;;)
            pause();
    }).detach();
    while (!named)
        std::this_thread::yield();
}

void CrashFixture::corruptHeap()
{
    constexpr size_t kBlock = 4000;   // beyond the per-thread caches
    void *block = std::malloc(kBlock);
    // Volatile: the compiler may not drop a write it sees outside the block.
    auto *header = reinterpret_cast<volatile size_t *>(reinterpret_cast<uintptr_t>(block) - sizeof(size_t));
    *header = (size_t(1) << 28) | 1;
    std::free(block);
}
