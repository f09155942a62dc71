#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

// Records the messages of the process, from any thread, while it lives, and
// still passes each one on to the handler that was there before. Captures may
// nest (a message reaches every live capture); they end in the reverse order of
// their start, as scoped objects do.
//
// Qt Test puts in a handler of its own when a run starts and passes nothing on,
// so a capture starts inside the run (initTestCase or a test function) and ends
// there too (cleanupTestCase at the latest).
class MessageCapture
{
public:
    MessageCapture();
    ~MessageCapture();
    MessageCapture(const MessageCapture &) = delete;
    MessageCapture &operator=(const MessageCapture &) = delete;

    QStringList messages() const;
    QStringList lines(QtMsgType type) const;
    QStringList startingWith(const QString &prefix) const;
    int count(const QString &contains) const;
    QString joined() const;   // one message a line
    void clear();

private:
    struct Entry
    {
        QtMsgType type;
        QString text;
    };

    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);
    void record(QtMsgType type, const QString &message);

    static MessageCapture *s_active;

    mutable QMutex m_mutex;
    QVector<Entry> m_entries;
    QtMessageHandler m_previous = nullptr;
    MessageCapture *m_outer = nullptr;
};
