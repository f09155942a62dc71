/*
 * Paints a nine-patch picture as the panel's background. Setting a path builds the stretched
 * picture for the current size, and paintEvent builds it again when the size has changed since, so
 * no resize handler is needed.
 */
#include "TelescopicWidget.h"

#include "vyocommonlib/totalcommon.h"

#include <QDebug>
#include <QPainter>

namespace {

// Fixed bands of the picture: the tall top band holds the panel's header art.
constexpr int kBorderLeft = 10;
constexpr int kBorderTop = 260;
constexpr int kBorderRight = 10;
constexpr int kBorderBottom = 10;

} // namespace

TelescopicWidget::TelescopicWidget(QWidget *parent)
    : QWidget(parent)
{
}

void TelescopicWidget::setBackImage(QString path)
{
    applyBackImage(path, "TelescopicWidget::setBackImage call NinePatch");
}

void TelescopicWidget::applyBackImage(const QString &path, const char *logLine)
{
    m_strBackImage = path;
    rebuildBackground(logLine);
    // A new picture at an unchanged size causes no repaint by itself.
    update();
}

void TelescopicWidget::rebuildBackground(const char *logLine)
{
    qInfo() << logLine;
    m_bkPixmap = QPixmap::fromImage(totalcommon::NinePatch(m_strBackImage, kBorderLeft, kBorderTop, kBorderRight,
                                                           kBorderBottom, width(), height()));
}

void TelescopicWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The comparison is with the built picture's own size, so NinePatch has to return exactly
    // width() by height(); otherwise each paint would build it again.
    if (m_bkPixmap.size() != size())
        rebuildBackground("TelescopicWidget::paintEvent call NinePatch");
    painter.drawPixmap(rect(), m_bkPixmap);
    // The painter is closed before the base handler runs, as a widget takes one active painter at
    // a time.
    painter.end();
    QWidget::paintEvent(event);
}
