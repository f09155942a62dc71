#pragma once

#include <QRegularExpression>
#include <QRegularExpressionValidator>

// The volume rules both microphone panels follow: automatic gain holds the
// volume at 80, unmuting a device stored at 0 gives it 100, and the number
// box takes 0 to 100 without leading zeros.
namespace MicVolumeRules {

constexpr int kAutomaticGainVolume = 80;
constexpr int kSwitchedOnVolume = 100;

inline QValidator *volumeValidator(QObject *parent)
{
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("(0|[1-9]?\\d|100)$")), parent);
}

// The volume a device takes when it is switched on again.
inline int unmutedVolume(int stored)
{
    return stored == 0 ? kSwitchedOnVolume : stored;
}

} // namespace MicVolumeRules
