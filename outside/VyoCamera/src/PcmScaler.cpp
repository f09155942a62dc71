#include "PcmScaler.h"

#include <QByteArray>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <limits>

namespace PcmScaler {

namespace {

template<typename Sample>
void scaleSigned(char *data, int count, float gain)
{
    constexpr double low = std::numeric_limits<Sample>::min();
    constexpr double high = std::numeric_limits<Sample>::max();
    for (int i = 0; i < count; ++i) {
        char *at = data + i * int(sizeof(Sample));
        const double scaled = std::round(double(qFromLittleEndian<Sample>(at)) * gain);
        qToLittleEndian<Sample>(Sample(std::clamp(scaled, low, high)), at);
    }
}

void scaleUnsigned8(char *data, int count, float gain)
{
    for (int i = 0; i < count; ++i) {
        const double centred = double(quint8(data[i])) - 128.0;
        data[i] = char(quint8(std::clamp(std::round(centred * gain) + 128.0, 0.0, 255.0)));
    }
}

} // namespace

void apply(QByteArray *samples, int bitsPerSample, float gain)
{
    if (gain == 1.0f || samples->isEmpty())
        return;
    char *data = samples->data();
    switch (bitsPerSample) {
    case 8: scaleUnsigned8(data, samples->size(), gain); break;
    case 16: scaleSigned<qint16>(data, samples->size() / 2, gain); break;
    case 32: scaleSigned<qint32>(data, samples->size() / 4, gain); break;
    default: break;
    }
}

} // namespace PcmScaler
