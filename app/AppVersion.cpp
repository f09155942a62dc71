#include "AppVersion.h"

#include "OcuviVersion.h"

#include <QRegularExpression>

QString AppVersion::builtIn()
{
    return QStringLiteral(OCUVI_VERSION);
}

QString AppVersion::resolve(const QString &storedOverride)
{
    // Anchored at the very end: a trailing line break is no part of a version.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("(\\d+\\.){3}\\S+")));
    if (storedOverride.isEmpty() || !pattern.match(storedOverride).hasMatch())
        return builtIn();
    return storedOverride;
}
