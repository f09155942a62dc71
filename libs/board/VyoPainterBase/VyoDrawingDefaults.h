#pragma once

#include <QColor>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

class QTimer;
class QWidget;

namespace VyoPainterBase {


// The drawing tables every board shares (dash patterns by pen width, the
// font sizes and colour palette of the pickers, pi) and the process-wide
// collections other parts of the board fill: controllers by engine id,
// downloads in progress and font files. The tables are constant; the
// collections belong to the one instance. Interface thread only.
class VyoDrawingDefaults
{
public:
    static VyoDrawingDefaults &instance();

    // Pen width -> dash pattern (dash, gap, in pen widths).
    static const QMap<int, QVector<qreal>> &dashTable();
    // Solid (style 0) gives the empty pattern of key 0; any other style the
    // pattern of the pen width, empty for a width that is no key.
    static QVector<qreal> dashPattern(int lineStyle, int lineWidth);
    // A line style's dash at the width: solid (0) the empty pattern, dashed
    // (1) the width's, any other style none.
    static QVector<qreal> lineStyleDash(int lineStyle, int width);

    static const QList<int> &fontSizes();
    static const QList<QColor> &palette();
    static double pi();

    // Engine ids count up and are never reused, so a stale id never reaches
    // another board. The boards' controllers are kept as plain objects:
    // the tables sit below the model.
    int registerController(QObject *controller);
    void unregisterController(int engineId);
    QObject *controllerById(int engineId) const;

    bool isDownloading(const QString &address) const;
    void addDownload(const QString &address);
    void removeDownload(const QString &address);

    // The DPI factors of the board's cursors and eraser, one pair for the
    // process.
    void setBoardDpiScale(double x, double y);
    double boardDpiScaleX() const { return m_boardDpiScaleX; }
    double boardDpiScaleY() const { return m_boardDpiScaleY; }
    // The monitor's DPI over 96, measured once, at the first call, from the
    // window's screen (1.0 when that window has no native window yet).
    double screenDpiFactor(const QWidget *window);
    // Clears the shared pixmap cache (100 MiB) every ten minutes; made by
    // the first board and never deleted, as it outlives every board.
    static QTimer *pixmapCacheTimer();

    // Pictures larger than this many pixels are refused before decoding
    // (their header is read first). The board fits inserted pictures into
    // 1920 x 2950; 4096 x 4096 is 64 MiB decoded.
    static constexpr qint64 kDefaultMaxPicturePixels = 4096 * 4096;
    void setMaxPicturePixels(qint64 pixels) { m_maxPicturePixels = pixels; }
    qint64 maxPicturePixels() const { return m_maxPicturePixels; }
    // The pictures of one board file together: the picture area a board
    // shows at most.
    static constexpr qint64 kDefaultMaxFilePicturePixels = 60000000;
    void setMaxFilePicturePixels(qint64 pixels) { m_maxFilePicturePixels = pixels; }
    qint64 maxFilePicturePixels() const { return m_maxFilePicturePixels; }
    // What a board file may hold before anything is read or built; a busy
    // board of a whole lesson holds a few thousand items, the benchmark's
    // crowded one 10,000 strokes of 200 points.
    static constexpr qint64 kMaxFileBytes = 128 * 1024 * 1024;
    static constexpr int kMaxFileRecords = 50000;
    static constexpr qint64 kMaxFilePoints = 4000000;

    // Whether the process's boards are electronic boards (false by default).
    void setElectronicMode(bool on) { m_electronicMode = on; }
    bool isElectronicMode() const { return m_electronicMode; }

    // The track of the diagnostic command's samples, shared by every board.
    quint64 &testTrackId() { return m_testTrackId; }

    // Empty when no file is known for the key.
    QString fontFilePath(const QString &key) const;
    void setFontFilePath(const QString &key, const QString &path);

private:
    VyoDrawingDefaults() = default;

    QMap<int, QPointer<QObject>> m_controllers;
    int m_lastEngineId = 0;
    QStringList m_downloads;
    QMap<QString, QString> m_fontFiles;
    double m_boardDpiScaleX = 1.0;
    double m_boardDpiScaleY = 1.0;
    bool m_screenDpiPending = true;
    double m_screenDpiFactor = 1.0;
    qint64 m_maxPicturePixels = kDefaultMaxPicturePixels;
    qint64 m_maxFilePicturePixels = kDefaultMaxFilePicturePixels;
    quint64 m_testTrackId = 0;
    bool m_electronicMode = false;
};

// Lookups of the pickers: red and 24 outside the lists; the index of a value
// not in them is 0.
QColor colorFromIndex(int index);
int fontSizeFromIndex(int index);
int colorIndexOf(const QColor &color);
int fontSizeIndexOf(int size);

} // namespace VyoPainterBase
