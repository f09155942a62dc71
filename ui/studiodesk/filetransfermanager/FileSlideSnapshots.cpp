/*
 * Drives an off-screen slide player one page at a time and guards the exchange with a timer.
 * open() loads the package and starts the first wait, accept() judges a report and ends the wait,
 * and askNext() requests a page and starts the next wait. The caller has to call askNext() after
 * an accepted report, or the show stands still with no timeout running.
 */
#include "FileSlideSnapshots.h"

#include "VyoUtils.h"
#include "capture/CPptType.h"

#include <QDebug>

FileSlideSnapshots::FileSlideSnapshots(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &FileSlideSnapshots::timedOut);
}

FileSlideSnapshots::~FileSlideSnapshots()
{
    release();
}

bool FileSlideSnapshots::open(const QJsonObject &output, const QString &rootPath, const QString &fileType,
                              const QSize &size)
{
    if (!m_pptSource) {
        m_pptSource = new CPptType(-1, -1, static_cast<QWidget *>(nullptr));
        connect(m_pptSource, &CPptType::sigSnapShotFinished, this, &FileSlideSnapshots::snapshot);
    }
    // Data, kind and size are set before load() is called below.
    m_pptSource->setDataFile(output);
    m_pptSource->setPptType(fileType);
    m_pptSource->resize(size);
    // A package the player cannot open sends no snapshot and would leave the
    // cards loading.
    if (VyoUtils::getCDNUrl(false).isEmpty() || !output.contains(QLatin1String("HTML5"))
        || !m_pptSource->load(rootPath, true)) {
        qInfo() << "ppt snapshot cannot start, no player package or content service";
        return false;
    }
    // Pages count from 1, so with 0 here the first page passes the test in accept().
    m_lastPage = 0;
    m_timer.start(m_timeoutMs);
    return true;
}

void FileSlideSnapshots::setTimeout(int ms)
{
    m_timeoutMs = ms;
    // A running wait starts again with the full new time.
    if (m_timer.isActive())
        m_timer.start(ms);
}

FileSlideSnapshots::Report FileSlideSnapshots::accept(const QString &page, const QImage &picture, int &number)
{
    bool isNumber = false;
    number = page.toInt(&isNumber);
    if (!isNumber) {
        qInfo() << "snapshot page is not a page number";
        // With page 4 reported last, an unreadable page text counts as page 5, so the show still
        // moves forward.
        number = m_lastPage + 1;
    } else if (number <= m_lastPage) {
        qInfo().noquote()
            << QStringLiteral("snapshot page %1 is not past page %2, ignored").arg(number).arg(m_lastPage);
        // Returns with the timer still running, so a player that only repeats itself does time
        // out.
        return Report::Repeat;
    } else if (picture.isNull()) {
        qInfo() << "snapshot is null";
    }
    m_lastPage = number;
    // The wait for the next page starts when it is asked for: the thumbnail
    // may queue for a pool thread meanwhile.
    m_timer.stop();
    return isNumber && !picture.isNull() ? Report::Picture : Report::Blank;
}

bool FileSlideSnapshots::askNext(int page, int count)
{
    if (page < count && m_pptSource) {
        m_timer.start(m_timeoutMs);
        m_pptSource->turntoPage(unsigned(page));
        return true;
    }
    m_timer.stop();
    return false;
}

void FileSlideSnapshots::release()
{
    m_timer.stop();
    if (!m_pptSource)
        return;
    // Disconnected first, so nothing sent during the deletion arrives. The weak pointer is null
    // afterwards, and a later open() makes a new player.
    m_pptSource->disconnect(this);
    delete m_pptSource;
}
