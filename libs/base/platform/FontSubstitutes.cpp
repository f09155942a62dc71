/*
 * Registers substitute families with QFont, which Qt turns to when the family asked for is not
 * installed.
 */
#include "FontSubstitutes.h"

#include <QFont>

void FontSubstitutes::install()
{
    const QString noto = QStringLiteral("Noto Sans CJK SC");
    QFont::insertSubstitution(QStringLiteral("Microsoft YaHei"), noto);
    QFont::insertSubstitution(QStringLiteral("Microsoft Yahei"), noto);
    QFont::insertSubstitution(QStringLiteral("Segoe UI Symbol"), QStringLiteral("DejaVu Sans"));
}
