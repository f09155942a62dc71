// The files in use: one record per content key, its list file, and the
// deletions that must stay inside the user's cache folder.
#include "studiodesk/UsingFileInfoManager.h"

#include "MessageCapture.h"
#include "ScenarioFixture.h"
#include "TestSuite.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// Holds letters as well as digits, so toUpper() gives a different key; pictureCopiedOncePerKey
// depends on that.
const QString kKey = QStringLiteral("0123456789abcdef0123456789abcdef");

// Parses the list file as it stands on disk. Text that does not parse gives an empty object, which
// never equals one holding an empty "files" array.
QJsonObject listFile(const ScenarioFixture &fixture)
{
    return QJsonDocument::fromJson(ScenarioFixture::readFile(fixture.usingFilesPath())).object();
}

// Captures the path by value, so the returned source does not refer back to the fixture.
CacheDirSource folderOf(const ScenarioFixture &fixture)
{
    const QString folder = fixture.cacheDir();
    return [folder] { return folder; };
}

} // namespace

// Drives the manager through its public calls and checks the results on disk. Each test builds its
// own ScenarioFixture, so no records or files carry over, and Qt Test feeds the _data slot's rows
// to the slot of the same name.
class TestUsingFileInfoManager : public QObject
{
    Q_OBJECT

private slots:
    void pictureCopiedOncePerKey();
    void listFileRoundTrip();
    void readerTolerance();
    void brokenListKeptAside();
    void deletionsStayInsideTheCache_data();
    void deletionsStayInsideTheCache();
    void hostileKeyRefused();
    void unknownCacheFolderWritesNothing();
};

void TestUsingFileInfoManager::pictureCopiedOncePerKey()
{
    ScenarioFixture fixture;
    // Two dots in the name show that only the last suffix is dropped: sun.rise.png is recorded as
    // sun.rise.
    const QString picture = fixture.cacheDir() + QStringLiteral("/../pictures/sun.rise.png");
    ScenarioFixture::writeFile(picture, "first");
    UsingFileInfoManager files(folderOf(fixture));
    QVERIFY(files.addImageFile(5, picture, kKey, QStringLiteral("png")));

    UsingFileInfo info;
    QVERIFY(files.getUsingFileInfo(kKey, info));
    const QString folder = fixture.cacheDir() + QStringLiteral("/channelcontent/") + kKey;
    QCOMPARE(info.contentFolder, folder);
    QCOMPARE(info.description, folder + QStringLiteral("/sun.rise.png"));
    QCOMPARE(info.name, QStringLiteral("sun.rise"));
    QCOMPARE(info.fileType, 5);
    QCOMPARE(info.pageCount, 0);
    QCOMPARE(ScenarioFixture::readFile(info.description), QByteArray("first"));

    // A known key copies nothing, even from another file.
    const QString other = fixture.cacheDir() + QStringLiteral("/../pictures/other.png");
    ScenarioFixture::writeFile(other, "second");
    // A known key still counts as success; the folder listing below proves that other.png was not
    // copied.
    QVERIFY(files.addImageFile(5, other, kKey, QStringLiteral("png")));
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList({"sun.rise.png"}));

    // The same picture under a key of another letter case is another file.
    QVERIFY(files.addImageFile(5, picture, kKey.toUpper(), QStringLiteral("png")));
    QVERIFY(QFile::exists(fixture.cacheDir() + QStringLiteral("/channelcontent/") + kKey.toUpper()
                          + QStringLiteral("/sun.rise.png")));
    // A valid key with a missing picture must fail without leaving a record behind.
    QVERIFY(!files.addImageFile(5, fixture.cacheDir() + QStringLiteral("/missing.png"),
                                QStringLiteral("fedcba9876543210fedcba9876543210"), QStringLiteral("png")));
    QVERIFY(!files.containsFile(QStringLiteral("fedcba9876543210fedcba9876543210")));
}

void TestUsingFileInfoManager::listFileRoundTrip()
{
    ScenarioFixture fixture;
    {
        UsingFileInfoManager files(folderOf(fixture));
        // With no records the list is still written, as an empty "files" array.
        files.saveUsingFileInfo();
        QCOMPARE(listFile(fixture), QJsonObject({{"files", QJsonArray()}}));
        // The quotes, the non-ASCII letter and the newline in the name must all survive JSON
        // escaping and rereading.
        files.addUsingFileInfo({kKey, "Deck \"\u00e9\"\n", "pdf", "/x/deck", 12, 4, "/x"});
        // Adding a known key returns true but the first record stays: one entry is saved, and it
        // reads back with 12 pages and folder /x, not 1 and /y.
        QVERIFY(files.addUsingFileInfo({kKey, "Again", "pdf", "/y", 1, 4, "/y"}));
        files.saveUsingFileInfo();
    }
    const QByteArray bytes = ScenarioFixture::readFile(fixture.usingFilesPath());
    // Compares bytes, not just values, so the file must keep exactly Qt's indented layout.
    QCOMPARE(QJsonDocument::fromJson(bytes).toJson(QJsonDocument::Indented), bytes);
    const QJsonArray saved = listFile(fixture).value("files").toArray();
    QCOMPARE(saved.size(), 1);
    // keys() returns sorted names, so the expected list is alphabetical; adding or renaming a
    // saved field breaks this check.
    QCOMPARE(saved.at(0).toObject().keys(),
             QStringList({"contentFolder", "description", "ext", "fileType", "md5", "name", "pageCount"}));
    UsingFileInfoManager reread(folderOf(fixture));
    UsingFileInfo info;
    QVERIFY(reread.getUsingFileInfo(kKey, info));
    QCOMPARE(info.name, QStringLiteral("Deck \"\u00e9\"\n"));
    QCOMPARE(info.pageCount, 12);
    QCOMPARE(info.contentFolder, QStringLiteral("/x"));
}

void TestUsingFileInfoManager::readerTolerance()
{
    ScenarioFixture fixture;
    // The bare 7 is skipped and "other" is ignored. Bad values fall back one field at a time
    // without losing their record: 2.5 is not whole, 1e12 does not fit an int, 5 is no string and
    // "3" is no number.
    ScenarioFixture::writeFile(fixture.usingFilesPath(),
                               "{\"files\": [7, {\"md5\": \"a\", \"pageCount\": 2.5, \"fileType\": 1e12, "
                               "\"name\": 5}, {\"md5\": \"a\", \"pageCount\": 3}, {\"md5\": \"b\", \"pageCount\": "
                               "\"3\"}], \"other\": 1}");
    UsingFileInfoManager files(folderOf(fixture));
    UsingFileInfo info;
    QVERIFY(files.getUsingFileInfo(QStringLiteral("a"), info));
    QCOMPARE(info.pageCount, 0);
    QCOMPARE(info.fileType, 0);
    QVERIFY(info.name.isEmpty());
    QVERIFY(files.getUsingFileInfo(QStringLiteral("b"), info));
    QCOMPARE(info.pageCount, 0);
    // Two records of one key: the first answers, then the second.
    QVERIFY(files.removeUsingFile(QStringLiteral("a")));
    QVERIFY(files.getUsingFileInfo(QStringLiteral("a"), info));
    QCOMPARE(info.pageCount, 3);
    QVERIFY(files.removeUsingFile(QStringLiteral("a")));
    QVERIFY(!files.removeUsingFile(QStringLiteral("a")));
}

void TestUsingFileInfoManager::brokenListKeptAside()
{
    ScenarioFixture fixture;
    const QByteArray broken("{\"files\": [{\"md5\": \"a\"");
    ScenarioFixture::writeFile(fixture.usingFilesPath(), broken);
    // Must exist before the manager, because the list is read, and the parse error reported,
    // during construction.
    MessageCapture capture;
    UsingFileInfoManager files(folderOf(fixture));
    QVERIFY(capture.messages().contains("parse json error"));
    QVERIFY(!files.containsFile(QStringLiteral("a")));
    QCOMPARE(ScenarioFixture::readFile(fixture.usingFilesPath() + QStringLiteral(".broken")), broken);
    // Saving afterwards starts a fresh list in the usual place; the unreadable text lives on only
    // in the .broken copy.
    files.saveUsingFileInfo();
    QCOMPARE(listFile(fixture), QJsonObject({{"files", QJsonArray()}}));
}

void TestUsingFileInfoManager::deletionsStayInsideTheCache_data()
{
    QTest::addColumn<QString>("description");   // relative to the cache folder; empty for none
    QTest::addColumn<QString>("contentFolder");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QString>("keptLine");

    // The two refusal messages tell the rules apart: a path must resolve inside the cache, and
    // must also lie within one source's folder under channelcontent.
    const QString outside = QStringLiteral("kept a file outside the user cache folder");
    const QString notOwn = QStringLiteral("kept a file outside a source's own content folder");
    // The folder is k while the record's key is kKey, so a folder qualifies by its place below
    // channelcontent, not by matching the key.
    QTest::newRow("inside") << "channelcontent/k/page.png" << "channelcontent/k" << true << QString();
    QTest::newRow("file only") << "channelcontent/k/page.png" << "" << true << QString();
    // The joined path still begins with the cache folder's text, so a plain prefix comparison
    // would let it through.
    QTest::newRow("outside by climbing") << "../outside/page.png" << "../outside" << false << outside;
    // Nothing in this path climbs; only resolving the link reveals that it leads outside.
    QTest::newRow("link out of the cache") << "link/page.png" << "link" << false << outside;
    QTest::newRow("the cache folder itself") << "" << "." << false << outside;
    QTest::newRow("sibling sharing the folder's name") << "../4242x/page.png" << "../4242x" << false << outside;
    // Inside the cache, yet deleting it would take every source's content along.
    QTest::newRow("the content root itself") << "" << "channelcontent" << false << notOwn;
    QTest::newRow("the content root, climbed to") << "" << "channelcontent/k/.." << false << notOwn;
    QTest::newRow("a file loose in the cache folder") << "keep.txt" << "" << false << notOwn;
    QTest::newRow("a file loose in the content root") << "channelcontent/loose.png" << "" << false << notOwn;
}

void TestUsingFileInfoManager::deletionsStayInsideTheCache()
{
    QFETCH(QString, description);
    QFETCH(QString, contentFolder);
    QFETCH(bool, deleted);
    QFETCH(QString, keptLine);

    ScenarioFixture fixture;
    const QString cache = fixture.cacheDir() + '/';
    ScenarioFixture::writeFile(cache + QStringLiteral("channelcontent/k/page.png"), "page");
    ScenarioFixture::writeFile(cache + QStringLiteral("channelcontent/other/page.png"), "another source's");
    ScenarioFixture::writeFile(cache + QStringLiteral("channelcontent/loose.png"), "loose");
    ScenarioFixture::writeFile(cache + QStringLiteral("../outside/page.png"), "keep");
    ScenarioFixture::writeFile(cache + QStringLiteral("../4242x/page.png"), "keep");
    // Made after ../outside has been filled, so the link has a real target.
    QVERIFY(QFile::link(cache + QStringLiteral("../outside"), cache + QStringLiteral("link")));
    ScenarioFixture::writeFile(cache + QStringLiteral("keep.txt"), "keep");

    UsingFileInfoManager files(folderOf(fixture));
    UsingFileInfo info;
    info.md5 = kKey;
    // An empty column must stay empty; joined to the prefix it would name the cache folder itself.
    info.description = description.isEmpty() ? QString() : cache + description;
    info.contentFolder = contentFolder.isEmpty() ? QString() : cache + contentFolder;
    files.addUsingFileInfo(info);
    MessageCapture capture;
    // Removal succeeds and drops the record even when the files on disk are refused and kept.
    QVERIFY(files.removeUsingFile(kKey));
    QVERIFY(!files.containsFile(kKey));

    if (!description.isEmpty())
        QCOMPARE(QFile::exists(info.description), !deleted);
    // In the "inside" row the whole content folder must go, not just the page in it.
    if (!contentFolder.isEmpty())
        QCOMPARE(QFileInfo::exists(info.contentFolder), !deleted);
    // These neighbours must survive in every row, including those where a deletion goes ahead.
    QVERIFY(QFile::exists(cache + QStringLiteral("keep.txt")));
    QVERIFY(QFile::exists(cache + QStringLiteral("../outside/page.png")));
    QVERIFY(QFile::exists(cache + QStringLiteral("../4242x/page.png")));
    QVERIFY(QFile::exists(cache + QStringLiteral("channelcontent/other/page.png")));
    if (!deleted)
        QVERIFY2(capture.count(keptLine) > 0, qPrintable(capture.joined()));
}

void TestUsingFileInfoManager::hostileKeyRefused()
{
    ScenarioFixture fixture;
    const QString picture = fixture.cacheDir() + QStringLiteral("/../sun.png");
    ScenarioFixture::writeFile(picture, "sun");
    UsingFileInfoManager files(folderOf(fixture));
    MessageCapture capture;
    // The key becomes a folder name under channelcontent: ".." would name the cache folder, and an
    // empty key the content root.
    for (const QString &key : {QStringLiteral("../../escape"), QStringLiteral(".."), QString()})
        QVERIFY(!files.addImageFile(5, picture, key, QStringLiteral("png")));
    QCOMPARE(capture.count("picture key refused for its content folder"), 3);
    // The refusal comes before any folder is made, so not even the content root appears.
    QVERIFY(!QFileInfo::exists(fixture.cacheDir() + QStringLiteral("/channelcontent")));
    QVERIFY(!QFileInfo::exists(fixture.cacheDir() + QStringLiteral("/../../escape")));
}

void TestUsingFileInfoManager::unknownCacheFolderWritesNothing()
{
    ScenarioFixture fixture;
    const QString picture = fixture.cacheDir() + QStringLiteral("/../sun.png");
    ScenarioFixture::writeFile(picture, "sun");
    // An empty path from the source means the cache folder is not known.
    UsingFileInfoManager files([] { return QString(); });
    QVERIFY(!files.addImageFile(5, picture, kKey, QStringLiteral("png")));
    // Adding a record needs no folder, so it is held in memory; the failed save below must warn
    // and not drop it.
    files.addUsingFileInfo({kKey, "Deck", "pdf", "/x", 1, 4, ""});
    MessageCapture capture;
    files.saveUsingFileInfo();
    QVERIFY(capture.count("no user cache folder") > 0);
    QVERIFY(files.containsFile(kKey));
}

OCUVI_TEST_CLASS(TestUsingFileInfoManager)
#include "tst_usingfileinfomanager.moc"
