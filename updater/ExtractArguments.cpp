#include "ExtractArguments.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QReadWriteLock>

#include <atomic>

namespace {

QString member(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toString();
}

// One piece of a file name: letters, digits, '.', '-' and '_' stay, anything
// else (separators, blanks, control characters) becomes '_'.
QString fileNamePiece(const QString &text)
{
    QString piece = text;
    for (QChar &c : piece) {
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                           || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.')
                           || c == QLatin1Char('-') || c == QLatin1Char('_');
        if (!plain)
            c = QLatin1Char('_');
    }
    return piece.left(64);
}

} // namespace

ExtractArguments *ExtractArguments::instance()
{
    static std::atomic<ExtractArguments *> made{nullptr};
    static QReadWriteLock lock;
    if (ExtractArguments *existing = made.load(std::memory_order_acquire))
        return existing;
    QWriteLocker locker(&lock);
    if (!made.load(std::memory_order_relaxed))
        made.store(new ExtractArguments, std::memory_order_release);
    return made.load(std::memory_order_relaxed);
}

bool ExtractArguments::fromJson(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject object = document.object();
    option = member(object, "option");
    mainAppVersion = member(object, "mainAppVersion");
    mainAppName = member(object, "mainAppName");
    updateJsonUrl = member(object, "updateJsonUrl");
    installPath = member(object, "installPath");
    userName = member(object, "userName");
    if (object.contains(QLatin1String("autoLoginUrl")))
        autoLoginUrl = member(object, "autoLoginUrl");
    virtualCamAgreed = object.value(QLatin1String("virtualCamAgreed")).toBool();
    return true;
}

QString ExtractArguments::toJson() const
{
    if (option.isEmpty())
        return QString();
    const QJsonObject object{{QStringLiteral("option"), option},
                             {QStringLiteral("mainAppVersion"), mainAppVersion},
                             {QStringLiteral("updateJsonUrl"), updateJsonUrl},
                             {QStringLiteral("installPath"), installPath},
                             {QStringLiteral("mainAppName"), mainAppName},
                             {QStringLiteral("userName"), userName},
                             {QStringLiteral("autoLoginUrl"), autoLoginUrl},
                             {QStringLiteral("virtualCamAgreed"), virtualCamAgreed}};
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString ExtractArguments::logFilePathIn(const QString &folder, const QDateTime &time) const
{
    const QStringList pieces{QStringLiteral("updater"),
                             fileNamePiece(mainAppName),
                             fileNamePiece(mainAppVersion),
                             fileNamePiece(userName),
                             fileNamePiece(option),
                             fileNamePiece(platform),
                             time.toString(QStringLiteral("yyyy.MM.dd-hh.mm.ss.zzz"))};
    return folder + QLatin1Char('/') + pieces.join(QLatin1Char('_')) + QStringLiteral(".log");
}
