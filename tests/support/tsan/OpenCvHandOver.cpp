// Tells ThreadSanitizer that OpenCV's parallel loop orders its work.
// cv::parallel_for_ hands the body to the threads of its backend (TBB on
// this system) through atomics of a library that is not instrumented, and
// waits for them the same way: the sanitizer sees neither edge, and reports
// every capture a body reads as a race with the caller that made it.
// Preloaded beside QtLockAnnotations into an instrumented test program, this
// library takes the place of OpenCV's function: the call happens before each
// stripe of the body runs, and each stripe before the call returns. What two
// stripes touch at once stays unordered, and is still reported.
//
// The sanitizer's functions are weak: a program without the sanitizer that
// inherits the preload runs OpenCV's function unchanged.

#include <opencv2/core/utility.hpp>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#define PARALLEL_FOR_SYMBOL "_ZN2cv13parallel_for_ERKNS_5RangeERKNS_16ParallelLoopBodyEd"

extern "C" {
void AnnotateHappensBefore(const char *file, int line, const volatile void *address) __attribute__((weak));
void AnnotateHappensAfter(const char *file, int line, const volatile void *address) __attribute__((weak));
}

namespace {

using ParallelFor = void (*)(const cv::Range &, const cv::ParallelLoopBody &, double);

ParallelFor openCvParallelFor()
{
    void *found = dlsym(RTLD_NEXT, PARALLEL_FOR_SYMBOL);
    if (!found) {
        std::fprintf(stderr, "OpenCvHandOver: OpenCV has no %s\n", PARALLEL_FOR_SYMBOL);
        std::abort();
    }
    return reinterpret_cast<ParallelFor>(found);
}

// The caller's body, run stripe by stripe on the backend's threads.
class HandedBody : public cv::ParallelLoopBody
{
public:
    explicit HandedBody(const cv::ParallelLoopBody &inner)
        : m_inner(inner)
    {
    }

    void operator()(const cv::Range &range) const override
    {
        AnnotateHappensAfter(__FILE__, __LINE__, &m_started);
        m_inner(range);
        AnnotateHappensBefore(__FILE__, __LINE__, &m_ended);
    }

    const char *started() const { return &m_started; }
    const char *ended() const { return &m_ended; }

private:
    const cv::ParallelLoopBody &m_inner;
    char m_started = 0;
    char m_ended = 0;
};

} // namespace

extern "C" __attribute__((visibility("default"))) void parallelFor(const cv::Range &range,
                                                                    const cv::ParallelLoopBody &body, double stripes)
    __asm__(PARALLEL_FOR_SYMBOL);

void parallelFor(const cv::Range &range, const cv::ParallelLoopBody &body, double stripes)
{
    static const ParallelFor openCv = openCvParallelFor();
    if (!AnnotateHappensBefore || !AnnotateHappensAfter) {
        openCv(range, body, stripes);
        return;
    }
    const HandedBody handed(body);
    AnnotateHappensBefore(__FILE__, __LINE__, handed.started());
    openCv(range, handed, stripes);
    AnnotateHappensAfter(__FILE__, __LINE__, handed.ended());
}
