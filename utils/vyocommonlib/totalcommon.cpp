/*
 * Stretches images as nine patches, hashes texts and file heads, converts character widths,
 * measures text, finds screens and adds up folder sizes. The functions keep no state between calls
 * and answer unusable input with a null image or pointer, an empty string or zero. Both NinePatch
 * overloads prepare a transparent result and hand it to one template, which cuts, scales and
 * paints the pieces. moveToScreenCenter() builds on the lookup by index, and getDirSize() calls
 * itself for each subfolder.
 */
#include "totalcommon.h"

#include "platform/FolderReveal.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <array>

namespace {

constexpr qint64 kFileMd5BlockBytes = 10240;
// Distance between an ASCII character and its full-width form: A is 0x41, and 0x41 + 0xFEE0 =
// 0xFF21.
constexpr ushort kFullWidthOffset = 0xFEE0;
constexpr ushort kIdeographicSpace = 0x3000;
constexpr ushort kIdeographicFullStop = 0x3002;

// One of the nine pieces: where it is cut from the source, where it lands and
// the size it is stretched to (the source size for the corners).
struct Piece
{
    QRect source;
    QPoint at;
    QSize size;
};

// Lists the pieces row by row. For a 30x30 source, borders of 10 and a 100x50 target, the centre
// is cut at (10,10) as 10x10 and stretched to 80x30. Borders that are too large make the middle
// sizes zero or negative; paintNinePatch() drops those pieces.
std::array<Piece, 9> ninePieces(QSize src, int l, int t, int r, int b, int w, int h)
{
    const int srcW = src.width();
    const int srcH = src.height();
    const int midSrcW = srcW - l - r;
    const int midSrcH = srcH - t - b;
    const int midW = w - l - r;
    const int midH = h - t - b;
    return {{
        {QRect(0, 0, l, t), QPoint(0, 0), QSize(l, t)},
        {QRect(l, 0, midSrcW, t), QPoint(l, 0), QSize(midW, t)},
        {QRect(srcW - r, 0, r, t), QPoint(w - r, 0), QSize(r, t)},
        {QRect(0, t, l, midSrcH), QPoint(0, t), QSize(l, midH)},
        {QRect(l, t, midSrcW, midSrcH), QPoint(l, t), QSize(midW, midH)},
        {QRect(srcW - r, t, r, midSrcH), QPoint(w - r, t), QSize(r, midH)},
        {QRect(0, srcH - b, l, b), QPoint(0, h - b), QSize(l, b)},
        {QRect(l, srcH - b, midSrcW, b), QPoint(l, h - b), QSize(midW, b)},
        {QRect(srcW - r, srcH - b, r, b), QPoint(w - r, h - b), QSize(r, b)},
    }};
}

// The two overloads let the template below paint a QImage or a QPixmap with the same code.
void drawPicture(QPainter &painter, const QPoint &at, const QImage &piece)
{
    painter.drawImage(at, piece);
}

void drawPicture(QPainter &painter, const QPoint &at, const QPixmap &piece)
{
    painter.drawPixmap(at, piece);
}

// Pieces whose source or target has no area are left out: borders larger
// than the source or the target leave only what still fits.
template <typename Picture>
void paintNinePatch(Picture &result, const Picture &source, int l, int t, int r, int b)
{
    QPainter painter(&result);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    for (const Piece &piece : ninePieces(source.size(), l, t, r, b, result.width(), result.height())) {
        if (piece.source.isEmpty() || piece.size.isEmpty())
            continue;
        // Cutting before scaling keeps pixels of neighbouring pieces out of the stretched one.
        // Corners already have their final size and skip the scaling.
        Picture cut = source.copy(piece.source);
        if (cut.size() != piece.size)
            cut = cut.scaled(piece.size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        drawPicture(painter, piece.at, cut);
    }
    painter.end();
}

QString md5Hex(const QCryptographicHash &hash)
{
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace

namespace totalcommon {

QImage NinePatch(const QString &imagePath, int left, int top, int right, int bottom, int width, int height)
{
    // An unreadable file is only logged; the caller still gets a transparent image of the
    // requested size.
    const QImage source(imagePath);
    if (source.isNull())
        qWarning() << "NinePatch: cannot read image" << imagePath;
    QImage result(width, height, QImage::Format_RGBA8888);
    if (result.isNull())
        return result;
    result.fill(Qt::transparent);
    if (!source.isNull())
        paintNinePatch(result, source, left, top, right, bottom);
    return result;
}

// Works like the overload above but logs nothing for a null source. QPixmap needs a running
// QGuiApplication.
QPixmap NinePatch(const QPixmap &source, int left, int top, int right, int bottom, int width, int height)
{
    QPixmap result(width, height);
    if (result.isNull())
        return result;
    result.fill(Qt::transparent);
    if (!source.isNull())
        paintNinePatch(result, source, left, top, right, bottom);
    return result;
}

QString generateMd5(const QString &text)
{
    // An empty text gives an empty result, not the MD5 of zero bytes.
    if (text.isEmpty()) {
        qInfo() << "str info is empty";
        return QString();
    }
    QByteArray bytes = text.toUtf8();
    // Only the bytes before the first zero count, so "ab", a zero and "cd" hash like "ab". A text
    // that starts with a zero gives the MD5 of no data.
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// Two files that agree in their first 10240 bytes get the same result for the same extraText,
// whatever follows. The extra text is added straight after the file bytes, with no separator.
QString FileMD5(const QString &filePath, const QString &extraText)
{
    if (filePath.isEmpty())
        return QString();
    if (!QFile::exists(filePath)) {
        qInfo() << "AAAAA--file not exist";
        return QString();
    }
    // A pipe or device could block the read forever; only plain files count.
    if (!QFileInfo(filePath).isFile()) {
        qWarning() << "FileMD5: not a regular file" << filePath;
        return QString();
    }
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "FileMD5: cannot open" << filePath << file.errorString();
        return QString();
    }
    QCryptographicHash hash(QCryptographicHash::Md5);
    // A file shorter than the block is read whole. An empty one adds nothing, leaving the hash to
    // extraText alone.
    const QByteArray head = file.read(qMin(file.size(), kFileMd5BlockBytes));
    if (!head.isEmpty())
        hash.addData(head);
    if (!extraText.isEmpty())
        hash.addData(extraText.toUtf8());
    file.close();
    return md5Hex(hash);
}

QString HalfToFull(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        const ushort code = c.unicode();
        // Space and full stop are tested before the range: 0x2E lies inside 0x21 to 0x7E and would
        // otherwise become 0xFF0E instead of 0x3002.
        if (code == 0x20)
            c = QChar(kIdeographicSpace);
        else if (code == 0x2E)
            c = QChar(kIdeographicFullStop);
        else if (code >= 0x21 && code <= 0x7E)
            c = QChar(ushort(code + kFullWidthOffset));
    }
    return result;
}

// Undoes HalfToFull(). Both 0xFF0E and 0x3002 become a plain full stop, so converting back does
// not restore 0xFF0E.
QString FullToHalf(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        const ushort code = c.unicode();
        if (code >= 0xFF01 && code <= 0xFF5E)
            c = QChar(ushort(code - kFullWidthOffset));
        else if (code == kIdeographicSpace)
            c = QChar(0x20);
        else if (code == kIdeographicFullStop)
            c = QChar(0x2E);
    }
    return result;
}

int getFontWidth(int pixelSize, const QString &text, QFont &font, int weight)
{
    font.setFamily(QStringLiteral("Microsoft Yahei"));
    font.setPixelSize(pixelSize);
    // Qt 5 weights run from 0 to 99; anything else would trip its assertion.
    font.setWeight(qBound(0, weight, 99));
    return QFontMetrics(font).boundingRect(text).width() + 2;
}

QScreen *getScreen(int index)
{
    QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty() || index < 0)
        return nullptr;
    // With screens at x = 0, 1920 and -1280, index 0 means the one at -1280. The stable sort keeps
    // the system's order for screens that share a corner.
    std::stable_sort(screens.begin(), screens.end(), [](const QScreen *a, const QScreen *b) {
        const QRect ga = a->geometry();
        const QRect gb = b->geometry();
        return ga.left() != gb.left() ? ga.left() < gb.left() : ga.top() < gb.top();
    });
    return screens.at(qMin(index, screens.size() - 1));
}

// found may be null. The fallback to the primary screen means a non-null result alone does not
// prove that the point is on a screen.
QScreen *getScreen(const QPoint &globalPos, bool *found)
{
    QScreen *screen = QGuiApplication::screenAt(globalPos);
    if (found)
        *found = screen != nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

void moveToScreenCenter(QWidget *widget, int screenIndex)
{
    // A widget with a parent is left where it is, since screen coordinates would be wrong for a
    // child.
    if (!widget || widget->parent())
        return;
    const QScreen *screen = getScreen(screenIndex);
    if (!screen)
        return;
    // The available area leaves out task bars and docks. For an area of 1920x1040 at (0,0) and a
    // 400x301 widget, the position is (760, 369), with 369.5 cut down.
    const QRect area = screen->availableGeometry();
    const double x = area.x() + (area.width() - widget->width()) / 2.0;
    const double y = area.y() + (area.height() - widget->height()) / 2.0;
    widget->move(int(x), int(y));
}

void desktopShowInFolder(const QString &filePath, QObject *context, std::function<void(bool shown)> answer)
{
    FolderReveal::showInFolder(filePath, context, std::move(answer));
}

quint64 getDirSize(const QString &folderPath)
{
    if (folderPath.isEmpty())
        return 0;
    quint64 size = 0;
    QDirIterator it(folderPath, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo entry = it.fileInfo();
        if (entry.isDir()) {
            // isDir() is also true for a link to a folder, so the link has to be ruled out
            // separately before descending.
            if (!entry.isSymLink())
                size += getDirSize(folderPath + QDir::separator() + entry.fileName());
            continue;
        }
        // The lower bound of zero comes before the cast, because a negative size would turn into a
        // huge unsigned number.
        size += quint64(qMax<qint64>(0, entry.size()));
    }
    return size;
}

} // namespace totalcommon
