// The media library's catalogue: the request language, the category and
// item answers with their change tests, local names from hostile answers,
// the start-up purge of small posters, the recent list's file and a cache
// that cannot be made.
#include "MediaLibFixture.h"
#include "StudioTestHome.h"
#include "TestSuite.h"
#include "studiodesk/medialibrary/MediaLibCache.h"
#include "studiodesk/medialibrary/MediaLibRecentList.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A null name leaves the key out altogether, while an empty but non-null one is sent as an empty
// text. The file type is fixed at 1.
QJsonObject catalogueItem(int uniqId, const QString &name, const QString &poster, const QString &file, int classify = 4)
{
    QJsonObject object{{"uniqId", uniqId}, {"poster", poster}, {"file", file}, {"classify", classify}, {"fileType", 1}};
    if (!name.isNull())
        object.insert("name", name);
    return object;
}

// The marker keeps a file that is absent apart from one that is there with zero length, which
// gives an empty array.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// One service runs for the whole class, while the folder and the service's state are renewed
// before every test and every data row. Most tests pass answers straight to the manager's slots,
// which removes network timing; the service matters where requests are counted.
class TestMediaLibCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void requestLanguage_data();
    void requestLanguage();
    void categoryAnswersStoreOnceThenUpdate();
    void firstAnswerWithoutCategoriesMakesTheNextAnUpdate();
    void itemAnswersKeepEqualListsAndFlags();
    void localNames_data();
    void localNames();
    void purgeReadsPosterSizes_data();
    void purgeReadsPosterSizes();
    void recentListKeepsNewestFirst();
    void recentFileOfEveryShape_data();
    void recentFileOfEveryShape();
    void cacheThatCannotBeMadeIsOff();

private:
    std::unique_ptr<MediaLibService> m_service;
    std::unique_ptr<QTemporaryDir> m_folder;
    // Valid once init() has made the folder. The subfolder is named here but not created, so a
    // test that plants files in it must make it first.
    QString root() const { return m_folder->filePath(QStringLiteral("medialibrary")); }
};

// A failed check here makes Qt Test skip all the tests, so none runs against a shared settings
// store or without the service.
void TestMediaLibCatalogue::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
    m_service = std::make_unique<MediaLibService>(studioTestHome().path() + QStringLiteral("/medialib-service"));
    QVERIFY2(m_service->start(), qPrintable(m_service->service->output()));
}

void TestMediaLibCatalogue::cleanupTestCase()
{
    m_folder.reset();
    m_service.reset();
}

// Replacing the pointer deletes the previous temporary folder with its contents, so no cached file
// or recent list reaches the next row. The service's reset also sets its request counts back.
void TestMediaLibCatalogue::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_service->service->reset());
}

// The match is exact and case sensitive: "zh" and "zh-tw" ask for "zh", while "zh-TW", "zh_CN" and
// an empty language fall back to "en".
void TestMediaLibCatalogue::requestLanguage_data()
{
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QString>("request");
    QTest::newRow("zh") << "zh" << "zh";
    QTest::newRow("zh-tw") << "zh-tw" << "zh";
    QTest::newRow("zh-TW") << "zh-TW" << "en";
    QTest::newRow("zh_CN") << "zh_CN" << "en";
    QTest::newRow("en-us") << "en-us" << "en";
    QTest::newRow("empty") << "" << "en";
}

// The language goes out with every request of the catalogue.
void TestMediaLibCatalogue::requestLanguage()
{
    QFETCH(QString, interface);
    QFETCH(QString, request);
    TestMediaLibManager catalogue(root(), interface);
    QCOMPARE(catalogue.requestLanguage(), request);
    // The spy is connected before the request starts, so the answer's signal cannot slip by before
    // the wait.
    QSignalSpy answered(&catalogue, &MediaLibManager::signalMLTypeRequestFinished);
    catalogue.initMediaLibData();
    QVERIFY(answered.wait(kMediaLibWaitMs));
    const QJsonArray requests = m_service->service->requests();
    QVERIFY(!requests.isEmpty());
    QVERIFY2(requests.first().toObject().value("query").toString().contains("language=" + request),
             qPrintable(QJsonDocument(requests.first().toObject()).toJson()));
}

void TestMediaLibCatalogue::categoryAnswersStoreOnceThenUpdate()
{
    TestMediaLibManager catalogue(root());
    QSignalSpy first(&catalogue, &MediaLibManager::signalMLTypeRequestFinished);
    QSignalSpy update(&catalogue, &MediaLibManager::signalMLTypeRequestFinishedNeedUpdate);
    QJsonArray categories = mediaLibCategories(2, 1);
    // Placed between ids 1 and 2, so the skip has to close the gap: the list must hold two entries
    // with id 2 at index 1, not id 9.
    categories.insert(1, QJsonObject{{"id", 9}});   // no name: skipped
    const QByteArray answer = mediaLibAnswer("categories", categories);
    catalogue.slotGetMediaLibTypeData(0, 0, answer);
    QCOMPARE(first.count(), 1);
    QCOMPARE(catalogue.getMLTypeList().size(), 2);
    QCOMPARE(catalogue.getMLTypeList().at(1).id, 2);
    // Storing the first list asks for the items of its categories, here two requests for two
    // categories. They go out through the event loop, hence the wait.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requestsFor("/api/v1/medialib/resources"), 2, kMediaLibWaitMs);

    // The same again, and failures of any code: nothing.
    catalogue.slotGetMediaLibTypeData(0, 0, answer);
    // The failures carry an empty category list on purpose. Had either been applied, the held list
    // would have been cleared, so a size of 2 shows that the code is looked at before the payload
    // is used.
    catalogue.slotGetMediaLibTypeData(5, 0, mediaLibAnswer("categories", QJsonArray()));
    catalogue.slotGetMediaLibTypeData(0, 1006, mediaLibAnswer("categories", QJsonArray()));
    QCOMPARE(first.count(), 1);
    QCOMPARE(update.count(), 0);
    QCOMPARE(catalogue.getMLTypeList().size(), 2);

    // A changed list replaces the held one and asks for nothing.
    QVERIFY(m_service->service->reset());
    catalogue.slotGetMediaLibTypeData(0, 0, mediaLibAnswer("categories", mediaLibCategories(3, 5)));
    QCOMPARE(update.count(), 1);
    QCOMPARE(catalogue.getMLTypeList().first().id, 5);
    QCOMPARE(first.count(), 1);
    // This request acts as a marker: waiting for it to arrive gives any unwanted item request time
    // to reach the service before the zero is checked.
    catalogue.requestMediaLibType();
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requestsFor("/api/v1/medialib/categories"), 1, kMediaLibWaitMs);
    QCOMPARE(m_service->requestsFor("/api/v1/medialib/resources"), 0);
}

void TestMediaLibCatalogue::firstAnswerWithoutCategoriesMakesTheNextAnUpdate()
{
    TestMediaLibManager catalogue(root());
    QSignalSpy first(&catalogue, &MediaLibManager::signalMLTypeRequestFinished);
    QSignalSpy update(&catalogue, &MediaLibManager::signalMLTypeRequestFinishedNeedUpdate);
    // A successful answer without a category list emits nothing, but it still uses up the "first
    // answer" state. The repeat shows that a second one is just as silent.
    catalogue.slotGetMediaLibTypeData(0, 0, QByteArray("{\"code\":0,\"data\":{\"other\":1}}"));
    catalogue.slotGetMediaLibTypeData(0, 0, QByteArray("{\"code\":0,\"data\":{\"other\":1}}"));
    QCOMPARE(first.count() + update.count(), 0);
    catalogue.slotGetMediaLibTypeData(0, 0, mediaLibAnswer("categories", mediaLibCategories(2)));
    // The list goes from empty to two entries, yet it is reported as an update. A listener that
    // fills its view on the first signal alone would miss this case.
    QCOMPARE(first.count(), 0);
    QCOMPARE(update.count(), 1);
    QCOMPARE(catalogue.getMLTypeList().size(), 2);
    // Not JSON is an empty payload: a change that clears the list.
    catalogue.slotGetMediaLibTypeData(0, 0, QByteArray("<html>"));
    QVERIFY(catalogue.getMLTypeList().isEmpty());
    // The count is still the 1 from the answer before: the list was cleared without an update
    // signal.
    QCOMPARE(update.count(), 1);
}

void TestMediaLibCatalogue::itemAnswersKeepEqualListsAndFlags()
{
    TestMediaLibManager catalogue(root());
    // Comes before the answers because the test then writes into the file cache folder, which has
    // to exist by that point.
    catalogue.loadMLRecentlyInfos();
    QSignalSpy first(&catalogue, &MediaLibManager::signalMLTypeContentRequestFinishedByClassify);
    QSignalSpy update(&catalogue, &MediaLibManager::signalMLTypeContentRequestFinishedNeedUpdate);
    catalogue.slotGetMediaLibTypeContentInfo(0, 0, mediaLibAnswer("resources", QJsonArray()));
    QCOMPARE(first.count(), 1);
    // With no items there is no category to read from them, so the signal carries 0.
    QCOMPARE(first.first().first().toInt(), 0);

    const QJsonArray items{catalogueItem(1, "Sunset", "https://cdn.test/p/s.png", "https://cdn.test/v/clip.mp4?sig=1"),
                           catalogueItem(2, "Sea", "https://cdn.test/p/sea.png", "https://cdn.test/v/sea.mp4")};
    // An empty file under the expected local name is enough to count as downloaded. That name
    // joins the item's name to the suffix in its address, without the query: "Sunset" and
    // "clip.mp4?sig=1" give "Sunset.mp4".
    QVERIFY(QFile(catalogue.getMLFileCachePath() + "/Sunset.mp4").open(QIODevice::WriteOnly));
    catalogue.slotGetMediaLibTypeContentInfo(0, 0, mediaLibAnswer("resources", items));
    QCOMPARE(first.count(), 2);
    QCOMPARE(first.last().first().toInt(), 4);
    QCOMPARE(catalogue.getMLContentByClassify(4).first().fileDownloaded, true);
    // Sets the flag in memory with no poster on disk. That makes it a probe: a list rebuilt from
    // the folders would lose it, a kept list still has it.
    catalogue.slotDownloadFinished(4, 2, DOWNLOAD_POSTER);
    QVERIFY(catalogue.getMLContentByClassify(4).at(1).posterDownloaded);

    // The same items again keep what was learnt about them.
    catalogue.slotGetMediaLibTypeContentInfo(0, 0, mediaLibAnswer("resources", items));
    QCOMPARE(update.count(), 0);
    QVERIFY(catalogue.getMLContentByClassify(4).at(1).posterDownloaded);
    // A changed item replaces the list, its flags read again from the folders.
    QJsonArray changed = items;
    // Only the poster address of the second item differs, which is enough to make the whole list
    // count as changed.
    changed.replace(1, catalogueItem(2, "Sea", "https://cdn.test/p/sea2.png", "https://cdn.test/v/sea.mp4"));
    catalogue.slotGetMediaLibTypeContentInfo(0, 0, mediaLibAnswer("resources", changed));
    QCOMPARE(update.count(), 1);
    // The rebuilt entry looks for its poster in the folder and finds none, so the flag set by hand
    // is gone.
    QVERIFY(!catalogue.getMLContentByClassify(4).at(1).posterDownloaded);
    QVERIFY(catalogue.getMLContentByClassify(99).isEmpty());
}

// The file name takes its base from the last path part of the item's name, or else from the
// address, or else from the id 7 that the test uses. The suffix comes from the address. Poster
// names ignore the item's name and come from the address or the id.
void TestMediaLibCatalogue::localNames_data()
{
    QTest::addColumn<QJsonValue>("name");
    QTest::addColumn<QString>("poster");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("posterName");
    QTest::addColumn<QString>("fileName");
    const QString p = QStringLiteral("https://cdn.test/p/");
    const QString v = QStringLiteral("https://cdn.test/v/");
    QTest::newRow("name and suffix") << QJsonValue("Sunset") << p + "s.png" << v + "clip.mp4?sig=1" << "s.png"
                                     << "Sunset.mp4";
    QTest::newRow("no name") << QJsonValue() << p + "s.png" << v + "clip.mp4" << "s.png" << "clip.mp4";
    // The dot is added even when the address has no suffix, so the name ends in it.
    QTest::newRow("no dot") << QJsonValue("Sunset") << p + "s.png" << v + "clip" << "s.png" << "Sunset.";
    QTest::newRow("encoded blank") << QJsonValue() << p + "a%20b.png" << v + "a%20b.mp4" << "a b.png" << "a b.mp4";
    QTest::newRow("separators in the name") << QJsonValue("../../etc/x") << p + "s.png" << v + "c.mp4" << "s.png"
                                            << "x.mp4";
    QTest::newRow("backslashes") << QJsonValue("..\\..\\x") << p + "s.png" << v + "c.mp4" << "s.png" << "x.mp4";
    // A name that is only dots is refused, and the address supplies the whole of "c.mp4".
    QTest::newRow("dot dot name") << QJsonValue("..") << p + "s.png" << v + "c.mp4" << "s.png" << "c.mp4";
    // Decoding comes before the cut at separators: "..%2Fup.mp4" becomes "../up.mp4" and then
    // "up.mp4". Cutting first would leave the separators in the name.
    QTest::newRow("encoded separators") << QJsonValue() << p + "..%2F..%2Fup.png" << v + "..%2Fup.mp4" << "up.png"
                                        << "up.mp4";
    // Both addresses end in a slash, so their last segment is empty and the id steps in: "7.png"
    // for the poster, and "7." for the file, which has no suffix to take.
    QTest::newRow("empty segments") << QJsonValue("") << p << v << "7.png" << "7.";
    QTest::newRow("dot segments") << QJsonValue() << p + "%2E%2E" << v + "%2E" << "7.png" << "7.";
    // The limit of 200 characters applies to the finished name. 300 letters and ".mp4" make 304,
    // and the cut removes the suffix along with the extra letters.
    QTest::newRow("long name") << QJsonValue(QString(300, 'n')) << p + "s.png" << v + "c.mp4" << "s.png"
                               << QString(200, 'n');
    // A number is treated as no name at all; it is not turned into "12".
    QTest::newRow("name not text") << QJsonValue(12) << p + "s.png" << v + "c.mp4" << "s.png" << "c.mp4";
}

// Every local name is one plain name inside its folder.
void TestMediaLibCatalogue::localNames()
{
    QFETCH(QJsonValue, name);
    QFETCH(QString, poster);
    QFETCH(QString, file);
    QFETCH(QString, posterName);
    QFETCH(QString, fileName);
    TestMediaLibManager catalogue(root());
    catalogue.loadMLRecentlyInfos();
    // Built by hand because the name may be any kind of JSON value here, not just a text.
    QJsonObject entry{{"uniqId", 7}, {"poster", poster}, {"file", file}, {"classify", 3}};
    if (!name.isUndefined() && !name.isNull())
        entry.insert("name", name);
    catalogue.slotGetMediaLibTypeContentInfo(0, 0, mediaLibAnswer("resources", QJsonArray{entry}));
    // value() returns a default entry if the list is empty, so a rejected item fails the
    // comparison instead of indexing past the end.
    const MLContentInfo held = catalogue.getMLContentByClassify(3).value(0);
    QCOMPARE(held.posterName, posterName);
    QCOMPARE(held.fileName, fileName);
    const QString path = MediaLibCache::pathIn(catalogue.getMLFileCachePath(), held.fileName);
    // Compares the parent folder of the joined path with the cache folder. A separator or a dot
    // segment left in the name would change that parent, even if the name matched the expected
    // text.
    QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(catalogue.getMLFileCachePath()).absoluteFilePath());
}

// The smallest poster kept is 100 x 50, both limits included. 99 x 300 fails on width alone and
// 300 x 49 on height alone. A file whose size cannot be read is removed as well.
void TestMediaLibCatalogue::purgeReadsPosterSizes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("kept");
    QTest::newRow("99 x 300") << pngOf(QSize(99, 300)) << false;
    QTest::newRow("300 x 49") << pngOf(QSize(300, 49)) << false;
    QTest::newRow("100 x 50") << pngOf(QSize(100, 50)) << true;
    QTest::newRow("corrupt") << QByteArray("\x89PNG not really") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestMediaLibCatalogue::purgeReadsPosterSizes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, kept);
    // The poster is planted before the manager exists, as the purge deals with what an earlier run
    // left behind.
    const QString poster = root() + QStringLiteral("/poster/p.png");
    QVERIFY(QDir().mkpath(QFileInfo(poster).path()));
    QFile file(poster);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    // Closing flushes the bytes to disk, so the purge reads the complete image.
    file.close();
    TestMediaLibManager catalogue(root());
    catalogue.loadMLRecentlyInfos();
    // No wait is needed: the purge is finished when the load returns.
    QCOMPARE(QFile::exists(poster), kept);
}

void TestMediaLibCatalogue::recentListKeepsNewestFirst()
{
    TestMediaLibManager catalogue(root());
    catalogue.loadMLRecentlyInfos();
    const QString path = root() + QStringLiteral("/recentlydatainfo.ini");
    catalogue.writeMLRecentDataConfig();
    QVERIFY(QFile::exists(path));
    // An empty list is written as a file of zero length, not as JSON with an empty array.
    QCOMPARE(QFileInfo(path).size(), 0);
    // Adding 7, 8 and 7 again moves the known id to the front without a second entry: 7, then 8 7,
    // then 7 8. Id 8 has its own file type, so a mix-up of entries would show.
    for (int id : {7, 8, 7})
        catalogue.addMLRecentlyInfo(id, id == 8 ? 2 : 1, QStringLiteral("/p/%1.png").arg(id), QStringLiteral("/f/%1").arg(id));
    const auto ids = [](const QList<MLRecentlyInfo> &list) {
        QList<int> out;
        for (const MLRecentlyInfo &entry : list)
            out.append(entry.uniqid);
        return out;
    };
    QCOMPARE(ids(catalogue.getMLRecentlyInfos()), QList<int>({7, 8}));
    bool carried = false;
    // Reads the file without a save call in between, which shows that adding an entry also writes
    // the list.
    const QList<MLRecentlyInfo> read = MediaLibRecentList::load(path, &carried);
    QCOMPARE(ids(read), QList<int>({7, 8}));
    QCOMPARE(read.at(1).fileType, 2);
    QCOMPARE(read.at(1).filePath, QString("/f/8"));

    for (int id = 100; id < 131; ++id)
        catalogue.addMLRecentlyInfo(id, 1, QString(), QString());
    // 31 new ids, 100 to 130, join the two held ones, and memory keeps all 33. The limit of 30
    // applies to the file, which drops the oldest and starts with 130.
    QCOMPARE(catalogue.getMLRecentlyInfos().size(), 33);
    const QList<MLRecentlyInfo> written = MediaLibRecentList::load(path, &carried);
    QCOMPARE(written.size(), 30);
    QCOMPARE(written.first().uniqid, 130);
    // The next start reads the 30 the file holds.
    TestMediaLibManager next(root());
    next.loadMLRecentlyInfos();
    QCOMPARE(next.getMLRecentlyInfos().size(), 30);
    // Hidden files are counted too, so a temporary file left over from writing the list would fail
    // this.
    QVERIFY(QDir(root()).entryList(QDir::Files | QDir::Hidden).size() == 1);
}

void TestMediaLibCatalogue::recentFileOfEveryShape_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QList<int>>("fileTypes");
    QTest::addColumn<QByteArray>("fileAfter");   // "<same>" when left as it was
    // A marker is needed because an empty array already has a meaning in this column: the file was
    // emptied.
    const QByteArray same("<same>");
    // When no entry has a file type the whole list is dropped and the file is cut to zero length,
    // although the entry is otherwise complete.
    QTest::newRow("no fileType anywhere")
        << QByteArray(R"({"recentlist":[{"uniqid":1,"posterpath":"/p","filepath":"/f"}]})") << QList<int>()
        << QList<int>() << QByteArray();
    // One entry with a file type is enough to keep the list; the entry without one gets 1.
    QTest::newRow("mixed") << QByteArray(R"({"recentlist":[{"uniqid":1,"fileType":2},{"uniqid":2}]})")
                           << QList<int>({1, 2}) << QList<int>({2, 1}) << same;
    QTest::newRow("elements not objects")
        << QByteArray(R"({"recentlist":[3,"x",{"uniqid":4,"fileType":1},null]})") << QList<int>({4})
        << QList<int>({1}) << same;
    // An id given as text is not converted: the entry stays, with id 0.
    QTest::newRow("uniqid as text") << QByteArray(R"({"recentlist":[{"uniqid":"5","fileType":1}]})")
                                    << QList<int>({0}) << QList<int>({1}) << same;
    // Content that cannot be parsed gives an empty list but stays on disk untouched, unlike valid
    // JSON whose list is not an array, which is emptied.
    QTest::newRow("not JSON") << QByteArray("recent: none") << QList<int>() << QList<int>() << same;
    QTest::newRow("zero length") << QByteArray() << QList<int>() << QList<int>() << same;
    QTest::newRow("list not an array") << QByteArray(R"({"recentlist":{"uniqid":1}})") << QList<int>()
                                       << QList<int>() << QByteArray();
}

// Paths of files that are gone stay in the list: the picker deals with them.
void TestMediaLibCatalogue::recentFileOfEveryShape()
{
    QFETCH(QByteArray, content);
    QFETCH(QList<int>, ids);
    QFETCH(QList<int>, fileTypes);
    QFETCH(QByteArray, fileAfter);
    const QString path = root() + QStringLiteral("/recentlydatainfo.ini");
    // Opening a file for writing does not create missing folders, so the root is made first.
    QVERIFY(QDir().mkpath(root()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    file.close();
    TestMediaLibManager catalogue(root());
    catalogue.loadMLRecentlyInfos();
    QList<int> readIds;
    QList<int> readTypes;
    for (const MLRecentlyInfo &entry : catalogue.getMLRecentlyInfos()) {
        readIds.append(entry.uniqid);
        readTypes.append(entry.fileType);
    }
    QCOMPARE(readIds, ids);
    QCOMPARE(readTypes, fileTypes);
    // Checks the file as well as the list, since loading may rewrite it. A deleted file would read
    // as the missing marker and so not pass for an emptied one.
    QCOMPARE(readAll(path), fileAfter == "<same>" ? content : fileAfter);
}

// Nothing is read or written without a cache; a file download fails, a
// poster is left missing, and no request leaves for either.
void TestMediaLibCatalogue::cacheThatCannotBeMadeIsOff()
{
    // A plain file stands where a parent folder is needed, so creating the cache below it fails
    // whatever rights the test runs with.
    const QString blocker = m_folder->filePath(QStringLiteral("blocked"));
    QVERIFY(QFile(blocker).open(QIODevice::WriteOnly));
    TestMediaLibManager catalogue(blocker + QStringLiteral("/medialibrary"));
    catalogue.loadMLRecentlyInfos();
    // An empty path is how the manager reports that it has no cache.
    QVERIFY(catalogue.getMLPosterCachePath().isEmpty());
    catalogue.addMLRecentlyInfo(1, 1, QStringLiteral("/p"), QStringLiteral("/f"));
    QCOMPARE(catalogue.getMLRecentlyInfos().size(), 1);
    // Joining the file name to an empty cache path would give a path at the root of the file
    // system, so this checks that nothing was written there.
    QVERIFY(!QFile::exists(QStringLiteral("/recentlydatainfo.ini")));
    QSignalSpy failed(&catalogue, &MediaLibManager::signalDownloadFailedByID);
    QSignalSpy finished(&catalogue, &MediaLibManager::signalDownloadFinishedByID);
    // The service really offers this poster, so a failure below cannot be blamed on missing
    // content.
    const QString url = m_service->content(QStringLiteral("ml/off.png"), pngOf(QSize(120, 60)));
    catalogue.toDownLoadFileByUniqID(3, url, 9, QStringLiteral("off.png"));
    catalogue.startToDownloadTask(3, url, 9, DOWNLOAD_POSTER, QStringLiteral("off.png"));
    // Both calls have been made by now, so the single failure belongs to the file download; the
    // poster reports neither failure nor success.
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().at(1).toInt(), 9);
    QCOMPARE(failed.first().at(2).value<DownloadMLType>(), DOWNLOAD_FILE);
    QCOMPARE(finished.count(), 0);
    // Neither call leaves a task behind that could start later.
    QCOMPARE(catalogue.getDownloadTaskCount(), 0);
    QCOMPARE(m_service->requestsFor("/content/ml/off.png"), 0);
}

OCUVI_TEST_CLASS(TestMediaLibCatalogue)
#include "tst_medialibcatalogue.moc"
