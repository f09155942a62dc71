#include "installkit/ArchiveExtractor.h"

#include "ArchiveFixture.h"
#include "TestSuite.h"

#include <QtTest>

using ArchiveFixture::Entry;
using ArchiveFixture::Format;
using Listing = QMap<QString, QByteArray>;

Q_DECLARE_METATYPE(ArchiveFixture::Format)
Q_DECLARE_METATYPE(QList<ArchiveFixture::Entry>)

namespace {

const quint64 Cap = 64 * 1024 * 1024;

// Every file (with its bytes), folder ("name/") and link ("name -> target")
// below `root`.
Listing listing(const QString &root)
{
    Listing found;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        const QString name = QDir(root).relativeFilePath(path);
        if (info.isSymLink()) {
            found.insert(name + " -> " + info.symLinkTarget(), {});
        } else if (info.isDir()) {
            found.insert(name + "/", {});
        } else {
            QFile file(path);
            found.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)"));
        }
    }
    return found;
}

} // namespace

class TestArchiveExtractor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void extractsOrRefuses_data();
    void extractsOrRefuses();
    void replacesExistingFiles();
    void capCountsTheBytesReallyUnpacked();
    void reportsProgressAndLines();
    void refusesWhatIsNoArchive_data();
    void refusesWhatIsNoArchive();

private:
    ArchiveExtractor::Result extract(quint64 cap = Cap);

    std::unique_ptr<QTemporaryDir> m_work;
    QString m_archive;
    QString m_target;
    QString m_outside;
    QStringList m_lines;
};

void TestArchiveExtractor::init()
{
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_work->isValid());
    m_archive = m_work->filePath("archive");
    m_target = m_work->filePath("target");
    m_outside = m_work->filePath("outside");
    QVERIFY(QDir().mkpath(m_outside));
    m_lines.clear();
}

void TestArchiveExtractor::cleanup()
{
    m_work.reset();
}

ArchiveExtractor::Result TestArchiveExtractor::extract(quint64 cap)
{
    ArchiveExtractor::Options options;
    options.sizeCap = cap;
    options.line = [this](const QString &line) { m_lines.append(line); };
    return ArchiveExtractor::extract(m_archive, m_target, options);
}

void TestArchiveExtractor::extractsOrRefuses_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<QString>("refusal");   // empty: extracted
    QTest::addColumn<Listing>("expected");

    using ArchiveFixture::file;
    using ArchiveFixture::folder;
    using ArchiveFixture::link;
    const QList<Entry> tree{folder("sub/"), file("sub/b.txt", "bee"), file("a.txt", "ay")};
    const Listing treeListing{{"sub/", {}}, {"sub/b.txt", "bee"}, {"a.txt", "ay"}};
    const QByteArray outside = QFile::encodeName(QDir::tempPath()) + "/ocuvi-outside";

    QTest::newRow("tar") << Format::Tar << tree << QString() << treeListing;
    QTest::newRow("zip") << Format::Zip << tree << QString() << treeListing;
    QTest::newRow("7z") << Format::SevenZip << tree << QString() << treeListing;
    QTest::newRow("lzma stream") << Format::LzmaStream << QList<Entry>{file("ignored", "streamed")} << QString()
                                 << Listing{{"[Content]", "streamed"}};
    QTest::newRow("folders made for a file") << Format::Zip << QList<Entry>{file("x/y/z.txt", "z")} << QString()
                                             << Listing{{"x/", {}}, {"x/y/", {}}, {"x/y/z.txt", "z"}};
    QTest::newRow("a later duplicate wins") << Format::Tar << QList<Entry>{file("d.txt", "first"), file("d.txt", "second")}
                                            << QString() << Listing{{"d.txt", "second"}};
    QTest::newRow("link inside") << Format::Tar << QList<Entry>{file("sub/real", "r"), link(Entry::SymbolicLink, "sub/l", "real"),
                                                                 link(Entry::HardLink, "h", "sub/real")}
                                 << QString()
                                 << Listing{{"sub/", {}}, {"sub/real", "r"}, {"sub/l -> " + QString(), {}}, {"h", "r"}};

    // Every refusal names the entry; nothing is written for any of them.
    QTest::newRow("dot dot") << Format::Tar << QList<Entry>{file("ok.txt", "1"), file("../x", "x")} << "\"../x\"" << Listing();
    QTest::newRow("dot dot inside a path") << Format::Zip << QList<Entry>{file("a/../../x", "x")} << "\"a/../../x\""
                                           << Listing();
    QTest::newRow("absolute") << Format::Tar << QList<Entry>{file(outside + "/abs", "x")} << "absolute" << Listing();
    QTest::newRow("drive letter") << Format::Zip << QList<Entry>{file("C:/x", "x")} << "\"C:/x\"" << Listing();
    QTest::newRow("backslash") << Format::SevenZip << QList<Entry>{file("..\\x", "x")} << "backslash" << Listing();
    QTest::newRow("link to an absolute folder, then a file through it")
        << Format::Tar << QList<Entry>{link(Entry::SymbolicLink, "etc", outside), file("etc/passwd", "x")} << "\"etc\""
        << Listing();
    QTest::newRow("link climbing out") << Format::Tar << QList<Entry>{link(Entry::SymbolicLink, "sub/up", "../../..")}
                                       << "\"sub/up\"" << Listing();
    QTest::newRow("file through a link inside") << Format::Tar
                                                << QList<Entry>{folder("sub/"), link(Entry::SymbolicLink, "l", "sub"),
                                                                file("l/x", "x")}
                                                << "\"l/x\"" << Listing();
    QTest::newRow("hard link out") << Format::Tar << QList<Entry>{link(Entry::HardLink, "h", "../outside/x")} << "\"h\""
                                   << Listing();
    QTest::newRow("hard link to an absolute file") << Format::Tar << QList<Entry>{link(Entry::HardLink, "h", "/etc/passwd")}
                                                   << "\"h\"" << Listing();
    QTest::newRow("hard link to a link") << Format::Tar
                                         << QList<Entry>{link(Entry::SymbolicLink, "a/l", "../b"), link(Entry::HardLink, "h", "a/l")}
                                         << "\"h\"" << Listing();
    QTest::newRow("device node") << Format::Tar << QList<Entry>{{Entry::CharDevice, "null", {}, {}, -1}} << "\"null\""
                                 << Listing();
    QTest::newRow("fifo") << Format::Tar << QList<Entry>{{Entry::Fifo, "pipe", {}, {}, -1}} << "\"pipe\"" << Listing();
    QTest::newRow("name not in the file system's encoding") << Format::Tar << QList<Entry>{file("bad\xff\xfe.txt", "x")}
                                                            << "encoding" << Listing();
    QTest::newRow("encrypted") << Format::EncryptedZip << QList<Entry>{file("secret.txt", "s")} << "encrypted" << Listing();
}

void TestArchiveExtractor::extractsOrRefuses()
{
    QFETCH(Format, format);
    QFETCH(QList<Entry>, entries);
    QFETCH(QString, refusal);
    QFETCH(Listing, expected);
    QVERIFY(ArchiveFixture::write(m_archive, format, entries));

    const ArchiveExtractor::Result result = extract();
    QCOMPARE(result.ok, refusal.isEmpty());
    QVERIFY2(result.error.contains(refusal), qPrintable(result.error));
    Listing got = listing(m_target);
    // A link's target is shown resolved; the row names the link only.
    for (auto it = got.begin(); it != got.end();) {
        const int arrow = it.key().indexOf(" -> ");
        if (arrow < 0) {
            ++it;
            continue;
        }
        const QString link = it.key().left(arrow + 4);
        it = got.erase(it);
        got.insert(link, {});
    }
    QCOMPARE(got, expected);
    QCOMPARE(listing(m_outside), Listing());
    QVERIFY(!QFileInfo::exists(QDir::tempPath() + "/ocuvi-outside"));
    QVERIFY(!QFileInfo::exists(m_work->filePath("x")));
}

void TestArchiveExtractor::replacesExistingFiles()
{
    QVERIFY(QDir().mkpath(m_target + "/sub"));
    QFile old(m_target + "/sub/b.txt");
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("an older file") > 0);
    old.close();
    QVERIFY(QFile::link(m_outside, m_target + "/a.txt"));
    QVERIFY(ArchiveFixture::write(m_archive, Format::Zip,
                                  {ArchiveFixture::file("sub/b.txt", "new"), ArchiveFixture::file("a.txt", "ay")}));

    QVERIFY(extract().ok);
    // A link where a file goes is replaced, not written through.
    QCOMPARE(listing(m_target), (Listing{{"sub/", {}}, {"sub/b.txt", "new"}, {"a.txt", "ay"}}));
    QCOMPARE(listing(m_outside), Listing());
}

void TestArchiveExtractor::capCountsTheBytesReallyUnpacked()
{
    // A header claiming 10 GiB for 1 KiB of data, in an archive cut after it.
    Entry claiming = ArchiveFixture::file("huge.bin", QByteArray(1024, 'h'));
    claiming.claimedSize = 10LL << 30;
    QVERIFY(ArchiveFixture::write(m_archive, Format::Tar, {ArchiveFixture::file("small.txt", "s"), claiming}, 8192));
    ArchiveExtractor::Result result = extract();
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains("\"huge.bin\"") && result.error.contains(QString::number(Cap)), qPrintable(result.error));
    QCOMPARE(listing(m_target), Listing());

    // A stream declares no size: its bytes are counted as they come, and the
    // file cut off at the cap goes.
    QVERIFY(ArchiveFixture::write(m_archive, Format::LzmaStream, {ArchiveFixture::file("s", QByteArray(3 << 20, 'z'))}));
    result = extract(1 << 20);
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains("[Content]"), qPrintable(result.error));
    QCOMPARE(listing(m_target), Listing());
    QVERIFY(extract(3 << 20).ok);
    QCOMPARE(QFileInfo(m_target + "/[Content]").size(), qint64(3 << 20));
}

void TestArchiveExtractor::reportsProgressAndLines()
{
    QVERIFY(ArchiveFixture::write(m_archive, Format::Tar,
                                  {ArchiveFixture::folder("sub"), ArchiveFixture::file("sub/a", QByteArray(50, 'a')),
                                   ArchiveFixture::file("b", QByteArray(150, 'b'))}));
    const QString canonicalTarget = QFileInfo(m_work->path()).canonicalFilePath() + "/target";
    const QStringList expectedLines{"DirBegin:" + canonicalTarget + "/sub", "FileDone:" + canonicalTarget + "/sub",
                                    "FileBegin:" + canonicalTarget + "/sub/a", "FileDone:" + canonicalTarget + "/sub/a",
                                    "FileBegin:" + canonicalTarget + "/b", "FileDone:" + canonicalTarget + "/b"};
    // With or without a trailing separator, the same targets.
    for (const QString &target : {m_target, m_target + "/"}) {
        QStringList progress;
        QStringList lines;
        ArchiveExtractor::Options options;
        options.sizeCap = Cap;
        options.labelPrefix = "Installing";
        options.line = [&lines](const QString &line) { lines.append(line); };
        options.progress = [&progress](int percent, const QString &label) {
            progress.append(QString::number(percent) + "|" + label);
        };
        QVERIFY(ArchiveExtractor::extract(m_archive, target, options).ok);
        QCOMPARE(progress, (QStringList{"25|Installing 25%", "100|Installing 100%"}));
        QCOMPARE(lines, expectedLines);
    }

    // A stream declares no total: no percentage at all.
    QVERIFY(ArchiveFixture::write(m_archive, Format::LzmaStream, {ArchiveFixture::file("s", "data")}));
    int calls = 0;
    ArchiveExtractor::Options options;
    options.sizeCap = Cap;
    options.progress = [&calls](int, const QString &) { ++calls; };
    QVERIFY(ArchiveExtractor::extract(m_archive, m_target, options).ok);
    QCOMPARE(calls, 0);
}

void TestArchiveExtractor::refusesWhatIsNoArchive_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("keepBytes");   // -1: the content as it stands
    QTest::addColumn<QString>("message");

    // Cut inside the second file's data.
    QTest::newRow("cut tar") << QByteArray() << qint64(2500) << "\"second.txt\" cannot be read: Truncated";
    QTest::newRow("plain text") << QByteArray("not an archive at all\n") << qint64(-1) << "not an archive";
    QTest::newRow("empty file") << QByteArray() << qint64(-1) << "not an archive";
    // The x86 filter byte, then lzma properties, a 64 KiB dictionary and a size.
    QTest::newRow("LZMA86") << QByteArray::fromHex("015d00000100ff00000000000000000000") << qint64(-1) << "LZMA86";
}

void TestArchiveExtractor::refusesWhatIsNoArchive()
{
    QFETCH(QByteArray, content);
    QFETCH(qint64, keepBytes);
    QFETCH(QString, message);
    if (keepBytes >= 0) {
        QVERIFY(ArchiveFixture::write(m_archive, Format::Tar,
                                      {ArchiveFixture::file("first.txt", QByteArray(600, '1')),
                                       ArchiveFixture::file("second.txt", QByteArray(4000, '2'))},
                                      keepBytes));
    } else {
        QFile out(m_archive);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(content) == content.size());
    }
    const ArchiveExtractor::Result result = extract();
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    QVERIFY2(result.error.contains(message), qPrintable(result.error));
    QCOMPARE(listing(m_target), Listing());
}

OCUVI_TEST_CLASS(TestArchiveExtractor)
#include "tst_archiveextractor.moc"
