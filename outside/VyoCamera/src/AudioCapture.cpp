#include "AudioCapture.h"

#include "PulseCapture.h"
#include "SyntheticCapture.h"

namespace {

// Half the 48 kHz sample rate.
constexpr double kHighestSineHz = 24000;

} // namespace

bool AudioCapture::isSynthetic(const QString &device)
{
    return device.startsWith(QLatin1String("synthetic:"));
}

std::unique_ptr<AudioCapture> AudioCapture::open(const QByteArray &device, Sinks sinks, QString *error)
{
    if (isSynthetic(QString::fromUtf8(device))) {
        bool number = false;
        const double hertz = device.mid(int(qstrlen("synthetic:"))).toDouble(&number);
        if (!number || hertz <= 0 || hertz >= kHighestSineHz) {
            *error = QStringLiteral("a synthetic input needs a frequency in Hz");
            return nullptr;
        }
        return std::make_unique<SyntheticCapture>(hertz, std::move(sinks));
    }
    auto capture = std::make_unique<PulseCapture>(std::move(sinks));
    if (!capture->open(device, error))
        return nullptr;
    return capture;
}
