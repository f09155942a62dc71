/*
 * Checks how a pending card in a channel's transitions turns into a source once its converted file
 * is ready. Each case fills a ChannelData by hand, registers file info in a UsingFileInfoManager
 * where needed, calls the static functions of PendingFileResults and reads the changed channel
 * back. The md5 is the key that ties a card to its file info, so both must carry the same value.
 * No window or service is involved.
 */
#include "studiodesk/scenario/PendingFileResults.h"
#include "studiodesk/UsingFileInfoManager.h"

#include "MessageCapture.h"
#include "TestSuite.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Only the key and the name are set; every other field, the failed flag among them, keeps its
// default.
TransitionData pending(const QString &md5, const QString &name)
{
    TransitionData data;
    data.md5 = md5;
    data.name = name;
    return data;
}

} // namespace

class TestPendingFiles : public QObject
{
    Q_OBJECT

private slots:
    void finishedFileType_data();
    void finishedFileType();
    void finishedFileBecomesASource();
    void laterRecordOfAKeyGoesFirst();
    void unknownOrUnlistedFilesChangeNothing();
};

void TestPendingFiles::finishedFileType_data()
{
    // The last column is the expected result. Page count matters as well as file type: one page
    // gives 5, twelve pages give 6, and files of type 15 or 2 with no pages still give 5.
    QTest::addColumn<int>("fileType");
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<int>("sourceType");
    QTest::newRow("single-page pdf") << 4 << 1 << 5;
    QTest::newRow("12-page slide show") << 1 << 12 << 6;
    QTest::newRow("cloud picture") << 12 << 0 << 0;
    QTest::newRow("picture") << 5 << 0 << 0;
    QTest::newRow("animated picture") << 16 << 0 << 11;
    QTest::newRow("downloaded audio") << 13 << 0 << 4;
    QTest::newRow("local video") << 7 << 0 << 3;
    QTest::newRow("webp without pages") << 15 << 0 << 5;
    QTest::newRow("word document without pages") << 2 << 0 << 5;
}

void TestPendingFiles::finishedFileType()
{
    QFETCH(int, fileType);
    QFETCH(int, pageCount);
    QFETCH(int, sourceType);
    QCOMPARE(PendingFileResults::sourceTypeFor(fileType, pageCount), sourceType);
}

void TestPendingFiles::finishedFileBecomesASource()
{
    // Declared before the manager, so the folder is removed only after the manager that asks for
    // its path is destroyed.
    QTemporaryDir cache;
    const QString folder = cache.path();
    UsingFileInfoManager files([folder] { return folder; });
    UsingFileInfo info;
    info.md5 = "0123456789abcdef0123456789abcdef";
    info.name = "Slides";
    info.ext = "pptx";
    info.pageCount = 12;
    info.fileType = 1;
    info.contentFolder = folder + "/channelcontent/" + info.md5;
    info.description = info.contentFolder;
    files.addUsingFileInfo(info);

    ChannelData empty;
    // The channel starts with no sources and no selection, so the finished file must also become
    // the selected source.
    empty.transitions << pending(info.md5, "Slides");
    PendingFileResults::finish(empty, info.md5, files);
    QVERIFY(empty.transitions.isEmpty());
    QCOMPARE(empty.sources.size(), 1);
    const SourceData source = empty.sources.first();
    QCOMPARE(empty.sourceSel, source.sourceId);
    // 38 characters is the length of a UUID text with braces: 32 hex digits, 4 hyphens and 2
    // braces.
    QCOMPARE(source.sourceId.size(), 38);
    QCOMPARE(source.type, 6);
    QCOMPARE(source.md5, info.md5);
    QCOMPARE(source.pageCount, 12);
    QCOMPARE(source.contentFolder, info.contentFolder);

    // A channel that shows something keeps showing it.
    ChannelData busy;
    SourceData shown;
    shown.sourceId = "shown";
    busy.sources << shown;
    busy.sourceSel = "shown";
    busy.transitions << pending(info.md5, "Slides");
    PendingFileResults::finish(busy, info.md5, files);
    QCOMPARE(busy.sources.size(), 2);
    QCOMPARE(busy.sourceSel, QString("shown"));
}

void TestPendingFiles::laterRecordOfAKeyGoesFirst()
{
    QTemporaryDir cache;
    const QString folder = cache.path();
    UsingFileInfoManager files([folder] { return folder; });
    UsingFileInfo info;
    info.md5 = "fedcba9876543210fedcba9876543210";
    info.fileType = 5;
    files.addUsingFileInfo(info);

    ChannelData channel;
    // Two cards share a key, with a foreign one between them. Both fail and finish search from the
    // end: fail marks index 2, the first finish removes "later" and leaves "earlier" and "x", the
    // second removes "earlier" and leaves "x".
    channel.transitions << pending(info.md5, "earlier") << pending("other", "x") << pending(info.md5, "later");
    PendingFileResults::fail(channel, info.md5);
    QVERIFY(channel.transitions.at(2).failed);
    QVERIFY(!channel.transitions.at(0).failed);

    PendingFileResults::finish(channel, info.md5, files);
    QCOMPARE(channel.transitions.size(), 2);
    QCOMPARE(channel.transitions.last().name, QString("x"));
    PendingFileResults::finish(channel, info.md5, files);
    QCOMPARE(channel.transitions.size(), 1);
    QCOMPARE(channel.sources.size(), 2);
    QCOMPARE(channel.sources.first().type, 0);
}

void TestPendingFiles::unknownOrUnlistedFilesChangeNothing()
{
    QTemporaryDir cache;
    const QString folder = cache.path();
    UsingFileInfoManager files([folder] { return folder; });
    ChannelData channel;
    channel.transitions << pending("notlisted", "card");

    MessageCapture log;
    // No card has this key, so finish returns silently. The next call does match a card but finds
    // no file info: it logs once and leaves the card in place, not marked as failed.
    PendingFileResults::finish(channel, "nomatch", files);
    QVERIFY(log.messages().isEmpty());
    PendingFileResults::finish(channel, "notlisted", files);
    QCOMPARE(log.count("get converted file info failed"), 1);
    QCOMPARE(channel.transitions.size(), 1);
    QVERIFY(!channel.transitions.first().failed);
    QVERIFY(channel.sources.isEmpty());
}

OCUVI_TEST_CLASS(TestPendingFiles)
#include "tst_pendingfiles.moc"
