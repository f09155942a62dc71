#include "WebProxyError.h"

#include <QMetaEnum>
#include <QNetworkReply>
#include <QStringList>

namespace {

// The service's codes the studio meets, and what they mean.
struct ReturnCodeRow
{
    int code;
    const char *text;
};

const ReturnCodeRow kReturnCodes[] = {
    {-1, "the answer could not be read"},
    {1000, "the request was malformed"},
    {1001, "wrong account or password"},
    {1002, "the refresh token is unknown, used or expired"},
    {1006, "the access token was refused; sign in again"},
    {1012, "the refresh token is no longer valid"},
    {1029, "the account is locked after repeated wrong passwords"},
    {1500, "the service could not store the change"},
};

QString networkText(int networkError)
{
    const QMetaEnum errors = QMetaEnum::fromType<QNetworkReply::NetworkError>();
    const char *name = errors.valueToKey(networkError);
    return name ? QStringLiteral("network error %1 (%2)").arg(networkError).arg(QLatin1String(name))
                : QStringLiteral("network error %1").arg(networkError);
}

QString returnCodeText(int returnCode)
{
    for (const ReturnCodeRow &row : kReturnCodes) {
        if (row.code == returnCode)
            return QStringLiteral("code %1: %2").arg(returnCode).arg(QLatin1String(row.text));
    }
    return QStringLiteral("code %1 from the service").arg(returnCode);
}

} // namespace

QString WebProxyError::convertReturnCodeErrorString(int networkError, int returnCode)
{
    QStringList parts;
    if (networkError != 0)
        parts << networkText(networkError);
    if (returnCode != 0)
        parts << returnCodeText(returnCode);
    return parts.isEmpty() ? QStringLiteral("no error") : parts.join(QStringLiteral("; "));
}
