/*
 * Polls a screen region through its own X connection and counts a change when the mean green level
 * moves by more than eight from the last read. The thread runs from construction to destruction;
 * setCounting only decides whether changes count. If the display does not open, the thread ends
 * and reads() stays false.
 */
#include "ScreenWatcher.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>

#include <time.h>

namespace {

constexpr auto kPollPeriod = std::chrono::milliseconds(2);
// Two of the window's pictures differ by tens of levels; one picture read
// twice by nothing.
constexpr int kLevelsApart = 8;

// The mean of the region's green levels; -1 when it cannot be read.
int meanLevel(Display *display, const QRect &region)
{
    XImage *image = XGetImage(display, DefaultRootWindow(display), region.x(), region.y(), unsigned(region.width()),
                              unsigned(region.height()), AllPlanes, ZPixmap);
    if (!image)
        return -1;
    long sum = 0;
    for (int y = 0; y < region.height(); ++y) {
        for (int x = 0; x < region.width(); ++x)
            sum += long((XGetPixel(image, x, y) >> 8) & 0xff);
    }
    XDestroyImage(image);
    return int(sum / (long(region.width()) * region.height()));
}

} // namespace

ScreenWatcher::ScreenWatcher(const QRect &region)
    : m_region(region)
    , m_reader([this] { read(); })
{
}

ScreenWatcher::~ScreenWatcher()
{
    m_stop = true;
    m_reader.join();
}

void ScreenWatcher::setCounting(bool counting)
{
    if (counting)
        m_changes = 0;
    // Raised after the reset, which would otherwise wipe changes already counted.
    m_counting = counting;
}

void ScreenWatcher::read()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return;
    int last = -1;
    while (!m_stop) {
        std::this_thread::sleep_for(kPollPeriod);
        const int level = meanLevel(display, m_region);
        if (level < 0)
            continue;
        ++m_reads;
        // From 40, a read of 48 is no change and 49 is one. A failed read leaves last as it was,
        // so the next good one is compared across the gap.
        if (last >= 0 && m_counting && std::abs(level - last) > kLevelsApart)
            ++m_changes;
        last = level;
        timespec cpu{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        m_cpuNs = qint64(cpu.tv_sec) * 1000000000 + cpu.tv_nsec;
    }
    XCloseDisplay(display);
}
