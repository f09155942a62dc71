/*
 * Runs the picture, gzip and cipher methods of VyoMix on small inputs made in memory or in a
 * temporary folder, and compares sizes, bytes and log messages. The slots ending in _data fill the
 * rows for the slot of the same base name. The refusal cases expect a null picture or an empty
 * array rather than an exception, so a caller has to test the result. Tests share no state: each
 * makes its own VyoMix, folder and message capture where it needs one.
 */
#include "MessageCapture.h"
#include "TestSuite.h"
#include "VyoPainterBase/interface/VyoMixFile.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace Vpb = VyoPainterBase;

namespace {

QPixmap filled(const QSize &size, const QColor &color = Qt::blue)
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

// Taken by value so that GZipCompress gets a named, modifiable array even when the caller passes a
// literal.
QByteArray gzipped(QByteArray data)
{
    Vpb::VyoMix mix;
    return mix.GZipCompress(data);
}

} // namespace

// The board's host hooks: picture fitting and loading, avatars, gzip and the
// cipher of board files.
class TestBoardHooks : public QObject
{
    Q_OBJECT

private slots:
    void scalePix_data();
    void scalePix();
    void loading();
    void magicAvatarCutsToTheMask();
    void gzipRoundTrip();
    void gzipRefuses_data();
    void gzipRefuses();
    void cryptFile();
};

void TestBoardHooks::scalePix_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("fitted");
    QTest::addColumn<QSize>("scaled");
    QTest::newRow("fits") << QSize(100, 50) << QSize(200, 200) << QSize(100, 50) << QSize(100, 50);
    QTest::newRow("wider than the box") << QSize(100, 50) << QSize(50, 50) << QSize(50, 25) << QSize(50, 25);
    QTest::newRow("taller than the box") << QSize(100, 100) << QSize(100, 50) << QSize(50, 50) << QSize(50, 50);
    // The fit truncates; Qt's keep-aspect scaling then takes 66 x 1.5.
    QTest::newRow("truncated, not rounded") << QSize(300, 200) << QSize(100, 100) << QSize(100, 66) << QSize(99, 66);
    // The two methods differ here: fitSize answers 0 x 0, while scalePix hands the picture back at
    // its own 100 x 50.
    QTest::newRow("empty box") << QSize(100, 50) << QSize(0, 50) << QSize(0, 0) << QSize(100, 50);
}

void TestBoardHooks::scalePix()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, box);
    QFETCH(QSize, fitted);
    QFETCH(QSize, scaled);
    QCOMPARE(Vpb::VyoMix::scalePix(filled(picture), box).size(), scaled);
    QCOMPARE(Vpb::VyoMix::fitSize(picture, box), fitted);
}

// Files and bytes decode at the fitted size; an empty box reads nothing and
// bytes that are no picture give a null pixmap.
void TestBoardHooks::loading()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("picture.png"));
    QVERIFY(filled({300, 200}).save(path));
    // Loading gives the fitted 100 x 66 itself, not the 99 x 66 that scalePix makes of the same
    // picture.
    QCOMPARE(Vpb::VyoMix::loadFromPath(path, {100, 100}).size(), QSize(100, 66));
    QVERIFY(Vpb::VyoMix::loadFromPath(path, {0, 0}).isNull());
    QCOMPARE(Vpb::VyoMix::loadFromPath(path).size(), QSize(300, 200));

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix to take it from. The height decides
    // the fit: 80 into 20 is a quarter, so 40 becomes 10.
    QVERIFY(filled({40, 80}).save(&buffer, "PNG"));
    QCOMPARE(Vpb::VyoMix::loadFromData(png, {20, 20}, true).size(), QSize(10, 20));
    QCOMPARE(Vpb::VyoMix::loadFromData(png, false).size(), QSize(40, 80));
    QVERIFY(Vpb::VyoMix::loadFromData(QByteArray("not a picture"), true).isNull());
    QVERIFY(Vpb::VyoMix::loadFromData(QByteArray("not a picture"), {20, 20}, false).isNull());

    // Created after the failing loads above, so the count below covers the text file alone.
    MessageCapture messages;
    const QString text = folder.filePath(QStringLiteral("text.png"));
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("text") == 4);
    file.close();
    QVERIFY(Vpb::VyoMix::loadFromPath(text).isNull());
    QCOMPARE(messages.count(QStringLiteral("invalid image:")), 1);
}

void TestBoardHooks::magicAvatarCutsToTheMask()
{
    QPixmap mask(64, 64);
    // A new QPixmap holds undefined pixels, so the area outside the ellipse must be cleared first.
    mask.fill(Qt::transparent);
    {
        QPainter painter(&mask);
        painter.setBrush(Qt::black);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(mask.rect());
    }
    QPixmap avatar = filled({200, 100}, Qt::red);
    Vpb::VyoMix::magicAvatar(avatar, mask);
    const QImage cut = avatar.toImage();
    QCOMPARE(cut.size(), QSize(64, 64));
    for (const QPoint &corner : {QPoint(0, 0), QPoint(63, 0), QPoint(0, 63), QPoint(63, 63)})
        QCOMPARE(qAlpha(cut.pixel(corner)), 0);
    QCOMPARE(QColor(cut.pixel(32, 32)), QColor(Qt::red));
}

// The stream is a real gzip member: the system's gzip reads it.
void TestBoardHooks::gzipRoundTrip()
{
    const QByteArray stream = gzipped("abc");
    QCOMPARE(stream.left(2), QByteArray("\x1f\x8b"));
    QProcess gzip;
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc")});
    QVERIFY(gzip.waitForStarted());
    gzip.write(stream);
    // gzip reads until its input ends; with the channel left open it would wait and never exit.
    gzip.closeWriteChannel();
    QVERIFY(gzip.waitForFinished());
    QCOMPARE(gzip.exitCode(), 0);
    QCOMPARE(gzip.readAllStandardOutput(), QByteArray("abc"));

    Vpb::VyoMix mix;
    QByteArray back = stream;
    QCOMPARE(mix.GZipUnCompress(back), QByteArray("abc"));
    QByteArray followed = stream + "trailing bytes";
    QCOMPARE(mix.GZipUnCompress(followed), QByteArray("abc"));
    QByteArray large(3 * 1024 * 1024, 'x');
    QByteArray packed = mix.GZipCompress(large);
    QCOMPARE(mix.GZipUnCompress(packed), large);
    QByteArray nothing;
    // Empty input gives empty output, not a gzip member without content.
    QVERIFY(mix.GZipCompress(nothing).isEmpty());
}

void TestBoardHooks::gzipRefuses_data()
{
    QTest::addColumn<QByteArray>("input");
    const QByteArray stream = gzipped(QByteArray(4096, 'a') + "tail");
    QTest::newRow("empty") << QByteArray();
    // qCompress puts four length bytes before a zlib stream.
    QTest::newRow("zlib-wrapped") << qCompress(QByteArray("abc")).mid(4);
    // A gzip trailer has eight bytes, checksum and length; two of them remain here, behind
    // complete compressed data.
    QTest::newRow("cut before the trailer") << stream.left(stream.size() - 6);
    QTest::newRow("cut in the header") << stream.left(5);
    QByteArray corrupt = stream;
    // Bytes 12 and 13 lie behind the ten fixed header bytes, so the header still reads as gzip.
    corrupt[12] = char(~corrupt.at(12));
    corrupt[13] = char(~corrupt.at(13));
    QTest::newRow("corrupt") << corrupt;
    // 2 MiB of zeros in a few kilobytes, against a cap of 1 MiB.
    QTest::newRow("bomb") << gzipped(QByteArray(2 * 1024 * 1024, '\0'));
}

void TestBoardHooks::gzipRefuses()
{
    QFETCH(QByteArray, input);
    Vpb::VyoMix mix;
    // The other rows unpack to about 4 KiB at most, far below this cap, so they are refused for
    // their own damage.
    mix.setMaxInflatedBytes(1024 * 1024);
    QVERIFY(mix.GZipUnCompress(input).isEmpty());
}

void TestBoardHooks::cryptFile()
{
    Vpb::VyoMix mix;
    // The length is given because the bytes start with a zero, which would end a plain C string at
    // once.
    const QByteArray bytes("\x00\x01 board \xff", 10);
    QCOMPARE(mix.crypt(bytes), bytes);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("board.edb"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    QCOMPARE(mix.cryptFile(path), bytes);
    MessageCapture messages;
    QVERIFY(mix.cryptFile(folder.filePath(QStringLiteral("missing"))).isEmpty());
    QCOMPARE(messages.count(QStringLiteral("cryptFile: read file error ")), 1);
}

OCUVI_TEST_CLASS(TestBoardHooks)
#include "tst_boardhooks.moc"
