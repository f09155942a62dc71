#pragma once

#include <QVariantHash>

// FFmpeg format options of the storyboard's short network opens (media
// duration probes, voice samples): a 1 s socket time-out, one connection for
// several requests and a small read-ahead.
QVariantHash durationProbePlayerOptions();
