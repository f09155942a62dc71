// Incremental patches: a BSDIFF40 patch turns the installed file into the
// new one with both digests checked, and every hostile patch fails without
// writing the target.
#include "BsdiffControl.h"
#include "BsdiffReader.h"
#include "Utils.h"

#include "BsdiffWriter.h"
#include "TestSuite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

// Each test makes its own temporary folders, so the tests neither share state nor depend on their
// order.
class TestBsdiff : public QObject
{
    Q_OBJECT

private slots:
    void fixturePatchTurnsOldIntoNew();
    void hostilePatchesFail_data();
    void hostilePatchesFail();
    void readerEdges();
};

namespace {

// A fixed seed gives the same bytes on each run, so a failure can be repeated.
QByteArray sample(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray data(size, '\0');
    for (char &c : data)
        c = char(random.bounded(256));
    return data;
}

void write(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(data);
}

QByteArray md5(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex();
}

// The old file with a few changed bytes and a longer end.
QByteArray changed(const QByteArray &old)
{
    QByteArray next = old;
    // For 5,000 bytes this touches bytes 10 and 2,500 and the return adds 13 more, so the new file
    // differs both in place and in length. The old data must have at least 11 bytes.
    next[10] = char(next.at(10) + 1);
    next[old.size() / 2] = 'x';
    return next + "appended part";
}

} // namespace

void TestBsdiff::fixturePatchTurnsOldIntoNew()
{
    QTemporaryDir install;
    QTemporaryDir package;
    const QByteArray oldTool = sample(5000, 1);
    const QByteArray newTool = changed(oldTool);
    const QByteArray oldText("line one\nline two\n");
    const QByteArray newText("line one\nline 2\nline three\n");
    write(install.filePath(QStringLiteral("bin/tool")), oldTool);
    write(install.filePath(QStringLiteral("share/a.txt")), oldText);
    write(package.filePath(QStringLiteral("bin/tool.patch")), BsdiffWriter::patch(oldTool, newTool));
    write(package.filePath(QStringLiteral("share/a.txt.patch")), BsdiffWriter::patch(oldText, newText, 5));
    QMap<QString, PatchFileInfo> files;
    // The old digest is given in upper case: digests must match whatever the case of their hex
    // digits.
    files.insert(QStringLiteral("bin/tool"), {md5(oldTool).toUpper(), md5(newTool), QStringLiteral("bin/tool.patch"), true});
    files.insert(QStringLiteral("share/a.txt"), {md5(oldText), md5(newText), QStringLiteral("share/a.txt.patch"), false});
    QDir().mkpath(package.filePath(QStringLiteral("share")));
    QVERIFY(BsdiffControl::generatePatchedFiles(install.path(), package.path(), package.path(), files));
    QCOMPARE(Utils::fileMd5(package.filePath(QStringLiteral("bin/tool"))), md5(newTool));
    QCOMPARE(Utils::fileMd5(package.filePath(QStringLiteral("share/a.txt"))), md5(newText));
    QVERIFY(QFileInfo(package.filePath(QStringLiteral("bin/tool"))).permission(QFileDevice::ExeOwner));
    QVERIFY(!QFileInfo(package.filePath(QStringLiteral("share/a.txt"))).permission(QFileDevice::ExeOwner));
    // The patch must be gone after use, so the second run below cannot succeed by patching again.
    QVERIFY(!QFile::exists(package.filePath(QStringLiteral("bin/tool.patch"))));
    // Run again: both new files are there already and nothing is patched.
    QVERIFY(BsdiffControl::generatePatchedFiles(install.path(), package.path(), package.path(), files));
}

void TestBsdiff::hostilePatchesFail_data()
{
    QTest::addColumn<QByteArray>("patch");
    QTest::addColumn<QByteArray>("oldMd5");
    QTest::addColumn<QString>("key");
    const QByteArray old("0123456789");
    // The header is 32 bytes: the magic at 0, the control length at 8, the difference length at 16
    // and the new size at 24, which is where the rows below put their false numbers.
    const QByteArray good = BsdiffWriter::patch(old, "0123456789+");
    QTest::newRow("wrong old digest") << good << md5("other") << "f";
    QTest::newRow("truncated") << good.left(good.size() - 20) << md5(old) << "f";
    QTest::newRow("not BSDIFF40") << QByteArray("BSDIFF41").append(good.mid(8)) << md5(old) << "f";
    QByteArray huge = good;
    huge.replace(24, 8, BsdiffWriter::number(quint64(1) << 31));
    QTest::newRow("new size of 2^31") << huge << md5(old) << "f";
    QByteArray wide = good;
    // Cut to 32 bits this length would read as 5, a plausible value, so the full number has to be
    // judged.
    wide.replace(8, 8, BsdiffWriter::number((quint64(1) << 32) + 5));
    QTest::newRow("control length of 2^32 + 5") << wide << md5(old) << "f";
    QByteArray negative = good;
    negative.replace(16, 8, BsdiffWriter::number(quint64(3), true));
    QTest::newRow("negative header") << negative << md5(old) << "f";
    // A control triple {x, y, z} takes x difference bytes and y extra bytes and then moves the old
    // position by z; this row and the next three each break one bound.
    QTest::newRow("negative x") << BsdiffWriter::assemble({{-1, 11, 0}}, "", "0123456789+", 11) << md5(old) << "f";
    QTest::newRow("negative y") << BsdiffWriter::assemble({{0, -4, 0}}, "", "0123456789+", 11) << md5(old) << "f";
    // The difference block really holds 12 bytes, so running out of data is not what makes this
    // fail: x is above the new size of 11.
    QTest::newRow("x past the new size") << BsdiffWriter::assemble({{12, 0, 0}}, QByteArray(12, '\0'), "", 11)
                                         << md5(old) << "f";
    QTest::newRow("y past the new size") << BsdiffWriter::assemble({{0, 12, 0}}, "", QByteArray(12, 'a'), 11)
                                         << md5(old) << "f";
    QByteArray corrupt = good;
    // These bytes lie behind the 32-byte header, in the compressed data; an XOR with a nonzero
    // value changes each one.
    for (int i = 40; i < 60; ++i)
        corrupt[i] = char(corrupt.at(i) ^ 0x5a);
    QTest::newRow("corrupt bzip2") << corrupt << md5(old) << "f";
    QTest::newRow("diff shorter than announced") << BsdiffWriter::assemble({{11, 0, 0}}, "abc", "", 11) << md5(old)
                                                 << "f";
    // Patch and digest are good here, so the key alone is at fault.
    QTest::newRow("target outside its folder") << good << md5(old) << "../f";
}

void TestBsdiff::hostilePatchesFail()
{
    QFETCH(QByteArray, patch);
    QFETCH(QByteArray, oldMd5);
    QFETCH(QString, key);
    QTemporaryDir dir;
    // The extra level keeps ../f inside the temporary folder: the old file is then install/f, and
    // the target would be f beside package.
    const QString install = dir.filePath(QStringLiteral("install/in"));
    const QString package = dir.filePath(QStringLiteral("package"));
    write(install + QLatin1Char('/') + key, "0123456789");
    write(package + QStringLiteral("/f.patch"), patch);
    QMap<QString, PatchFileInfo> files;
    files.insert(key, {oldMd5, md5("0123456789+"), QStringLiteral("f.patch"), false});
    QVERIFY(!BsdiffControl::generatePatchedFiles(install, package, package, files));
    QVERIFY(!QFile::exists(package + QLatin1Char('/') + key));
    // A failure must leave neither a partial target nor a temporary file, and the patch stays.
    QCOMPARE(QDir(package).entryList(QDir::Files), QStringList{QStringLiteral("f.patch")});
}

// A new size of 0 reads no control block; old positions moved outside the
// old file add nothing, and a full 64-bit header value is refused, not cut.
void TestBsdiff::readerEdges()
{
    QByteArray out("stale");
    QString why;
    // Three zero lengths and no blocks behind the header: success must still clear the stale
    // content of out.
    QVERIFY(BsdiffReader::apply("old", "BSDIFF40" + BsdiffWriter::number(qint64(0)) + BsdiffWriter::number(qint64(0))
                                           + BsdiffWriter::number(qint64(0)),
                                100, &out, &why));
    QVERIFY2(out.isEmpty(), qPrintable(why));
    // Old ab plus 1 and 1 gives bc. The old position is then 2 - 10 = -8, so 5 and 5 come out
    // unchanged, and after 2 + 100 more, at 94, so do 7 and 7.
    const QByteArray moved = BsdiffWriter::assemble({{2, 0, -10}, {2, 0, 100}, {2, 0, 0}},
                                                    QByteArray("\x01\x01\x05\x05\x07\x07", 6), "", 6);
    QVERIFY2(BsdiffReader::apply("ab", moved, 100, &out, &why), qPrintable(why));
    QCOMPARE(out, QByteArray("bc\x05\x05\x07\x07", 6));
    qint64 value = 0;
    QVERIFY(!BsdiffReader::readNumber(BsdiffWriter::number((quint64(1) << 32) + 5).constData(), &value));
    // The sign is the top bit of the eighth byte and the rest is the magnitude, not two's
    // complement.
    QVERIFY(BsdiffReader::readNumber(BsdiffWriter::number(qint64(-7)).constData(), &value));
    QCOMPARE(value, qint64(-7));
    // The patch is consistent, but its new size of 1 is above the limit of 0.
    QVERIFY(!BsdiffReader::apply("old", BsdiffWriter::assemble({{1, 0, 0}}, "a", "", 1), 0, &out, &why));
}

OCUVI_TEST_CLASS(TestBsdiff)
#include "tst_bsdiff.moc"
