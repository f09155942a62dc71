/*
 * Holds the constant drawing tables and one lazily made instance with the state the boards share.
 * Each table is a function-local static, built at its first use and handed out by reference, so a
 * caller may keep the reference. Lookups by key or index fall back to a default instead of
 * failing. The instance's collections have no lock, so their callers must share one thread.
 */
#include "VyoDrawingDefaults.h"

#include "VyoPainterBase/interface/BoardEnums.h"
#include "platform/ScreenMetrics.h"

#include <QPixmapCache>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace VyoPainterBase {

namespace {

const int kPixmapCacheKb = 102400;
const int kPixmapCacheMs = 600000;

} // namespace

VyoDrawingDefaults &VyoDrawingDefaults::instance()
{
    static VyoDrawingDefaults defaults;
    return defaults;
}

// A scale of 1.499 becomes 143.904 DPI, rounds to 144 and is kept as 1.5.
double VyoDrawingDefaults::screenDpiFactor(const QWidget *window)
{
    if (!m_screenDpiPending)
        return m_screenDpiFactor;
    // Cleared before the window is checked, so the first call settles the factor even when it
    // can't measure: it stays 1.0 and later calls return that.
    m_screenDpiPending = false;
    if (!window || !window->windowHandle())
        return m_screenDpiFactor;
    // Whole DPI, as monitors report it: X derives it from a size in
    // millimetres, which gives 143.9 for a 144-DPI screen.
    m_screenDpiFactor = qRound(ScreenMetrics::dpiScale(window) * 96.0) / 96.0;
    return m_screenDpiFactor;
}

QTimer *VyoDrawingDefaults::pixmapCacheTimer()
{
    // The static's initializer runs once, so later calls neither restart the timer nor set the
    // cache limit again. The timer belongs to the first caller's thread and needs its event loop
    // to fire.
    static QTimer *timer = [] {
        auto *made = new QTimer;
        QPixmapCache::setCacheLimit(kPixmapCacheKb);
        QObject::connect(made, &QTimer::timeout, [] { QPixmapCache::clear(); });
        made->start(kPixmapCacheMs);
        return made;
    }();
    return timer;
}

const QMap<int, QVector<qreal>> &VyoDrawingDefaults::dashTable()
{
    static const QMap<int, QVector<qreal>> table = {
        {0, {}}, {1, {4, 4}}, {2, {6, 7}}, {4, {9, 12}}, {8, {13, 21}},
    };
    return table;
}

QVector<qreal> VyoDrawingDefaults::dashPattern(int lineStyle, int lineWidth)
{
    // Style 1 at width 4 gives {9, 12}; width 3 is no key, so value() returns an empty vector.
    return dashTable().value(lineStyle == 0 ? 0 : lineWidth);
}

QVector<qreal> VyoDrawingDefaults::lineStyleDash(int lineStyle, int width)
{
    if (lineStyle == LineStyleSolid)
        return dashPattern(0, 0);
    if (lineStyle == LineStyleDashed)
        return dashPattern(lineStyle, width);
    return {};
}

const QList<int> &VyoDrawingDefaults::fontSizes()
{
    static const QList<int> sizes = {10, 14, 18, 24, 48, 64};
    return sizes;
}

const QList<QColor> &VyoDrawingDefaults::palette()
{
    static const QList<QColor> colors = {
        QColor(0xCD, 0xD1, 0xD3), QColor(0x9b, 0x9b, 0x9b), QColor(0x2e, 0x30, 0x37), QColor(0x00, 0x00, 0x00),
        QColor(0xF3, 0x3B, 0x1F), QColor(0xFF, 0x6E, 0x00), QColor(0xF9, 0xBD, 0x10), QColor(0x98, 0xCD, 0x46),
        QColor(0x00, 0xD7, 0xD1), QColor(0x00, 0x97, 0xF0), QColor(0x8B, 0x6D, 0xC2), QColor(0xFF, 0x9B, 0x9E),
        QColor(Qt::transparent),
    };
    return colors;
}

double VyoDrawingDefaults::pi()
{
    static const double value = 4.0 * std::atan(1.0);
    return value;
}

int VyoDrawingDefaults::registerController(QObject *controller)
{
    // Incremented before use, so the first id is 1 and 0 never names a controller.
    m_controllers.insert(++m_lastEngineId, controller);
    return m_lastEngineId;
}

void VyoDrawingDefaults::unregisterController(int engineId)
{
    m_controllers.remove(engineId);
}

QObject *VyoDrawingDefaults::controllerById(int engineId) const
{
    // Null for an unknown id, and also for a controller destroyed while still registered, as the
    // map holds guarded pointers.
    return m_controllers.value(engineId);
}

bool VyoDrawingDefaults::isDownloading(const QString &address) const
{
    return m_downloads.contains(address);
}

void VyoDrawingDefaults::addDownload(const QString &address)
{
    // An address is kept once, not counted: after two adds a single remove ends it.
    if (!m_downloads.contains(address))
        m_downloads.append(address);
}

void VyoDrawingDefaults::removeDownload(const QString &address)
{
    m_downloads.removeAll(address);
}

QString VyoDrawingDefaults::fontFilePath(const QString &key) const
{
    return m_fontFiles.value(key);
}

void VyoDrawingDefaults::setFontFilePath(const QString &key, const QString &path)
{
    m_fontFiles.insert(key, path);
}

QColor colorFromIndex(int index)
{
    const QList<QColor> &colors = VyoDrawingDefaults::palette();
    return index >= 0 && index < colors.size() ? colors.at(index) : QColor(Qt::red);
}

int fontSizeFromIndex(int index)
{
    const QList<int> &sizes = VyoDrawingDefaults::fontSizes();
    return index >= 0 && index < sizes.size() ? sizes.at(index) : 24;
}

int colorIndexOf(const QColor &color)
{
    // A missing colour gives -1, which qMax raises to 0, so the result can't be told from a match
    // on the first entry.
    return qMax(0, VyoDrawingDefaults::palette().indexOf(color));
}

int fontSizeIndexOf(int size)
{
    // Size 30 is not listed and gives index 0, which fontSizeFromIndex turns into 10, not 24.
    return qMax(0, VyoDrawingDefaults::fontSizes().indexOf(size));
}

void VyoDrawingDefaults::setBoardDpiScale(double x, double y)
{
    m_boardDpiScaleX = x;
    m_boardDpiScaleY = y;
}

} // namespace VyoPainterBase
