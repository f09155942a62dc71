#include "ReplyDeadline.h"

#include <QNetworkReply>

#include <limits>

ReplyDeadline::ReplyDeadline(QNetworkReply *reply, qint64 ms)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, reply, [this, reply] {
        m_passed = true;
        reply->abort();
    });
    connect(reply, &QNetworkReply::finished, &m_timer, &QTimer::stop);
    m_timer.start(interval(ms));
}

int ReplyDeadline::interval(qint64 ms)
{
    return int(qBound<qint64>(1, ms, std::numeric_limits<int>::max()));
}
