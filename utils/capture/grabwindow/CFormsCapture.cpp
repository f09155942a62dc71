/*
 * Builds one picture from the windows that belong to the target's process. captureWindows first
 * lists the windows, then unites their rectangles and paints each window at its offset from the
 * union's corner. The list order is the paint order, so a later window covers an earlier one.
 */
#include "CFormsCapture.h"

#include "XcbScreenGrabber.h"

#include <QImage>
#include <QPainter>

CFormsCapture::CFormsCapture(QObject *parent)
    : QObject(parent)
    , m_grabber(std::make_unique<XcbScreenGrabber>())
{
}

CFormsCapture::~CFormsCapture() = default;

QVector<WindowInfo> CFormsCapture::windowsOf(quint64 target) const
{
    QVector<WindowInfo> windows;
    const int processId = m_grabber->windowProcessId(target);
    const QRect screen = m_grabber->screenRect();
    for (quint64 window : m_grabber->topLevelWindows()) {
        // Process id 0 means the target names none; matching on it would gather unrelated windows
        // that name none either, so only the target itself is taken.
        const bool ours = processId != 0 ? m_grabber->windowProcessId(window) == processId : window == target;
        if (!ours)
            continue;
        const QRect rect = m_grabber->windowRect(window);
        // Windows without area or wholly off the screen would only stretch the union.
        if (rect.isEmpty() || !rect.intersects(screen))
            continue;
        windows.append({window, rect});
    }
    return windows;
}

bool CFormsCapture::captureWindows(quint64 target, QImage &image)
{
    m_windows = windowsOf(target);
    QRect area;
    for (const WindowInfo &window : qAsConst(m_windows))
        area |= window.rect;
    QImage canvas;
    for (const WindowInfo &window : qAsConst(m_windows))
        grabWindowInto(canvas, area, window);
    m_unionRect = area;
    image = canvas;
    return true;
}

bool CFormsCapture::grabWindowInto(QImage &canvas, const QRect &area, const WindowInfo &window)
{
    const QImage picture = m_grabber->grabWindow(window.window);
    // When the first window fills the whole union, its picture serves as the canvas and no filled
    // background is needed; later windows are painted onto it.
    if (area == window.rect && canvas.isNull()) {
        canvas = picture;
        return true;
    }
    if (area.isEmpty())
        return true;
    if (canvas.isNull()) {
        canvas = QImage(area.size(), QImage::Format_RGB32);
        canvas.fill(QColor(QStringLiteral("#5A8BD2")));
    }
    QPainter painter(&canvas);
    painter.drawImage(window.rect.topLeft() - area.topLeft(), picture);
    return true;
}
