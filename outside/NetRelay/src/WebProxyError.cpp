/*
 * Turns the two numbers a web request ends with, Qt's network error and the service's return code,
 * into text. One path gives translated sentences for a user whose account change was refused; the
 * other builds untranslated diagnostic text through networkText() and returnCodeText(). Both look
 * codes up in constant tables and fall back to the bare number, so an unlisted code still yields a
 * readable message. No state is kept between calls.
 */
#include "WebProxyError.h"

#include <QCoreApplication>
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

// Text here is read as Latin-1 and goes out untranslated. The entry -1 is no code from the service
// but the mark for an answer that could not be read.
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

// What the service's refusals of a changed account detail tell the user.
const ReturnCodeRow kAccountDetailRefusals[] = {
    {1006, QT_TRANSLATE_NOOP("WebProxyError", "Your sign-in has expired. Sign in again, then try once more.")},
    {1013, QT_TRANSLATE_NOOP("WebProxyError", "The picture is larger than 1 MB.")},
    {1061, QT_TRANSLATE_NOOP("WebProxyError", "A nickname has 1 to 32 characters and no control characters.")},
    {1062, QT_TRANSLATE_NOOP("WebProxyError", "This is not an e-mail address.")},
    {1063, QT_TRANSLATE_NOOP("WebProxyError", "This e-mail address belongs to another account.")},
    {1064, QT_TRANSLATE_NOOP("WebProxyError", "A phone number has 5 to 15 digits and may start with +.")},
    {1065, QT_TRANSLATE_NOOP("WebProxyError", "This phone number belongs to another account.")},
    {1066, QT_TRANSLATE_NOOP("WebProxyError", "The picture must be a PNG of at most 1024 x 1024 pixels.")},
    {1500, QT_TRANSLATE_NOOP("WebProxyError", "The web service could not store the change. Try again later.")},
};

QString networkText(int networkError)
{
    const QMetaEnum errors = QMetaEnum::fromType<QNetworkReply::NetworkError>();
    // valueToKey() returns null for a number without an enumerator, so the name must be tested
    // before it is used.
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

QString WebProxyError::accountDetailRefusal(int networkError, int returnCode, const QString &errorText)
{
    // A refusal can set both numbers: a 401 carrying code 1006 is a network error to Qt. The
    // positive code means the service did answer, so it must reach the table below; only zero or
    // -1 counts as unreachable.
    if (networkError != 0 && returnCode <= 0)
        return QCoreApplication::translate("WebProxyError", "The web service cannot be reached. Try again later.");
    for (const ReturnCodeRow &row : kAccountDetailRefusals) {
        // The table's macro only marks the strings for extraction; the lookup in the current
        // language happens here, at each call.
        if (row.code == returnCode)
            return QCoreApplication::translate("WebProxyError", "%1 (code %2)")
                .arg(QCoreApplication::translate("WebProxyError", row.text))
                .arg(returnCode);
    }
    const QString said = errorText.isEmpty() ? QCoreApplication::translate("WebProxyError", "The change was refused.")
                                             : errorText;
    return QCoreApplication::translate("WebProxyError", "%1 (code %2)").arg(said).arg(returnCode);
}

QString WebProxyError::convertReturnCodeErrorString(int networkError, int returnCode)
{
    QStringList parts;
    if (networkError != 0)
        parts << networkText(networkError);
    // Both parts can appear: 204 with 1006 gives "network error 204 (AuthenticationRequiredError);
    // code 1006: the access token was refused; sign in again".
    if (returnCode != 0)
        parts << returnCodeText(returnCode);
    return parts.isEmpty() ? QStringLiteral("no error") : parts.join(QStringLiteral("; "));
}

QString WebProxyError::convertGeneralError(int code, int status)
{
    // One number carries either kind: -4 becomes network error 4 (TimeoutError), while 1012 stays
    // a return code. -1 is kept for the unreadable answer, so network error 1 has no form here.
    if (code < 0 && code != -1)
        return QStringLiteral("%1, status %2").arg(convertReturnCodeErrorString(-code, 0)).arg(status);
    return QStringLiteral("%1, status %2").arg(convertReturnCodeErrorString(0, code)).arg(status);
}
