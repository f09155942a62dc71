/*
 * Tests where the studio puts recordings, how it names them, and what it deletes at the next start
 * or when a recording is abandoned. Each test gets a fresh temporary directory, stored as the save
 * path, and expects recordings in a folder below it named by the user id. The clean-up and abandon
 * tests lay out a few files, make one call on RecordingFiles and then look at what is left on
 * disk. The settings singletons and the upload queue file outlive a single test, so what a test
 * writes there has to be taken back. One test runs itself again in a child process that dies while
 * recording.
 */
#include "CoreEngine.h"
#include "RecordSessionTestAccess.h"
#include "RecordingFilesTestAccess.h"
#include "MessageCapture.h"
#include "RecordPageFixture.h"
#include "RecorderTestKit.h"
#include "studiodesk/studiopage/RecordingFiles.h"
#include "SettingsDataManager.h"
#include "StudioTestHome.h"
#include "TestSuite.h"
#include "studiodesk/UserCacheManager.h"
#include "VyoConfirmDialog.h"
#include "VyoSettings.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>

namespace {

// Tells the child process which directory the parent test uses. The child runs init() as well and
// so has an m_base of its own, which is not where the parent looks.
const char kRecordBaseVariable[] = "OCUVI_TEST_RECORD_BASE";
// Printed by the child right before it kills itself. Finding it in the output tells the parent
// that the child got that far and did not stop at an earlier check.
const char kKilledLine[] = "recorded, now killed";

// A fixed clock makes the clean-up's cutoff a constant that rows can be written against.
// 2024-01-31 12:00 is 30 days earlier: 29 days back is 1 February, as 2024 is a leap year, and one
// more is 31 January.
const QDateTime kNow(QDate(2024, 3, 1), QTime(12, 0, 0, 0));

// Rows use placeholders because QtTest calls a _data function before init() has made the directory
// for the row. The path is taken by value since replace() changes the string in place.
QString expand(QString path, const QString &root, const QString &base)
{
    return path.replace(QLatin1String("{root}"), root).replace(QLatin1String("{base}"), base);
}

bool touch(const QString &file)
{
    // QFile::open() does not create missing folders, so the parents are made first. The single
    // byte gives the write a result that can be checked.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write("x") == 1;
}

QString queueFile()
{
    // This lies in the user's cache folder and not in m_base, so deleting the temporary directory
    // does not remove it. A test that writes it must delete it itself.
    return UserCacheManager::instance()->currentUserCacheDir() + QStringLiteral("/uploaddatainfo.ini");
}

// The upload queue of the studio names that video.
bool queue(const QString &video)
{
    // The file holds JSON in spite of its .ini ending. Opening it with WriteOnly truncates it, so
    // afterwards the queue has exactly this one task.
    const QJsonObject task{{QStringLiteral("filepath"), video}, {QStringLiteral("coverpath"), video + ".jpg"}};
    QDir().mkpath(QFileInfo(queueFile()).path());
    QFile out(queueFile());
    const QByteArray bytes = QJsonDocument(QJsonObject{{QStringLiteral("uploadarray"), QJsonArray{task}}}).toJson();
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

VyoConfirmDialog *shownNotice()
{
    // Looks once and does not wait, so a caller expecting a dialog that appears later has to poll.
    // The caller does not own the returned dialog; null means none is visible now.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<VyoConfirmDialog *>(widget);
        if (dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

// Where recordings go, how they are named, and what a new run cleans up.
class TestRecordFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void namesShareTheStartStamp();
    void defaultFolderIsTheVideosFolder();
    void startUpCleanUp_data();
    void startUpCleanUp();
    void interruptedRecordingIsKeptAndOffered();
    void abandonRemovesOnlyRecordingFolders_data();
    void abandonRemovesOnlyRecordingFolders();
    void abandonWaitsHalfASecond();

private:
    // Replaced before every test and data row. Destroying it deletes the directory with everything
    // in it, so rows cannot see each other's files.
    std::unique_ptr<QTemporaryDir> m_base;
    // The folder RecordingFiles is expected to work out from the save path and the user id. init()
    // only composes the name; initRecordPath() makes the folder.
    QString m_root;
};

void TestRecordFiles::init()
{
    m_base = std::make_unique<QTemporaryDir>();
    // Has to be stored before a test calls initRecordPath(), which derives the recordings folder
    // from it.
    VyoSettings::instance()->setSettings(QStringLiteral("Preferences/recordSavePath"), m_base->path());
    m_root = QStringLiteral("%1/%2").arg(m_base->path()).arg(VyoEngine::CoreEngine::instance()->getUserId());
}

void TestRecordFiles::cleanup()
{
    // QtTest runs cleanup() after a failed test too, so a check that returns early does not leave
    // the next test a save path to a deleted directory, a remembered folder or a raised upload
    // flag.
    VyoSettings::instance()->removeSettings(QStringLiteral("Preferences/recordSavePath"));
    SettingsDataManager::Instance()->setCurRecordSubPath(QString());
    SettingsDataManager::Instance()->setUploadingVideoFlag(false);
    m_base.reset();
}

void TestRecordFiles::namesShareTheStartStamp()
{
    // The injected clock gives 5 January 2024, 9:30:12.345, which must appear as
    // 20240105-093012.345 in both the folder and the file name.
    RecordingFiles files([] { return QDateTime(QDate(2024, 1, 5), QTime(9, 30, 12, 345)); });
    files.initRecordPath();
    QCOMPARE(RecordingFilesTestAccess::recordPath(files), m_root);
    QVERIFY(QFileInfo(m_root).isDir());
    const RecordingFiles::FirstPiece piece = files.firstPiece();
    QCOMPARE(piece.folder, m_root + QStringLiteral("/20240105-093012.345"));
    QCOMPARE(piece.file, piece.folder + QStringLiteral("/20240105-093012.345_video.mp4"));
    // The file name can be worked out again from the folder alone, and must agree with the one
    // firstPiece() gave.
    QCOMPARE(files.pieceFileIn(piece.folder), piece.file);
}

void TestRecordFiles::defaultFolderIsTheVideosFolder()
{
    // Takes back what init() stored, so that the path falls back to the default.
    VyoSettings::instance()->removeSettings(QStringLiteral("Preferences/recordSavePath"));
    RecordingFiles files;
    files.initRecordPath();
    const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    // The videos location must itself be redirected below the temporary directory, or the expected
    // path would be in a person's real videos folder.
    QVERIFY(videos.startsWith(QDir::tempPath()));
    QCOMPARE(RecordingFilesTestAccess::recordPath(files),
             QStringLiteral("%1/Ocuvi/%2").arg(videos).arg(VyoEngine::CoreEngine::instance()->getUserId()));
}

// {root}: the user's recordings folder; {base}: the folder above it. The
// clock says 2024-03-01 12:00, so the cutoff is 20240131-120000.000.
void TestRecordFiles::startUpCleanUp_data()
{
    QTest::addColumn<QString>("remembered");   // the last recording's folder
    QTest::addColumn<QString>("entry");        // made before; a folder when it ends in "/"
    QTest::addColumn<bool>("ended");           // the user finished or abandoned it
    QTest::addColumn<bool>("uploading");
    QTest::addColumn<bool>("queued");          // the upload queue names the entry
    // False removes the stored save path, so recordings fall back to the default folder.
    QTest::addColumn<bool>("savePath");
    QTest::addColumn<bool>("kept");
    const QString folder = QStringLiteral("{root}/20240301-110000.000");
    const QString piece = folder + QStringLiteral("/a_video.mp4");
    // The baseline for the next rows: each changes one thing about it, so a different outcome can
    // be put down to that one condition.
    QTest::newRow("ended recording's pieces go") << folder << piece << true << false << false << true << false;
    QTest::newRow("other files stay") << folder << folder + "/notes.txt" << true << false << false << true << true;
    QTest::newRow("uploading keeps the pieces") << folder << piece << true << true << false << true << true;
    QTest::newRow("a video the queue names stays") << folder << piece << true << false << true << true << true;
    // Not ended means the last run stopped in the middle. The piece stays, and startUpCleanUp()
    // also expects its folder to be returned for offering to the user.
    QTest::newRow("an interrupted recording stays") << folder << piece << false << false << false << true << true;
    // The recording counts as ended, so only the folder's place outside {root} keeps the file from
    // being deleted.
    QTest::newRow("remembered folder outside refused") << "{base}/elsewhere" << "{base}/elsewhere/a_video.mp4"
                                                       << true << false << false << true << true;
    QTest::newRow("the recordings folder itself refused") << "{root}" << "{root}/a_video.mp4" << true << false
                                                          << false << true << true;
    // From here on nothing is remembered, so these rows test the sweep of old folders alone. The
    // name 20240101-000000.000 sorts before the cutoff 20240131-120000.000, and the folder is
    // empty, so it goes.
    QTest::newRow("older empty folder goes") << "" << "{root}/20240101-000000.000/" << false << false << false
                                             << true << false;
    // A name equal to the cutoff is not older than it, which pins the comparison as strict.
    QTest::newRow("folder named like the cutoff stays") << "" << "{root}/20240131-120000.000/" << false << false
                                                        << false << true << true;
    QTest::newRow("older folder with a file stays") << "" << "{root}/20240101-000000.000/a.txt" << false << false
                                                    << false << true << true;
    // As text "2020" sorts before the cutoff as well, but it has 4 characters where a start stamp
    // has 19.
    QTest::newRow("date-like name of another length stays") << "" << "{root}/2020/" << false << false << false
                                                            << true << true;
    // The same old, empty folder as in the row that is swept; only the missing save path saves it.
    // startUpCleanUp() fills in {videos} itself, because the default folder is known only after
    // initRecordPath().
    QTest::newRow("no save path, no sweep") << "" << "{videos}/20240101-000000.000/" << false << false << false
                                            << false << true;
}

void TestRecordFiles::startUpCleanUp()
{
    QFETCH(QString, remembered);
    QFETCH(QString, entry);
    QFETCH(bool, ended);
    QFETCH(bool, uploading);
    QFETCH(bool, queued);
    QFETCH(bool, savePath);
    QFETCH(bool, kept);
    if (!savePath)
        VyoSettings::instance()->removeSettings(QStringLiteral("Preferences/recordSavePath"));
    RecordingFiles files([] { return kNow; });
    files.initRecordPath();
    // With a save path this equals m_root; without one it is the default folder below the videos
    // location.
    const QString videos = RecordingFilesTestAccess::recordPath(files);
    const QString path = expand(entry, m_root, m_base->path()).replace(QLatin1String("{videos}"), videos);
    // A trailing slash in the row asks for an empty folder, anything else for a file with its
    // parent folders.
    if (path.endsWith(QLatin1Char('/')))
        QVERIFY(QDir().mkpath(path));
    else
        QVERIFY(touch(path));
    if (queued)
        QVERIFY(queue(path));
    SettingsDataManager *settings = SettingsDataManager::Instance();
    const QString folder = expand(remembered, m_root, m_base->path());
    settings->setCurRecordSubPath(folder);
    // Without this note the remembered folder counts as an interrupted recording and is offered
    // instead of cleaned.
    if (ended)
        RecordingFiles::noteRecordingEnded();
    settings->setUploadingVideoFlag(uploading);

    const QString offered = files.handleLastRecordTempFile();
    QCOMPARE(QFileInfo::exists(path), kept);
    // A folder is offered only if one was remembered and its recording had not ended; otherwise
    // the result is empty.
    QCOMPARE(offered, !ended && !remembered.isEmpty() ? folder : QString());
    // Both marks are cleared in every row, even where the files stay, so the following start does
    // not act on the same recording again.
    QVERIFY(settings->getCurRecordSubPath().isEmpty());
    QVERIFY(!settings->getUploadingVideoFlag());
    // The folder above the recordings survives too, including in the rows that remember a folder
    // outside or the recordings folder itself.
    QVERIFY(QFileInfo(m_base->path()).isDir());
    QFile::remove(queueFile());
    // Without a save path the entry was made in the default folder, which m_base does not delete.
    if (!savePath)
        QDir(path).removeRecursively();
}

// A child records into the test's folder and is killed in the middle; the
// next studio page keeps the piece, which plays, and tells the user where it is.
void TestRecordFiles::interruptedRecordingIsKeptAndOffered()
{
    // runInChild() below starts this same test function in a second process. Only that process
    // enters this branch, and it ends at the raise() without returning to the parent's part.
    if (TestSuite::inChild()) {
        RecordPageFixture fixture;
        // Into the parent's folder: nothing of the child's own is left.
        VyoSettings::instance()->setSettings(QStringLiteral("Preferences/recordSavePath"),
                                             qEnvironmentVariable(kRecordBaseVariable));
        // Makes the session's files take up the save path just stored, before recording starts.
        RecordSessionTestAccess::files(*fixture.session()).initRecordPath();
        QVERIFY(fixture.countdownDone());
        QVERIFY(fixture.recordFor(1000));
        // Killed once the piece plays a while, however slow the machine.
        const auto played = [&fixture] {
            // Searches subfolders because the piece lies in a folder named by its start stamp.
            // Until the file exists hasNext() is false, and nothing is probed.
            QDirIterator pieces(RecordSessionTestAccess::recordPath(*fixture.session()), {QStringLiteral("*.mp4")}, QDir::Files,
                                QDirIterator::Subdirectories);
            return pieces.hasNext() && RecorderTestKit::probe(pieces.next()).duration >= 1.0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(played(), TestSuite::guardMs(60000));
        std::printf("%s\n", kKilledLine);
        // SIGKILL ends the process without flushing stdio, so without this the line could stay in
        // the buffer and the parent would miss it. The signal cannot be caught either, so no
        // destructor gets to finish the recording.
        std::fflush(stdout);
        std::raise(SIGKILL);
    }
    // The child's own home goes into the test's folder too: a killed child
    // leaves it behind.
    const QString childTmp = m_base->path() + QStringLiteral("/child");
    // The directory has to exist before the child starts, as the child is given it as TMPDIR.
    QVERIFY(QDir().mkpath(childTmp));
    const QString output = TestSuite::runInChild("TestRecordFiles", "interruptedRecordingIsKeptAndOffered",
                                                  {QLatin1String(kRecordBaseVariable) + '=' + m_base->path(),
                                                   QStringLiteral("TMPDIR=") + childTmp});
    QVERIFY2(output.contains(QLatin1String(kKilledLine)), qPrintable(output));
    const QStringList folders = QDir(m_root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // The child's home is a sibling of m_root, so the only folder here should be the one
    // recording.
    QCOMPARE(folders.size(), 1);
    const QString folder = m_root + '/' + folders.first();
    const QStringList pieces = QDir(folder).entryList({QStringLiteral("*.mp4")}, QDir::Files);
    QCOMPARE(pieces.size(), 1);
    const QString piece = QDir(folder).filePath(pieces.first());

    // What the killed run left in its settings: the recording it was making.
    SettingsDataManager::Instance()->setCurRecordSubPath(folder);
    // The next start's studio page.
    MainHandleUI page;
    // Building the page must not have deleted the piece of the interrupted recording.
    QVERIFY(QFileInfo::exists(piece));
    const RecorderTestKit::Probe played = RecorderTestKit::probe(piece);
    QVERIFY(played.ok);
    // The same limit the child waited for before it died, so the piece still plays for at least
    // that long after the page has started.
    QVERIFY2(played.duration >= 1.0, qPrintable(QString::number(played.duration)));
    VyoConfirmDialog *notice = nullptr;
    // Polls while events run, since the notice need not be visible as soon as the page is built.
    QTRY_VERIFY((notice = shownNotice()) != nullptr);
    // One label anywhere in the dialog that contains the full folder path is enough.
    bool named = false;
    for (const QLabel *label : notice->findChildren<QLabel *>())
        named = named || label->text().contains(folder);
    QVERIFY(named);
    notice->reject();
    // The folder is no longer remembered, so another start would not offer it a second time.
    QVERIFY(SettingsDataManager::Instance()->getCurRecordSubPath().isEmpty());
}

void TestRecordFiles::abandonRemovesOnlyRecordingFolders_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("removed");
    QTest::newRow("recording folder") << "{root}/20240301-110000.000" << true;
    QTest::newRow("empty name") << "" << false;
    QTest::newRow("outside") << "{base}/elsewhere" << false;
    // As text this path begins with the recordings folder, but it resolves to {base}/elsewhere. A
    // plain prefix check would accept it.
    QTest::newRow("climbing out") << "{root}/../elsewhere" << false;
    QTest::newRow("the recordings folder") << "{root}" << false;
    QTest::newRow("not named by a start") << "{root}/keep" << false;
    // The last part is a valid start stamp, yet its parent is another recording and not the
    // recordings folder itself.
    QTest::newRow("nested") << "{root}/20240301-110000.000/20240301-110000.001" << false;
}

void TestRecordFiles::abandonRemovesOnlyRecordingFolders()
{
    QFETCH(QString, folder);
    QFETCH(bool, removed);
    RecordingFiles files;
    files.initRecordPath();
    // Every row gets all of these files, so that removing the wrong folder shows up whichever path
    // was asked for.
    QVERIFY(touch(m_root + QStringLiteral("/20240301-110000.000/a_video.mp4")));
    QVERIFY(touch(m_root + QStringLiteral("/20240301-110000.000/20240301-110000.001/a_video.mp4")));
    QVERIFY(touch(m_root + QStringLiteral("/keep/a_video.mp4")));
    QVERIFY(touch(m_base->path() + QStringLiteral("/elsewhere/a_video.mp4")));
    const QString path = expand(folder, m_root, m_base->path());
    QCOMPARE(files.removeRecordingFolder(path), removed);
    // Only the first row removes this folder. In the nested row it must still stand, although the
    // path asked for lies inside it.
    QCOMPARE(QFileInfo::exists(m_root + QStringLiteral("/20240301-110000.000")), !removed);
    QVERIFY(QFileInfo::exists(m_root + QStringLiteral("/keep/a_video.mp4")));
    QVERIFY(QFileInfo::exists(m_base->path() + QStringLiteral("/elsewhere/a_video.mp4")));
    QDir(m_root + QStringLiteral("/keep")).removeRecursively();
}

void TestRecordFiles::abandonWaitsHalfASecond()
{
    RecordPageFixture fixture;
    const QString folder = RecordSessionTestAccess::recordPath(*fixture.session()) + QStringLiteral("/20240301-110000.000");
    QVERIFY(touch(folder + QStringLiteral("/a_video.mp4")));
    fixture.page().slot_abandonRecord(folder);
    // Checked before any events run: the slot itself must leave the folder in place while the
    // button is already idle.
    QVERIFY(QFileInfo::exists(folder));
    QCOMPARE(fixture.buttonLook(), int(RecordBtnIdle));
    // Processes events until the delayed removal has happened, and fails if it does not come
    // within the macro's time limit.
    QTRY_VERIFY(!QFileInfo::exists(folder));
}



// Recordings go below the test program's own home.
void TestRecordFiles::initTestCase()
{
    // The tests overwrite settings, so they need a store that is not a person's own. If this check
    // fails, QtTest runs none of the test functions.
    QVERIFY(settingsStoreIsIsolated());
}
OCUVI_TEST_CLASS(TestRecordFiles)
#include "tst_recordfiles.moc"
