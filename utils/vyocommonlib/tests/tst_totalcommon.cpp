/*
 * Checks the digest, text, image, screen, font and folder helpers of totalcommon and vyocommonlib
 * against fixed expectations. QtTest runs the private slots in declaration order, and a slot with
 * a partner ending in _data runs once per row of that table, reading the row through QFETCH by
 * column name. The class holds no state: tests that need files build them in their own
 * QTemporaryDir, which is removed when the test returns. Expected log lines are announced with
 * ignoreMessage before the call that logs them, and a line that never arrives fails the test. The
 * pixmap, screen and widget tests need a running GUI application.
 */
#include "totalcommon.h"
#include "vyocommonlib.h"

#include "TestSuite.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Returns false on a failed open or a short write, so callers wrap it in QVERIFY. The file is
// closed when the function returns, before the tested helper reads it.
bool writeBytes(const QString &path, const QByteArray &content)
{
    // QFile does not create folders, so a path such as "sub/deeper/d.bin" needs its parents made
    // first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Reference digest in lowercase hex, computed with Qt directly and so independent of the helpers
// under test.
QString md5Of(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// 30 x 30, cyan, with 10 x 10 corners red (top-left), green (top-right),
// blue (bottom-left) and yellow (bottom-right).
QImage cornerImage()
{
    QImage image(30, 30, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels, so the fill must come before the corners are painted.
    image.fill(Qt::cyan);
    QPainter painter(&image);
    painter.fillRect(0, 0, 10, 10, Qt::red);
    painter.fillRect(20, 0, 10, 10, Qt::green);
    painter.fillRect(0, 20, 10, 10, Qt::blue);
    painter.fillRect(20, 20, 10, 10, Qt::yellow);
    return image;
}

// An image without pixels also returns true, because the loops never run; callers compare the size
// first.
bool fullyTransparent(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).alpha() != 0)
                return false;
        }
    }
    return true;
}

// Makes the comparison independent of the order in which folders are walked. Duplicates stay in
// the list, so a file reported twice still fails the test.
QStringList sorted(const QVector<QString> &paths)
{
    QStringList list = paths.toList();
    list.sort();
    return list;
}

using PixelList = QVector<QPair<QPoint, QColor>>;

} // namespace

// Lets a PixelList be stored as a test data column. The macro has to stand at global scope, and
// the alias spares it the comma inside QPair, which the preprocessor would take for a second
// argument.
Q_DECLARE_METATYPE(PixelList)

class TestTotalCommon : public QObject
{
    Q_OBJECT

private slots:
    void md5OfText_data();
    void md5OfText();
    void md5OfEmptyTextLogs();
    void fileMd5_data();
    void fileMd5();
    void fileMd5HashesOnlyTheFirstBlock();
    void fileMd5RefusesWhatItCannotRead();
    void widthConversion_data();
    void widthConversion();
    void ninePatch_data();
    void ninePatch();
    void ninePatchOfMissingFileOrEmptySize();
    void screenByIndex();
    void screenAtPoint();
    void centring();
    void fontWidth();
    void dirSizeSkipsHiddenAndFolderLinks();
    void imageLists();
    void scaleAndClip_data();
    void scaleAndClip();
    void scaleAndClipRoundsCorners();
    void scaleAndClipRefusesNullSource();
};

void TestTotalCommon::md5OfText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("digest");

    // RFC 1321, appendix A.5.
    QTest::newRow("a") << "a" << "0cc175b9c0f1b6a831c399e269772661";
    QTest::newRow("abc") << "abc" << "900150983cd24fb0d6963f7d28e17f72";
    QTest::newRow("message digest") << "message digest" << "f96b697d7cb7938d525a2f31aaf161d0";
    QTest::newRow("alphabet") << "abcdefghijklmnopqrstuvwxyz" << "c3fcd3d76192e4007dfb496cca67e13b";
    QTest::newRow("alphanumeric")
        << "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789" << "d174ab98d277d9f5a5611c2c9f419d9f";
    QTest::newRow("80 digits")
        << "12345678901234567890123456789012345678901234567890123456789012345678901234567890"
        << "57edf4a22be3c955ac49da2e2107b67a";
    // U+00E9 is the two bytes C3 A9 in UTF-8 but the single byte E9 in Latin-1, so this row fixes
    // the encoding that is hashed.
    QTest::newRow("UTF-8 bytes") << QStringLiteral("\u00E9") << "66ddcd97cfdeabb2f6fb8a999b4bc76f";
    // The explicit length 5 keeps the zero inside the QString; without it the string would already
    // end after "ab". The expected digest is that of "ab" alone.
    QTest::newRow("cut at the first zero") << QString::fromLatin1("ab\0cd", 5) << "187ef4436122d1cc2f40dc2b92f0eba0";
}

void TestTotalCommon::md5OfText()
{
    QFETCH(QString, text);
    QFETCH(QString, digest);
    QCOMPARE(totalcommon::generateMd5(text), digest);
}

void TestTotalCommon::md5OfEmptyTextLogs()
{
    // Has to precede the call, since it applies to messages logged afterwards.
    QTest::ignoreMessage(QtInfoMsg, "str info is empty");
    // QString comparison treats null and empty as equal, so either result passes.
    QCOMPARE(totalcommon::generateMd5(QString()), QString());
}

void TestTotalCommon::fileMd5_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QString>("digest");

    // An empty file is valid input and gives the MD5 of zero bytes, unlike generateMd5, which
    // returns an empty string for empty text.
    QTest::newRow("empty file, no extra") << QByteArray() << QString() << "d41d8cd98f00b204e9800998ecf8427e";
    QTest::newRow("empty file, extra") << QByteArray() << "abc" << "900150983cd24fb0d6963f7d28e17f72";
    // The digest is the one for "abc", so the extra text is hashed straight after the file's
    // bytes: "ab" followed by "c", with no separator.
    QTest::newRow("extra after the bytes") << QByteArray("ab") << "c" << "900150983cd24fb0d6963f7d28e17f72";
    QTest::newRow("extra as UTF-8") << QByteArray() << QStringLiteral("\u00E9") << "66ddcd97cfdeabb2f6fb8a999b4bc76f";
}

void TestTotalCommon::fileMd5()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, extra);
    QFETCH(QString, digest);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("data.bin"));
    QVERIFY(writeBytes(path, content));
    QCOMPARE(totalcommon::FileMD5(path, extra), digest);
}

// Fixes the limit at exactly 10240 bytes. Two files that differ only beyond it must share a
// digest, and a change to the last byte within it must show.
void TestTotalCommon::fileMd5HashesOnlyTheFirstBlock()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QByteArray head(10240, '\0');
    // The bytes repeat every 256 positions rather than being constant: index 1 holds 7, and index
    // 37 holds 259 - 256 = 3.
    for (int i = 0; i < head.size(); ++i)
        head[i] = char(i * 7);
    const QString first = dir.filePath(QStringLiteral("first.bin"));
    const QString second = dir.filePath(QStringLiteral("second.bin"));
    const QString early = dir.filePath(QStringLiteral("early.bin"));
    // The files are 15240 and 10243 bytes long, so both their lengths and their tails differ after
    // the common head.
    QVERIFY(writeBytes(first, head + QByteArray(5000, 'x')));
    QVERIFY(writeBytes(second, head + QByteArray(3, 'y')));
    QByteArray changed = head;
    // Index 10239 is the last byte of the block. It goes from 249 to 250, which would pass
    // unnoticed if the helper read even one byte less.
    changed[10239] = char(changed[10239] + 1);
    QVERIFY(writeBytes(early, changed));

    QCOMPARE(totalcommon::FileMD5(first, QString()), md5Of(head));
    QCOMPARE(totalcommon::FileMD5(second, QString()), md5Of(head));
    // The extra text follows the truncated head, not the end of the file: the 5000 trailing bytes
    // are left out here too.
    QCOMPARE(totalcommon::FileMD5(first, QStringLiteral("k")), md5Of(head + "k"));
    QVERIFY(totalcommon::FileMD5(early, QString()) != md5Of(head));
}

void TestTotalCommon::fileMd5RefusesWhatItCannotRead()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    // An empty path gives an empty result even with extra text present; the extra is not hashed on
    // its own.
    QCOMPARE(totalcommon::FileMD5(QString(), QStringLiteral("abc")), QString());

    QTest::ignoreMessage(QtInfoMsg, "AAAAA--file not exist");
    QCOMPARE(totalcommon::FileMD5(dir.filePath(QStringLiteral("missing.bin")), QString()), QString());

    // The pattern is anchored at the start and leaves the rest of the message open. A folder does
    // exist, so it is refused as not being a regular file instead of as missing.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^FileMD5: not a regular file")));
    QCOMPARE(totalcommon::FileMD5(dir.path(), QString()), QString());

    // Opening a pipe for reading would wait for a writer that never comes.
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    // mkfifo returns 0 on success. encodeName turns the path into the byte form that the system
    // call expects.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^FileMD5: not a regular file")));
    QCOMPARE(totalcommon::FileMD5(pipe, QString()), QString());
}

void TestTotalCommon::widthConversion_data()
{
    QTest::addColumn<QString>("half");
    QTest::addColumn<QString>("full");

    // Letters shift by 0xFEE0, so "a" (0x61) becomes U+FF41. The space and the full stop are
    // exceptions: they map to U+3000 and U+3002, not to U+FF00 and U+FF0E.
    QTest::newRow("letters, space, full stop") << QStringLiteral("a b.") << QStringLiteral("\uFF41\u3000\uFF42\u3002");
    // The first and last characters of the shifted range: 0x21 + 0xFEE0 = 0xFF01 and 0x7E + 0xFEE0
    // = 0xFF5E.
    QTest::newRow("range ends") << QStringLiteral("!~") << QStringLiteral("\uFF01\uFF5E");
    QTest::newRow("digits and signs") << QStringLiteral("0+9") << QStringLiteral("\uFF10\uFF0B\uFF19");
    QTest::newRow("controls unchanged") << QStringLiteral("\t\n") << QStringLiteral("\t\n");
    QTest::newRow("others unchanged") << QStringLiteral("\u4E2D\u00E9") << QStringLiteral("\u4E2D\u00E9");
}

// Both directions share the table, so a new row must survive the round trip: two half-width
// characters with the same full-width form could not both be listed.
void TestTotalCommon::widthConversion()
{
    QFETCH(QString, half);
    QFETCH(QString, full);
    QCOMPARE(totalcommon::HalfToFull(half), full);
    QCOMPARE(totalcommon::FullToHalf(full), half);
}

void TestTotalCommon::ninePatch_data()
{
    QTest::addColumn<bool>("fromPixmap");
    QTest::addColumn<int>("border");
    QTest::addColumn<QSize>("target");
    QTest::addColumn<PixelList>("pixels");

    // Marks a pixel that must be transparent; ninePatch() then compares alpha and ignores the
    // colour.
    const QColor none(0, 0, 0, 0);
    // With 10-pixel borders on a 100 x 80 target, the corners keep their size and cover x 0-9 and
    // 90-99, y 0-9 and 70-79. The samples sit on both sides of those limits, for example (89, 9)
    // cyan beside (90, 9) green, to catch a piece that is off by one.
    const PixelList stretched{{{0, 0}, Qt::red},    {{9, 9}, Qt::red},     {{10, 10}, Qt::cyan},
                              {{89, 9}, Qt::cyan},  {{90, 9}, Qt::green},  {{99, 0}, Qt::green},
                              {{0, 79}, Qt::blue},  {{9, 70}, Qt::blue},   {{99, 79}, Qt::yellow},
                              {{90, 70}, Qt::yellow}, {{50, 40}, Qt::cyan}, {{50, 2}, Qt::cyan}};
    QTest::newRow("image stretched") << false << 10 << QSize(100, 80) << stretched;
    QTest::newRow("pixmap stretched") << true << 10 << QSize(100, 80) << stretched;

    // Narrower than both borders: only the corners, later ones on top.
    const PixelList cornersOnly{{{2, 2}, Qt::red},    {{12, 2}, Qt::green},  {{2, 12}, Qt::blue},
                                {{12, 12}, Qt::yellow}, {{7, 7}, Qt::yellow}};
    // On a 15 x 15 target the right and bottom corners start at 15 - 10 = 5. All four therefore
    // overlap at (7, 7), where the yellow one, drawn last, must win; (12, 2) lies above the yellow
    // corner and stays green.
    QTest::newRow("image target below borders") << false << 10 << QSize(15, 15) << cornersOnly;
    QTest::newRow("pixmap target below borders") << true << 10 << QSize(15, 15) << cornersOnly;

    // Borders past the middle of the source: no middle pieces to cut.
    const PixelList bordersBeyondSource{{{0, 0}, Qt::red}, {{50, 40}, none}, {{50, 2}, none}, {{99, 79}, Qt::yellow}};
    // Two borders of 20 exceed the 30-pixel source, leaving a middle of 30 - 40 = -10. The corners
    // are still drawn, while the centre at (50, 40) and the top edge at (50, 2) stay transparent.
    QTest::newRow("image borders beyond source") << false << 20 << QSize(100, 80) << bordersBeyondSource;
    QTest::newRow("pixmap borders beyond source") << true << 20 << QSize(100, 80) << bordersBeyondSource;
}

void TestTotalCommon::ninePatch()
{
    QFETCH(bool, fromPixmap);
    QFETCH(int, border);
    QFETCH(QSize, target);
    QFETCH(PixelList, pixels);

    QImage result;
    // The pixmap and file-path overloads must give the same pixels, so both feed the same checks
    // below.
    if (fromPixmap) {
        const QPixmap source = QPixmap::fromImage(cornerImage());
        result = totalcommon::NinePatch(source, border, border, border, border, target.width(), target.height())
                     .toImage();
    } else {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("corners.png"));
        // PNG is lossless, so the exact colour comparison still holds after saving and loading.
        QVERIFY(cornerImage().save(path));
        result = totalcommon::NinePatch(path, border, border, border, border, target.width(), target.height());
        QCOMPARE(result.format(), QImage::Format_RGBA8888);
    }
    QCOMPARE(result.size(), target);
    for (const auto &pixel : pixels) {
        const QColor actual = result.pixelColor(pixel.first);
        const QColor expected = pixel.second;
        // A fully transparent pixel may carry any colour values, so alpha alone is compared. The
        // failure text adds the coordinates, because the loop would otherwise hide which sample
        // failed.
        if (expected.alpha() == 0)
            QVERIFY2(actual.alpha() == 0, qPrintable(QStringLiteral("at %1,%2").arg(pixel.first.x()).arg(pixel.first.y())));
        else
            QVERIFY2(actual == expected, qPrintable(QStringLiteral("at %1,%2: %3").arg(pixel.first.x())
                                                         .arg(pixel.first.y()).arg(actual.name(QColor::HexArgb))));
    }
}

void TestTotalCommon::ninePatchOfMissingFileOrEmptySize()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("missing.png"));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^NinePatch: cannot read image")));
    // An unreadable file still gives an image of the requested size, blank, so the caller's layout
    // keeps its dimensions.
    const QImage blank = totalcommon::NinePatch(missing, 4, 4, 4, 4, 40, 30);
    QCOMPARE(blank.size(), QSize(40, 30));
    QVERIFY(fullyTransparent(blank));

    const QString path = dir.filePath(QStringLiteral("corners.png"));
    QVERIFY(cornerImage().save(path));
    // A zero width or height gives a null result instead, for both overloads, even though the
    // source is readable.
    QVERIFY(totalcommon::NinePatch(path, 4, 4, 4, 4, 0, 30).isNull());
    QVERIFY(totalcommon::NinePatch(path, 4, 4, 4, 4, 40, 0).isNull());
    QVERIFY(totalcommon::NinePatch(QPixmap::fromImage(cornerImage()), 4, 4, 4, 4, 0, 30).isNull());

    // A null source pixmap is handled like the unreadable file: a transparent result of the
    // requested size.
    const QPixmap fromNull = totalcommon::NinePatch(QPixmap(), 4, 4, 4, 4, 20, 10);
    QCOMPARE(fromNull.size(), QSize(20, 10));
    QVERIFY(fullyTransparent(fromNull.toImage()));
}

// Xvfb gives one screen: the ordering of several screens cannot be shown
// here, only the index bounds around the one there is.
void TestTotalCommon::screenByIndex()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    QVERIFY(!screens.isEmpty());
    QScreen *last = totalcommon::getScreen(screens.size() - 1);
    QVERIFY(last);
    // Indexes past the end are clamped to the last screen: with one screen, index 5 gives the same
    // screen as index 0.
    QCOMPARE(totalcommon::getScreen(screens.size() + 4), last);
    // Negative indexes are not clamped but give null. The cast is there because QCOMPARE needs
    // both arguments to have the same type.
    QCOMPARE(totalcommon::getScreen(-1), static_cast<QScreen *>(nullptr));
    if (screens.size() == 1)
        QCOMPARE(totalcommon::getScreen(0), QGuiApplication::primaryScreen());
}

void TestTotalCommon::screenAtPoint()
{
    QScreen *primary = QGuiApplication::primaryScreen();
    bool found = false;
    QCOMPARE(totalcommon::getScreen(primary->geometry().center(), &found), primary);
    QVERIFY(found);
    // A point outside the screens falls back to the primary one. The flag is still true from the
    // call before, so this also shows that a miss actively clears it.
    QCOMPARE(totalcommon::getScreen(QPoint(-100000, -100000), &found), primary);
    QVERIFY(!found);
    // The flag is optional; without it a caller cannot tell a hit on the primary screen from the
    // fallback.
    QCOMPARE(totalcommon::getScreen(QPoint(-100000, -100000)), primary);
}

void TestTotalCommon::centring()
{
    // Centring is relative to the available area, which excludes panels and docks, and includes
    // that area's own offset.
    const QRect area = totalcommon::getScreen(0)->availableGeometry();
    QWidget window;
    // Odd sizes fix the rounding: in an area 1280 wide, (1280 - 201) / 2 gives 539, the fraction
    // being dropped.
    window.resize(201, 101);
    window.move(3, 4);
    totalcommon::moveToScreenCenter(&window, 0);
    QCOMPARE(window.pos(), QPoint(area.x() + (area.width() - 201) / 2, area.y() + (area.height() - 101) / 2));

    window.move(3, 4);
    // Index -1 has no screen, so the window must stay where it was put.
    totalcommon::moveToScreenCenter(&window, -1);
    QCOMPARE(window.pos(), QPoint(3, 4));

    // A widget with a parent is positioned inside that parent, so screen centring must leave it
    // alone. It is declared after the window and so destroyed first, which keeps the window from
    // deleting a stack object.
    QWidget child(&window);
    child.move(5, 6);
    totalcommon::moveToScreenCenter(&child, 0);
    QCOMPARE(child.pos(), QPoint(5, 6));
    totalcommon::moveToScreenCenter(nullptr, 0);
}

void TestTotalCommon::fontWidth()
{
    QFont font;
    // The font is passed by reference and set up by the call, which is why the checks below read
    // it back.
    const int shortWidth = totalcommon::getFontWidth(12, QStringLiteral("Edit"), font, QFont::Normal);
    // family() returns the requested name, so the check holds on machines where that font is not
    // installed.
    QCOMPARE(font.family(), QStringLiteral("Microsoft Yahei"));
    QCOMPARE(font.pixelSize(), 12);
    QCOMPARE(font.weight(), int(QFont::Normal));
    // Empty text still measures 2, so the result is not the bare text width.
    QCOMPARE(totalcommon::getFontWidth(12, QString(), font, QFont::Normal), 2);
    QVERIFY(totalcommon::getFontWidth(12, QStringLiteral("Edit the channel"), font, QFont::Normal) > shortWidth);
    // 400 is beyond the 0 to 99 weight scale of Qt 5 and must be limited to 99.
    totalcommon::getFontWidth(12, QStringLiteral("Edit"), font, 400);
    QCOMPARE(font.weight(), 99);
}

void TestTotalCommon::dirSizeSkipsHiddenAndFolderLinks()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The file sizes are chosen so that a wrong total points to what was counted by mistake: the
    // hidden file adds 100, the hidden folder 1000.
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("a.bin")), QByteArray(10, 'a')));
    QVERIFY(writeBytes(dir.filePath(QStringLiteral(".hidden")), QByteArray(100, 'h')));
    QVERIFY(writeBytes(dir.filePath(QStringLiteral(".cache/c.bin")), QByteArray(1000, 'c')));
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("sub/b.bin")), QByteArray(20, 'b')));
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("sub/deeper/d.bin")), QByteArray(5, 'd')));
    // Links to folders, one of them back up the tree.
    QVERIFY(QFile::link(dir.path(), dir.filePath(QStringLiteral("sub/deeper/up"))));
    // Following this link would count "sub" twice and add another 25 bytes.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("sub")), dir.filePath(QStringLiteral("again"))));

    // 10 + 20 + 5 = 35, from a.bin, b.bin and d.bin.
    QCOMPARE(totalcommon::getDirSize(dir.path()), quint64(35));
    QCOMPARE(totalcommon::getDirSize(dir.filePath(QStringLiteral("sub"))), quint64(25));
    QCOMPARE(totalcommon::getDirSize(dir.filePath(QStringLiteral("nothing-here"))), quint64(0));
    QCOMPARE(totalcommon::getDirSize(QString()), quint64(0));
}

void TestTotalCommon::imageLists()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The files hold a single "x" and are not real images, so the helper has to choose by file
    // name, not by content.
    for (const char *name : {"a.png", "b.PNG", "c.GIF", "d.webp", "e.jpg", "f.txt", ".hidden.png", "sub/g.bmp",
                             "sub/h.gif", "sub/i.svg"})
        QVERIFY(writeBytes(dir.filePath(QString::fromLatin1(name)), "x"));
    // A link back to the root: following it would list the same pictures again under longer paths.
    QVERIFY(QFile::link(dir.path(), dir.filePath(QStringLiteral("sub/up"))));
    const QString root = dir.path() + QLatin1Char('/');

    QVector<QString> pictures;
    vyocommonlib::getImageFromPath(dir.path(), pictures, false);
    // The gif and webp files are left out of the still list, as are the hidden file and the text
    // file.
    QCOMPARE(sorted(pictures), (QStringList{root + "a.png", root + "e.jpg", root + "sub/g.bmp", root + "sub/i.svg"}));

    // Sub-folders are walked for still images even when asked for animated ones.
    QVector<QString> animated{QStringLiteral("kept")};
    // The entry already in the vector must survive, as results are appended. It sorts last because
    // the other paths start with "/", which comes before "k".
    vyocommonlib::getImageFromPath(dir.path(), animated, true);
    QCOMPARE(sorted(animated),
             (QStringList{root + "c.GIF", root + "d.webp", root + "sub/g.bmp", root + "sub/i.svg", "kept"}));
}

void TestTotalCommon::scaleAndClip_data()
{
    QTest::addColumn<bool>("integerVariant");
    QTest::addColumn<QSize>("target");
    QTest::addColumn<QSize>("resultSize");

    // The result has exactly the target size in each row; whatever overhangs after scaling is cut
    // away.
    QTest::newRow("wide to square") << false << QSize(50, 50) << QSize(50, 50);
    QTest::newRow("wide to square, integer") << true << QSize(50, 50) << QSize(50, 50);
    QTest::newRow("wide to tall") << false << QSize(20, 60) << QSize(20, 60);
    QTest::newRow("wide to tall, integer") << true << QSize(20, 60) << QSize(20, 60);
    QTest::newRow("same aspect") << false << QSize(100, 50) << QSize(100, 50);
    QTest::newRow("same aspect, integer") << true << QSize(100, 50) << QSize(100, 50);
}

// A 200 x 100 source, red | green | blue in columns of 50, 100 and 50: a
// centre crop to a square keeps only green.
void TestTotalCommon::scaleAndClip()
{
    QFETCH(bool, integerVariant);
    QFETCH(QSize, target);
    QFETCH(QSize, resultSize);

    QImage image(200, 100, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 50, 100, Qt::red);
    painter.fillRect(50, 0, 100, 100, Qt::green);
    painter.fillRect(150, 0, 50, 100, Qt::blue);
    // Painting has to be finished before the image is converted to a pixmap.
    painter.end();
    const QPixmap source = QPixmap::fromImage(image);

    QPixmap output;
    // One table drives both variants, which differ in taking integer or floating-point sizes and
    // radii. The radius is 0 here, so the corners stay filled.
    const bool done = integerVariant ? vyocommonlib::scaleAndClipPixmap(source, target, 0, output)
                                     : vyocommonlib::scaleAndClipPixmap2(source, QSizeF(target), 0.0, output);
    QVERIFY(done);
    QCOMPARE(output.size(), resultSize);
    const QImage result = output.toImage();
    const int midY = result.height() / 2;
    // Compares the aspect ratios by cross-multiplying, without division: 100 x 50 gives 10000 on
    // both sides, so nothing is cropped and red and blue stay visible.
    if (target.width() * 100 == target.height() * 200) {
        QCOMPARE(result.pixelColor(1, midY), QColor(Qt::red));
        QCOMPARE(result.pixelColor(result.width() - 2, midY), QColor(Qt::blue));
        return;
    }
    // For 50 x 50 the source shrinks to 100 x 50 and loses 25 pixels on either side, which removes
    // exactly the red and blue columns. Sampling one pixel in from the edge avoids blended
    // colours.
    QCOMPARE(result.pixelColor(1, 1), QColor(Qt::green));
    QCOMPARE(result.pixelColor(result.width() - 2, result.height() - 2), QColor(Qt::green));
    QCOMPARE(result.pixelColor(result.width() / 2, midY), QColor(Qt::green));
}

void TestTotalCommon::scaleAndClipRoundsCorners()
{
    QPixmap source(200, 100);
    source.fill(Qt::green);
    QPixmap output;
    QVERIFY(vyocommonlib::scaleAndClipPixmap2(source, QSizeF(50, 50), 10.0, output));
    QImage result = output.toImage();
    // The corner arc is centred at (10, 10). The middle of pixel (0, 0) is about 13.4 away from
    // it, beyond the radius of 10, so the pixel must be fully transparent.
    QCOMPARE(result.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(result.pixelColor(25, 25), QColor(Qt::green));

    // The same output pixmap is reused, so the call has to replace the earlier 50 x 50 result.
    QVERIFY(vyocommonlib::scaleAndClipPixmap(source, QSize(100, 50), 10, output));
    result = output.toImage();
    QCOMPARE(result.size(), QSize(100, 50));
    QCOMPARE(result.pixelColor(99, 49).alpha(), 0);
    QCOMPARE(result.pixelColor(50, 25), QColor(Qt::green));
}

void TestTotalCommon::scaleAndClipRefusesNullSource()
{
    // The unusual 7 x 7 size is a marker: the last check shows that none of the four refused calls
    // replaced the output.
    QPixmap output(7, 7);
    QVERIFY(!vyocommonlib::scaleAndClipPixmap2(QPixmap(), QSizeF(50, 50), 0.0, output));
    QVERIFY(!vyocommonlib::scaleAndClipPixmap(QPixmap(), QSize(50, 50), 0, output));
    QPixmap source(10, 10);
    QVERIFY(!vyocommonlib::scaleAndClipPixmap2(source, QSizeF(0, 50), 0.0, output));
    QVERIFY(!vyocommonlib::scaleAndClipPixmap(source, QSize(50, 0), 0, output));
    QCOMPARE(output.size(), QSize(7, 7));
}

// The class is declared in a .cpp file with Q_OBJECT, so its moc output has to be included here,
// after the declaration.
OCUVI_TEST_CLASS(TestTotalCommon)
#include "tst_totalcommon.moc"
