#include "WebSchemeAddress.h"

#include <QMap>
#include <QStringList>

namespace {

const QString kScheme = QStringLiteral("ocuvi://");
const QString kTokenKey = QStringLiteral("token=");

// Pairs joined by "&", each split at its first "=" (a part without one is
// key and value at once); a later key replaces an earlier one.
QMap<QString, QString> queryItems(const QString &address)
{
    const int mark = address.indexOf(QLatin1Char('?'));
    const QString query = mark < 0 ? address : address.mid(mark + 1);
    QMap<QString, QString> items;
    const QStringList parts = query.split(QLatin1Char('&'));
    for (const QString &part : parts) {
        const int equals = part.indexOf(QLatin1Char('='));
        if (equals < 0)
            items.insert(part, part);
        else
            items.insert(part.left(equals), part.mid(equals + 1));
    }
    return items;
}

} // namespace

WebSchemeAddress WebSchemeAddress::parse(const QString &address)
{
    WebSchemeAddress result;
    if (!address.startsWith(kScheme))
        return result;
    const QMap<QString, QString> items = queryItems(address);
    const QString t = items.value(QStringLiteral("t"));

    if (t == QLatin1String("live")) {
        result.m_request = LiveAuthorization;
        result.m_openId = items.value(QStringLiteral("openId"));
        result.m_bSuccess = items.value(QStringLiteral("isSuccess")).toInt(nullptr, 10) >= 1;
        return result;
    }
    if (!t.isEmpty() && t != QLatin1String("log"))
        return result;

    // The token is the rest of the whole text, not a query value.
    const int key = address.indexOf(kTokenKey);
    if (key < 0)
        return result;
    QString token = address.mid(key + kTokenKey.size());
    if (token.endsWith(QLatin1Char('/')))
        token.chop(1);
    if (token.isEmpty())
        return result;
    result.m_request = WebLaunchToken;
    result.m_token = token;
    return result;
}

WebSchemeAddress::Request WebSchemeAddress::request() const
{
    return m_request;
}

QString WebSchemeAddress::openId() const
{
    return m_openId;
}

bool WebSchemeAddress::isSuccess() const
{
    return m_bSuccess;
}

QString WebSchemeAddress::token() const
{
    return m_token;
}
