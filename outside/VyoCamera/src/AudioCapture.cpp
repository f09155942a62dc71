/*
 * Chooses the input from the device string: one with the synthetic prefix is parsed into a sine's
 * frequency and block length, and any other goes unchanged to PulseCapture, which is returned only
 * once its own open succeeds.
 */
#include "AudioCapture.h"

#include "PulseCapture.h"
#include "SyntheticCapture.h"

namespace {

// Half the 48 kHz sample rate.
constexpr double kHighestSineHz = 24000;
constexpr int kLongestBlockMs = 2000;

} // namespace

bool AudioCapture::isSynthetic(const QString &device)
{
    return device.startsWith(QLatin1String("synthetic:"));
}

std::unique_ptr<AudioCapture> AudioCapture::open(const QByteArray &device, Sinks sinks, QString *error)
{
    if (isSynthetic(QString::fromUtf8(device))) {
        const QList<QByteArray> parts = device.mid(int(qstrlen("synthetic:"))).split('@');
        bool number = false;
        const double hertz = parts.first().toDouble(&number);
        bool block = parts.size() == 1;
        // "synthetic:440@20" gives 440 Hz and 20 ms. Without an "@" the block is 0; a second "@"
        // leaves `block` false, so the string is refused.
        const int blockMs = parts.size() == 2 ? parts.last().toInt(&block) : 0;
        if (!number || hertz <= 0 || hertz >= kHighestSineHz || !block || blockMs < 0 || blockMs > kLongestBlockMs) {
            *error = QStringLiteral("a synthetic input needs a frequency in Hz (and a block of up to 2 s)");
            return nullptr;
        }
        return std::make_unique<SyntheticCapture>(hertz, blockMs, std::move(sinks));
    }
    auto capture = std::make_unique<PulseCapture>(std::move(sinks));
    if (!capture->open(device, error))
        return nullptr;
    return capture;
}
