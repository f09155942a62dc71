#pragma once

class QByteArray;

// Software gain for interleaved little-endian PCM: unsigned 8-bit, signed
// 16-bit or signed 32-bit samples, clipped at full scale.
namespace PcmScaler {

void apply(QByteArray *samples, int bitsPerSample, float gain);

} // namespace PcmScaler
