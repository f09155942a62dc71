#pragma once

extern "C" {
#include <libavutil/rational.h>
}

// The engine hands audio on in one format, 48 kHz stereo, and stamps
// packets in microseconds between its stages.
constexpr int kSampleRate = 48000;
constexpr int kChannels = 2;
constexpr AVRational kMicroseconds = {1, 1000000};
