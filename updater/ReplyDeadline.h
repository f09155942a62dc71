#pragma once

#include <QObject>
#include <QTimer>

class QNetworkReply;

// The whole time a reply may take: one that has not finished when it is up
// is aborted, however steadily its bytes come. Lives on the reply's thread,
// on the stack of the one waiting for the reply.
class ReplyDeadline : public QObject
{
    Q_OBJECT

public:
    ReplyDeadline(QNetworkReply *reply, qint64 ms);

    bool passed() const { return m_passed; }
    // A QTimer's interval for ms: at least 1, at most what an int holds.
    static int interval(qint64 ms);

private:
    QTimer m_timer;
    bool m_passed = false;
};
