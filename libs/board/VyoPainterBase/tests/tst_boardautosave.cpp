#include "BoardFileBytes.h"
#include "BoardFixture.h"
#include "BoardRecordReader.h"
#include "FileSizeLimit.h"
#include "MessageCapture.h"
#include "TempHome.h"
#include "TestSuite.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/command/boardfile/VYOEDBDecodeHelp.h"

#include <QDir>
#include <QFile>
#include <QTimerEvent>
#include <QtEndian>
#include <QtTest>

using namespace VyoPainterBase;
using namespace BoardFileBytes;

namespace {

const int kCopyWaitMs = TestSuite::guardMs(10000);

void drawAutoSaveStrokes(TestBoard &board, int count, int points = 2, int first = 1)
{
    for (int n = first; n < first + count; ++n) {
        const double y = 30.0 + 4.0 * n;
        board.begin(n, ItemTypeTraceLine, QPointF(20, y), 0, 0, VyoXUuid(1, 0, 0, quint64(900 + n)));
        for (int p = 1; p < points; ++p)
            board.move(n, QPointF(20 + 2.0 * p, y + (p % 3)));
        board.end(n);
    }
}

// The number of records of a board file, -1 when it is none.
int recordCount(TestBoard &board, const QByteArray &file)
{
    QByteArray body;
    VYOEdbFileHeader header;
    if (!VYOEDBDecodeHelp(&board.controller()).checkHeader(file, body))
        return -1;
    const VYOEDBDecodeHelp::BodyHeader parsed = VYOEDBDecodeHelp::readBodyHeader(body, header);
    return parsed.valid ? BoardRecordReader::records(body.mid(parsed.recordsOffset)).size() : -1;
}

// The autosave tick, as the timer would send it.
void autoSaveTick(VyoDataMngr &data)
{
    QTimerEvent event(data.autoSaveTimerId());
    QCoreApplication::sendEvent(&data, &event);
}

// The body without the save time (8 bytes at 17 + n of the body).
QByteArray withoutSaveTime(TestBoard &board, const QByteArray &file)
{
    QByteArray body;
    if (!VYOEDBDecodeHelp(&board.controller()).checkHeader(file, body))
        return {};
    const int n = int(qFromBigEndian<quint32>(body.constData() + 13));
    return body.remove(17 + n, 8);
}

} // namespace

// A board's autosave copy: where it goes, when a tick writes it, the copy
// written now, and a copy that cannot be finished.
class TestBoardAutoSave : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void folderIsMadeOrFallsBack();
    void ticksWriteOnlyUnsavedBoards();
    void immediateCopyWritesBeforeReturning();
    void unfinishedCopyKeepsThePreviousOne();

private:
    std::unique_ptr<TempHome> m_home;
};

void TestBoardAutoSave::init()
{
    m_home.reset(new TempHome);
    QVERIFY(m_home->isValid());
}

void TestBoardAutoSave::cleanup()
{
    m_home.reset();
}

// A missing folder is made with its parents; one that cannot be made (a
// file stands in its way) falls back to the per-user data folder with the
// warning. A second call keeps the one timer and takes the new path.
void TestBoardAutoSave::folderIsMadeOrFallsBack()
{
    TestBoard board;
    VyoDataMngr &data = board.dataMngr();
    QCOMPARE(data.autoSaveTimerId(), 0);
    const QString folder = m_home->path() + QStringLiteral("/boards/a/b");
    data.setAutoSavePath(folder, QStringLiteral("auto.edb"), false);
    QVERIFY(QDir(folder).exists());
    QCOMPARE(data.autoSavePath(), folder + QStringLiteral("/auto.edb"));
    const int timer = data.autoSaveTimerId();
    QVERIFY(timer != 0);

    const QString blocker = m_home->writeFile(QStringLiteral("blocker"), "x");
    MessageCapture log;
    data.setAutoSavePath(blocker + QStringLiteral("/sub"), QStringLiteral("auto.edb"), true);
    QVERIFY(log.count(QStringLiteral("VyoDataMngr::setAutoSavePath;path:")) > 0);
    QCOMPARE(data.autoSavePath(), m_home->dataDir() + QStringLiteral("/auto.edb"));
    QCOMPARE(data.autoSaveTimerId(), timer);
    data.stopAutoSaveTimer();
    QCOMPARE(data.autoSaveTimerId(), 0);
}

// Without unsaved changes a tick writes nothing; with them it writes the
// copy, which is what a save writes but for the save time; after the board
// is cleared, the next tick removes the copy.
void TestBoardAutoSave::ticksWriteOnlyUnsavedBoards()
{
    TestBoard board;
    VyoDataMngr &data = board.dataMngr();
    data.setAutoSavePath(m_home->path(), QStringLiteral("auto.edb"), true);
    const QString copy = data.autoSavePath();
    drawAutoSaveStrokes(board, 3);
    data.setContextChanged(false);
    autoSaveTick(data);
    QTest::qWait(50);
    QVERIFY(!QFile::exists(copy));

    data.setContextChanged(true);
    autoSaveTick(data);
    QTRY_VERIFY_WITH_TIMEOUT(recordCount(board, readBoardFile(copy)) == 3, kCopyWaitMs);
    const QString saved = m_home->path() + QStringLiteral("/saved.edb");
    QVERIFY(data.save(saved, ShapeSaveFile, false));
    QCOMPARE(withoutSaveTime(board, readBoardFile(copy)), withoutSaveTime(board, readBoardFile(saved)));
    QVERIFY(!data.isContextChanged());

    data.clear(true);
    MessageCapture log;
    autoSaveTick(data);
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(copy), kCopyWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(log.count(QStringLiteral("File removed successfully.")) > 0, kCopyWaitMs);
    QVERIFY(!QDir(m_home->path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("auto")).size());
}

// Now, not in the background: nothing without unsaved changes, the copy
// written before the call returns with them.
void TestBoardAutoSave::immediateCopyWritesBeforeReturning()
{
    TestBoard board;
    VyoDataMngr &data = board.dataMngr();
    data.setAutoSavePath(m_home->path(), QStringLiteral("now.edb"), false);
    drawAutoSaveStrokes(board, 2);
    data.setContextChanged(false);
    data.autosaveEdb(false);
    QVERIFY(!QFile::exists(data.autoSavePath()));
    data.setContextChanged(true);
    MessageCapture log;
    data.autosaveEdb(false);
    QCOMPARE(recordCount(board, readBoardFile(data.autoSavePath())), 2);
    QVERIFY(log.count(QStringLiteral("autosaveEdb blackboard")) > 0);
    QVERIFY(data.isContextChanged());
}

// The copy's file fills the disk before it is complete: the previous copy
// stays whole and no temporary file is left.
void TestBoardAutoSave::unfinishedCopyKeepsThePreviousOne()
{
    TestBoard board;
    VyoDataMngr &data = board.dataMngr();
    data.setAutoSavePath(m_home->path(), QStringLiteral("auto.edb"), false);
    drawAutoSaveStrokes(board, 1);
    data.autosaveEdb(false);
    const QByteArray previous = readBoardFile(data.autoSavePath());
    QCOMPARE(recordCount(board, previous), 1);
    drawAutoSaveStrokes(board, 40, 400, 2);
    {
        FileSizeLimit limit(previous.size() + 64);
        QVERIFY(limit.isActive());
        data.autosaveEdb(false);
    }
    QCOMPARE(readBoardFile(data.autoSavePath()), previous);
    QCOMPARE(QDir(m_home->path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("auto")),
             QStringList{QStringLiteral("auto.edb")});
}

OCUVI_TEST_CLASS(TestBoardAutoSave)
#include "tst_boardautosave.moc"
