/*
 * Replaces FFmpeg's log callback with one that formats each warning or error into one line of
 * text, redacts it and hands it to the Qt log. Redaction has two steps: addresses are found by
 * pattern and shortened, then any registered secret still in the text is replaced. The table of
 * secrets is guarded by one mutex, which the callback takes as well as the add and remove calls.
 */
#include "FfmpegLogFilter.h"

#include <QDebug>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QUrl>

extern "C" {
#include <libavutil/log.h>
}

#include <algorithm>
#include <cstdarg>

namespace {

constexpr int kLineLength = 1024;
const QLatin1String kBlot("***");

void logCallback(void *context, int level, const char *format, va_list arguments)
{
    // FFmpeg's information lines (encoder statistics) are not the product's.
    if (level > std::min(av_log_get_level(), AV_LOG_WARNING))
        return;
    char line[kLineLength];
    int printPrefix = 1;
    va_list copy;
    // Formatting uses up the argument list, so it works on a copy and the caller's list stays as
    // it came.
    va_copy(copy, arguments);
    av_log_format_line2(context, level, format, copy, line, sizeof line, &printPrefix);
    va_end(copy);
    const QString text = FfmpegLogFilter::instance().redact(QString::fromUtf8(line).trimmed());
    if (text.isEmpty())
        return;
    if (level <= AV_LOG_ERROR)
        qWarning().noquote() << "FFmpeg:" << text;
    else
        qInfo().noquote() << "FFmpeg:" << text;
}

} // namespace

FfmpegLogFilter &FfmpegLogFilter::instance()
{
    static FfmpegLogFilter filter;
    return filter;
}

void FfmpegLogFilter::install()
{
    QMutexLocker lock(&m_mutex);
    if (m_installed)
        return;
    m_installed = true;
    av_log_set_callback(logCallback);
}

void FfmpegLogFilter::addSecret(const QString &secret)
{
    if (secret.isEmpty())
        return;
    QMutexLocker lock(&m_mutex);
    ++m_secrets[secret];
}

void FfmpegLogFilter::removeSecret(const QString &secret)
{
    QMutexLocker lock(&m_mutex);
    const auto found = m_secrets.find(secret);
    if (found == m_secrets.end())
        return;
    // A key added twice counts 2 and stays blotted after the first removal; the entry goes when
    // the count reaches 0.
    if (--found.value() <= 0)
        m_secrets.erase(found);
}

QString FfmpegLogFilter::redact(const QString &line) const
{
    static const QRegularExpression address(QStringLiteral("[A-Za-z][A-Za-z0-9+.-]*://[^\\s'\"]+"));
    QString text;
    int last = 0;
    for (auto matches = address.globalMatch(line); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        text += line.midRef(last, match.capturedStart() - last);
        text += safeAddress(match.captured());
        last = match.capturedEnd();
    }
    text += line.midRef(last);
    QMutexLocker lock(&m_mutex);
    for (auto secret = m_secrets.cbegin(); secret != m_secrets.cend(); ++secret)
        text.replace(secret.key(), kBlot);
    return text;
}

QString FfmpegLogFilter::safeAddress(const QString &address)
{
    const QUrl url(address);
    // Without a host only the scheme and its colon are kept, followed by the blot.
    if (!url.isValid() || url.host().isEmpty())
        return address.left(address.indexOf(QLatin1Char(':')) + 1) + kBlot;
    QString safe = url.scheme() + QLatin1String("://") + url.host();
    if (url.port() >= 0)
        safe += QLatin1Char(':') + QString::number(url.port());
    // For the path "/live/abc" section 1 is "live", so "abc" is dropped; user info and query are
    // not copied either.
    const QString application = url.path().section(QLatin1Char('/'), 1, 1);
    if (!application.isEmpty())
        safe += QLatin1Char('/') + application;
    return safe;
}
