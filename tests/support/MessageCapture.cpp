#include "MessageCapture.h"

#include <QMutexLocker>
#include <QReadWriteLock>

namespace {

// The handler reads the chain of captures while a capture starting or ending
// changes it. Recursive: a message an inner capture passes on comes back into
// the handler on the same thread.
QReadWriteLock s_chainLock(QReadWriteLock::Recursive);

// The handler in place before the outermost capture started.
QtMessageHandler s_base = nullptr;

// While a message is passed on down the chain on this thread, the capture it
// reaches next; that capture's previous handler may lead back into ours.
struct Passing
{
    bool active = false;
    MessageCapture *next = nullptr;
};
thread_local Passing t_passing;

} // namespace

MessageCapture *MessageCapture::s_active = nullptr;

MessageCapture::MessageCapture()
{
    QWriteLocker chain(&s_chainLock);
    m_outer = s_active;
    m_previous = qInstallMessageHandler(&MessageCapture::handle);
    if (!m_outer)
        s_base = m_previous;
    s_active = this;
}

MessageCapture::~MessageCapture()
{
    QWriteLocker chain(&s_chainLock);
    Q_ASSERT_X(s_active == this, "MessageCapture", "captures end in the reverse order of their start");
    qInstallMessageHandler(m_previous);
    s_active = m_outer;
}

void MessageCapture::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    QReadLocker chain(&s_chainLock);
    MessageCapture *const capture = t_passing.active ? t_passing.next : s_active;
    if (!capture) {
        // The last capture ended while this message was on its way here.
        s_base(type, context, message);
        return;
    }
    capture->record(type, message);
    const Passing outer = t_passing;
    t_passing = {true, capture->m_outer};
    capture->m_previous(type, context, message);
    t_passing = outer;
}

void MessageCapture::record(QtMsgType type, const QString &message)
{
    QMutexLocker lock(&m_mutex);
    m_entries.append({type, message});
}

QStringList MessageCapture::messages() const
{
    QMutexLocker lock(&m_mutex);
    QStringList texts;
    texts.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        texts.append(entry.text);
    return texts;
}

QStringList MessageCapture::lines(QtMsgType type) const
{
    QMutexLocker lock(&m_mutex);
    QStringList texts;
    for (const Entry &entry : m_entries) {
        if (entry.type == type)
            texts.append(entry.text);
    }
    return texts;
}

QStringList MessageCapture::startingWith(const QString &prefix) const
{
    const QStringList all = messages();
    QStringList found;
    for (const QString &text : all) {
        if (text.startsWith(prefix))
            found.append(text);
    }
    return found;
}

int MessageCapture::count(const QString &contains) const
{
    return int(messages().filter(contains).size());
}

QString MessageCapture::joined() const
{
    return messages().join(QLatin1Char('\n'));
}

void MessageCapture::clear()
{
    QMutexLocker lock(&m_mutex);
    m_entries.clear();
}
