#pragma once

#include <QByteArray>
#include <QString>

// A pseudo-terminal pair standing in for a board's serial line: the code
// under test opens the slave by its path; the test plays the board on the
// master side. Closing the master hangs the line up.
class BoardPty
{
public:
    BoardPty();
    ~BoardPty();
    BoardPty(const BoardPty &) = delete;
    BoardPty &operator=(const BoardPty &) = delete;

    bool isOpen() const { return m_master >= 0; }
    QString slavePath() const { return m_slavePath; }
    // The board sends; while the line is full, it waits for the reader at
    // most the guard.
    bool write(const QByteArray &bytes, int guardMs = 10000);
    // What the host wrote, waiting (events run meanwhile) until count bytes
    // came or the guard ran out.
    QByteArray read(int count, int guardMs = 10000);
    void hangUp();

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
};

// Frames of the maker board's protocol the tests script.
namespace MakerFrames {
inline QByteArray heartbeat() { return QByteArray::fromHex("E0 01 80 20 00 01 01 00 20 F0"); }
inline QByteArray heartbeatAnswer() { return QByteArray::fromHex("E0 80 01 10 00 01 01 00 10 F0"); }
inline QByteArray accelerateOn() { return QByteArray::fromHex("E0 01 80 20 00 02 01 01 22 F0"); }
inline QByteArray accelerateOff() { return QByteArray::fromHex("E0 01 80 20 00 02 01 02 21 F0"); }
} // namespace MakerFrames
