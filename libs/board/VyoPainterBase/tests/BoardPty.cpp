/*
 * Opens a raw pseudo-terminal pair and moves bytes over its master end, with time limits scaled by
 * TestSuite::guardMs(). A master of -1 marks a failed open or a hung-up line, and both write() and
 * read() stop on it.
 */
#include "BoardPty.h"

#include "TestSuite.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

BoardPty::BoardPty()
{
    char name[256] = {};
    termios raw{};
    // Raw mode passes binary frames through without echo, line buffering or newline translation.
    cfmakeraw(&raw);
    if (openpty(&m_master, &m_slave, name, &raw, nullptr) != 0) {
        m_master = m_slave = -1;
        return;
    }
    // write() relies on EAGAIN from a full line; a blocking master would stall past the guard.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_slavePath = QString::fromLocal8Bit(name);
}

BoardPty::~BoardPty()
{
    hangUp();
    if (m_slave >= 0)
        ::close(m_slave);
}

void BoardPty::hangUp()
{
    if (m_master >= 0)
        ::close(m_master);
    m_master = -1;
}

bool BoardPty::write(const QByteArray &bytes, int guardMs)
{
    // The system may accept only part of the bytes, so done marks where the next attempt starts.
    // No events run during the wait.
    qint64 done = 0;
    QElapsedTimer guard;
    guard.start();
    const int limit = TestSuite::guardMs(guardMs);
    while (m_master >= 0 && done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n >= 0) {
            done += n;
            continue;
        }
        // A full line waits for the reader, at most the guard.
        if (errno != EAGAIN || guard.elapsed() >= limit)
            return false;
        pollfd wait{m_master, POLLOUT, 0};
        ::poll(&wait, 1, 10);
    }
    return done == bytes.size();
}

QByteArray BoardPty::read(int count, int guardMs)
{
    QByteArray got;
    QElapsedTimer guard;
    guard.start();
    const int limit = TestSuite::guardMs(guardMs);
    while (m_master >= 0 && got.size() < count && guard.elapsed() < limit) {
        QCoreApplication::processEvents();
        pollfd wait{m_master, POLLIN, 0};
        if (::poll(&wait, 1, 10) <= 0 || !(wait.revents & POLLIN))
            continue;
        char buffer[4096];
        // Never takes more than was asked: for count 5000 the first read is capped at 4096 and the
        // next at 904 if that came in full. Surplus bytes stay for the next call.
        const ssize_t n = ::read(m_master, buffer, size_t(std::min<int>(count - got.size(), sizeof buffer)));
        if (n > 0)
            got.append(buffer, int(n));
    }
    return got;
}
