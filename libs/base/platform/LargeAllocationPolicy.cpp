#include "LargeAllocationPolicy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

bool LargeAllocationPolicy::install()
{
#if defined(__GLIBC__)
    return mallopt(M_MMAP_THRESHOLD, int(kThreshold)) == 1;
#else
    return false;
#endif
}
