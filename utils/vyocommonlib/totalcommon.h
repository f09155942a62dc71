#pragma once

#include "vyocommonlib_global.h"

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QString>

#include <functional>

class QFont;
class QObject;
class QScreen;
class QWidget;

// Stateless helpers shared by every window of the studio: MD5 texts, width
// conversion, screen lookup, nine-patch stretching and folder sizes.
namespace totalcommon {

// Stretches the image to width x height keeping the four corners, stretching
// the edges along one axis and the centre along both. A missing image gives a
// transparent result; a size with a zero side gives a null one.
VYOCOMMONLIB_EXPORT QImage NinePatch(const QString &imagePath, int left, int top, int right, int bottom,
                                     int width, int height);
VYOCOMMONLIB_EXPORT QPixmap NinePatch(const QPixmap &source, int left, int top, int right, int bottom,
                                      int width, int height);

// 32 lowercase hex digits of the MD5 of the UTF-8 text (up to its first zero
// byte); empty for an empty text.
VYOCOMMONLIB_EXPORT QString generateMd5(const QString &text);
// MD5 of the first 10240 bytes of the file followed by the UTF-8 of extraText;
// empty when the file cannot be read.
VYOCOMMONLIB_EXPORT QString FileMD5(const QString &filePath, const QString &extraText);

VYOCOMMONLIB_EXPORT QString HalfToFull(const QString &text);
VYOCOMMONLIB_EXPORT QString FullToHalf(const QString &text);

// Sets family, pixel size and weight on font (the caller keeps them) and
// returns the text's bounding width plus 2.
VYOCOMMONLIB_EXPORT int getFontWidth(int pixelSize, const QString &text, QFont &font, int weight);

// Screens ordered left to right, then top to bottom; an index past the end
// gives the last one, a negative index null.
VYOCOMMONLIB_EXPORT QScreen *getScreen(int index);
// The screen holding the point, else the primary screen with *found false.
VYOCOMMONLIB_EXPORT QScreen *getScreen(const QPoint &globalPos, bool *found = nullptr);
// Centres a top-level widget in the available area of the screen by index.
VYOCOMMONLIB_EXPORT void moveToScreenCenter(QWidget *widget, int screenIndex);

// Shows the file in the file manager; shown tells whether something did
// (on context's thread, not at all once context is gone).
VYOCOMMONLIB_EXPORT void desktopShowInFolder(const QString &filePath, QObject *context,
                                             std::function<void(bool shown)> answer);

// Bytes of the non-hidden files below the folder. Links to folders are not
// followed, so a link back up the tree cannot loop.
VYOCOMMONLIB_EXPORT quint64 getDirSize(const QString &folderPath);

} // namespace totalcommon
