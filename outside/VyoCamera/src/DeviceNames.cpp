#include "DeviceNames.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace DeviceNames {

bool isSynthetic(const QByteArray &name)
{
    return name.startsWith("synthetic:");
}

bool isStream(const QByteArray &name)
{
    const QByteArray lower = name.left(6).toLower();
    return lower.startsWith("rtsp:") || lower.startsWith("rtsps:");
}

QString forLog(const QByteArray &name)
{
    QString text = QString::fromUtf8(name);
    const QUrl url(text, QUrl::StrictMode);
    if (url.isValid() && !url.host().isEmpty())
        return url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    const int query = text.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (query >= 0)
        text.truncate(query);
    if (!text.contains(QLatin1Char('@')))
        return text;
    // Malformed addresses are cut by hand: the authority follows the scheme
    // (and "//") and ends at the path, query or fragment; the user and password end
    // at the last "@".
    const int schemeEnd = text.indexOf(QLatin1Char(':'));
    int authorityStart = schemeEnd + 1;
    if (text.midRef(authorityStart, 2) == QLatin1String("//"))
        authorityStart += 2;
    int authorityEnd = authorityStart;
    while (authorityEnd < text.size() && !QStringLiteral("/?#").contains(text.at(authorityEnd)))
        ++authorityEnd;
    const int at = text.lastIndexOf(QLatin1Char('@'), authorityEnd - 1);
    if (at < authorityStart)
        return text;
    return text.left(authorityStart) + text.mid(at + 1);
}

QString v4l2Node(const QByteArray &name)
{
    const QString node = QString::fromUtf8(name);
    if (QFileInfo::exists(node) || !node.contains(QLatin1Char('_')))
        return node;
    QString withColons = node;
    withColons.replace(QLatin1Char('_'), QLatin1Char(':'));
    return QFileInfo::exists(withColons) ? withColons : node;
}

QString deviceId(const QString &node)
{
    QString id = node;
    return id.replace(QLatin1Char(':'), QLatin1Char('_'));
}

} // namespace DeviceNames
