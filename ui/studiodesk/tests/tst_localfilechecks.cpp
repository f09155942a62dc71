// The checks of a file from the computer before it becomes a source: result,
// kind, base name and size by an exact suffix match and the two size limits
// (sparse files, no content read), the media library's kinds and the key;
// the offered kinds taken and the others told.
#include "studiodesk/contentmanager/ContentContainerWidget.h"
#include "vyocommonlib/totalcommon.h"

#include "ConfirmDialogAnswer.h"
#include "TempHome.h"
#include "studiodesk/FileDialogFolder.h"
#include "TestSuite.h"
#include "studiodesk/contentmanager/FileFilterTable.h"
#include "studiodesk/contentmanager/LocalFilePick.h"
#include "studiodesk/UsingFileInfoManager.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// 64 bits wide on purpose: 2048 * kMiB is 2147483648, one more than a 32-bit int holds. It also
// gives products the qint64 type that the "size" column requires, which is why a plain 10 is
// wrapped in qint64.
const qint64 kMiB = 1048576;

} // namespace

// Suffix and size rules run from data tables, while the later tests go through a whole pick and
// the choice of the dialog's start folder. Files, folders and the home directory are temporary, so
// the cases share nothing through this class, which has no fields.
class TestLocalFileChecks : public QObject
{
    Q_OBJECT

private slots:
    void checkOfAFile_data();
    void checkOfAFile();
    void missingFileLeavesTheOutArguments();
    void mediaLibraryKind_data();
    void mediaLibraryKind();
    void keyOfAFile();
    void dialogFilterListsAllFilesFirst();
    void offeredKindsOpenOthersAreTold();
    void dialogsStartInTheLastFolderOrTheUsersOwn();
};

void TestLocalFileChecks::checkOfAFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<qint64>("size");
    // Held as plain numbers: 0 is accepted, 2 an unsupported suffix, 3 a picture that is too large
    // and 4 another file that is too large.
    QTest::addColumn<int>("result");
    // -1 means the check left the caller's value alone.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("baseName");
    QTest::addColumn<QString>("suffix");
    // The suffix comes back in lower case, while the base name keeps its capitals.
    QTest::newRow("slide show in capitals") << "Slides.PPTX" << 10 * kMiB << 0 << 1 << "Slides" << "pptx";
    // Only "gz" counts as the suffix. It is reported even though the file is refused, but no base
    // name is.
    QTest::newRow("last suffix only") << "archive.tar.gz" << qint64(10) << 2 << -1 << "" << "gz";
    QTest::newRow("dotted base name") << "report.final.pdf" << qint64(10) << 0 << 4 << "report.final" << "pdf";
    QTest::newRow("picture at the limit") << "still.png" << 20 * kMiB << 0 << 5 << "still" << "png";
    // One byte over is enough to refuse. Kind, base name and suffix are filled in all the same,
    // unlike for an unsupported suffix.
    QTest::newRow("picture past the limit") << "still.jpg" << 20 * kMiB + 1 << 3 << 5 << "still" << "jpg";
    // A webp file is kind 15, not 5 like the other pictures here, and so escapes their 20 MiB
    // limit.
    QTest::newRow("animated picture has no limit") << "moving.webp" << 50 * kMiB << 0 << 15 << "moving" << "webp";
    QTest::newRow("pdf has no limit") << "big.pdf" << 600 * kMiB << 0 << 4 << "big" << "pdf";
    QTest::newRow("word past the limit") << "big.docx" << 600 * kMiB << 4 << 2 << "big" << "docx";
    // The limit itself is still accepted; the 600 MiB Word file above goes past it.
    QTest::newRow("epub at the limit") << "book.epub" << 500 * kMiB << 0 << 3 << "book" << "epub";
    QTest::newRow("video has no limit") << "talk.mp4" << 2048 * kMiB << 0 << 7 << "talk" << "mp4";
    QTest::newRow("ogg is a video") << "sound.ogg" << qint64(10) << 0 << 7 << "sound" << "ogg";
    QTest::newRow("no suffix") << "notes" << qint64(10) << 2 << -1 << "" << "";
    // This and the rows below are fragments of real suffixes, which a search inside a joined list
    // would wrongly accept.
    QTest::newRow("part of ppt") << "a.pp" << qint64(10) << 2 << -1 << "" << "pp";
    QTest::newRow("part of epub") << "a.e" << qint64(10) << 2 << -1 << "" << "e";
    QTest::newRow("part of docx") << "a.x" << qint64(10) << 2 << -1 << "" << "x";
    QTest::newRow("part of jpg") << "a.jp" << qint64(10) << 2 << -1 << "" << "jp";
    // A fragment of the "Image Files" label, in case the whole filter text were searched.
    QTest::newRow("part of a label") << "a.mage" << qint64(10) << 2 << -1 << "" << "mage";
}

void TestLocalFileChecks::checkOfAFile()
{
    QFETCH(QString, fileName);
    QFETCH(qint64, size);
    QFETCH(int, result);
    QFETCH(int, kind);
    QFETCH(QString, baseName);
    QFETCH(QString, suffix);
    QTemporaryDir dir;
    QFile file(dir.filePath(fileName));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Gives the file its length without writing any content, so even the 2 GiB case is quick.
    QVERIFY(file.resize(size));
    file.close();

    QString gotBase;
    // Starts at a value no accepted file has, so a kind that was never set can be recognised.
    auto gotKind = SupportedFileType::Code(-1);
    qint64 gotSize = -1;
    QString gotSuffix;
    QCOMPARE(int(ContentContainerWidget::isLocalFileValid(file.fileName(), gotBase, gotKind, gotSize, gotSuffix)),
             result);
    QCOMPARE(int(gotKind), kind);
    QCOMPARE(gotBase, baseName);
    QCOMPARE(gotSuffix, suffix);
    // An unsupported suffix ends the check before the size is handed out, so the starting -1
    // remains.
    QCOMPARE(gotSize, kind < 0 ? qint64(-1) : size);
}

void TestLocalFileChecks::missingFileLeavesTheOutArguments()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("gone.pdf");
    // Not empty to begin with, so even clearing the arguments would be noticed.
    QString base = "b";
    auto kind = SupportedFileType::Code(-1);
    qint64 size = -1;
    QString suffix = "s";
    QCOMPARE(ContentContainerWidget::isLocalFileValid(path, base, kind, size, suffix),
             ContentContainerWidget::FileNotExist);
    QCOMPARE(base, QString("b"));
    QCOMPARE(int(kind), -1);
    QCOMPARE(size, qint64(-1));
    QCOMPARE(suffix, QString("s"));
}

void TestLocalFileChecks::mediaLibraryKind_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("kind");
    QTest::newRow("gif") << "gif" << 0;
    QTest::newRow("webp") << "webp" << 15;
    QTest::newRow("png") << "png" << 5;
    QTest::newRow("mp3") << "mp3" << 6;
    QTest::newRow("ogg") << "ogg" << 7;
    // The media library takes fewer kinds: pdf is kind 4 in the check of a local file, but 0 here,
    // the same as a fragment of a suffix.
    QTest::newRow("pdf") << "pdf" << 0;
    QTest::newRow("part of jpeg") << "jpe" << 0;
    QTest::newRow("part of mp4") << "mp" << 0;
}

void TestLocalFileChecks::mediaLibraryKind()
{
    QFETCH(QString, suffix);
    QFETCH(int, kind);
    QCOMPARE(int(ContentContainerWidget::mediaLibraryFileType(suffix)), kind);
}

void TestLocalFileChecks::keyOfAFile()
{
    // The key joins path and size with a hyphen before hashing, so a file whose size changes under
    // the same path gets a new key.
    QCOMPARE(UsingFileInfoManager::fileKey("C:/talks/intro.pptx", 48213),
             totalcommon::generateMd5("C:/talks/intro.pptx-48213"));
    // Ties the helper to plain MD5 in lower-case hex; without this, the comparison above would
    // hold for any hash.
    QCOMPARE(totalcommon::generateMd5("C:/talks/intro.pptx-48213"),
             QString(QCryptographicHash::hash("C:/talks/intro.pptx-48213", QCryptographicHash::Md5).toHex()));
}

void TestLocalFileChecks::dialogFilterListsAllFilesFirst()
{
    // ";;" is what Qt's file dialogs expect between filter entries.
    const QStringList entries = ContentContainerWidget::fileDialogFilter().split(";;");
    QCOMPARE(entries.size(), 8);
    QVERIFY(entries.first().startsWith("All Files(*.ppt *.pptx"));
    QCOMPARE(entries.at(1), QString("PPT(*.ppt *.pptx *.pptm *.odp)"));
    QCOMPARE(entries.at(2), QString("Word(*.doc *.docx *.odt)"));
    QCOMPARE(entries.at(5), QString("Image Files(*.jpg *.jpeg *.bmp *.png *.svg *.webp)"));
}

// Every kind the dialog offers becomes a source; a typed name of another kind
// or of no file is told before the pick ends.
void TestLocalFileChecks::offeredKindsOpenOthersAreTold()
{
    QTemporaryDir dir;
    // Makes a one-byte file and returns its path, or an empty string if that fails. The file is
    // closed when the lambda returns, before the path is used.
    const auto fileNamed = [&dir](const QString &name) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write("x") == 1 ? file.fileName() : QString();
    };
    QString offered = FileFilterTable::filterText(FileFilterTable::AllFiles);
    // Keeps what stands between the brackets: "All Files(*.ppt *.pptx)" would become "*.ppt
    // *.pptx".
    offered = offered.mid(offered.indexOf('(') + 1).chopped(1);
    for (const QString &pattern : offered.split(' ')) {
        // Dropping the leading "*." turns "*.ppt" into the file name "offered.ppt". The patterns
        // come from the filter itself, so a newly offered kind is tested too.
        const QString path = fileNamed("offered." + pattern.mid(2));
        QVERIFY(!path.isEmpty());
        LocalFilePick pick;
        QVERIFY2(pick.accept(path, nullptr, nullptr), qPrintable(pattern));
        QVERIFY2(pick.kind != SupportedFileType::NoFileType, qPrintable(pattern));
    }
    // The first two files exist and are refused for their kind. The third is never created, so it
    // must get the other message although its suffix is an offered one.
    const struct
    {
        QString path;
        const char *told;
    } refused[] = {
        {fileNamed("drawing.odg"), "cannot be opened"},
        {fileNamed("notes"), "cannot be opened"},
        {dir.filePath("gone.odt"), "cannot be found"},
    };
    for (const auto &file : refused) {
        QString shown;
        // Set up before accept(), because the dialog has to be answered while that call is still
        // running.
        answerConfirmDialog(true, &shown);
        LocalFilePick pick;
        QVERIFY(!pick.accept(file.path, nullptr, nullptr));
        QVERIFY2(shown.contains(QLatin1String(file.told)), qPrintable(file.path + ": " + shown));
    }
}

// A fresh home starts in its Pictures or Documents folder; a chosen file's
// folder is where every dialog starts next, while it exists.
void TestLocalFileChecks::dialogsStartInTheLastFolderOrTheUsersOwn()
{
    // Must come before the first question about a standard folder, as those paths are derived from
    // the home directory.
    TempHome home;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Makes sure both folders lie in the temporary home before anything is created there, so that
    // the user's own home is not touched.
    QVERIFY(pictures.startsWith(home.path()) && documents.startsWith(home.path()));
    // The Pictures folder does not exist yet, so the start falls back to the home directory.
    QCOMPARE(FileDialogFolder::start(FileDialogFolder::Kind::Pictures), home.path());
    QVERIFY(QDir().mkpath(pictures) && QDir().mkpath(documents));
    QCOMPARE(FileDialogFolder::start(FileDialogFolder::Kind::Pictures), pictures);
    QCOMPARE(FileDialogFolder::start(FileDialogFolder::Kind::Documents), documents);

    const QString talks = home.path() + QStringLiteral("/talks");
    QVERIFY(QDir().mkpath(talks));
    // Only the folder part matters; the file itself is never created.
    FileDialogFolder::remember(talks + QStringLiteral("/intro.pptx"));
    // The remembered folder wins over the folder of the requested kind, for Pictures here and for
    // Documents below.
    QCOMPARE(FileDialogFolder::start(FileDialogFolder::Kind::Pictures), talks);
    // An empty list, as when nothing was chosen, must not wipe the remembered folder.
    FileDialogFolder::remember(QStringList());
    QCOMPARE(FileDialogFolder::start(FileDialogFolder::Kind::Documents), talks);
    QVERIFY(QDir(talks).removeRecursively());
    // With the remembered folder gone from the disk, the kind's own folder is used again.
    QCOMPARE(FileDialogFolder::start(FileDialogFolder::Kind::Documents), documents);
}

OCUVI_TEST_CLASS(TestLocalFileChecks)
#include "tst_localfilechecks.moc"
