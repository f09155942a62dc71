/*
 * Forwards static calls to one shared tip window, which is created on first use. The show
 * functions all go through the static showWidgetToolTip, so a new call replaces the text, owner
 * and timing of the tip before it. As these are widgets, calls belong on the GUI thread while the
 * application object exists.
 */
#include "QCustomToolTip.h"

#include <QCoreApplication>

// Becomes null by itself when the tip is deleted, so instance() then makes a new one instead of
// returning a dangling pointer.
QPointer<QCustomToolTip> QCustomToolTip::s_instance;

QCustomToolTip::QCustomToolTip()
{
    setObjectName(QStringLiteral("QCustomToolTip"));
    // The window has no parent to delete it, so quitting the application does.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &QObject::deleteLater);
}

QCustomToolTip *QCustomToolTip::instance()
{
    if (!s_instance)
        s_instance = new QCustomToolTip;
    return s_instance;
}

void QCustomToolTip::showWidgetToolTip(const QPoint &anchor, const QString &text, QWidget *widget,
                                       int displayMs, int direction, bool showArrow, int marginLeft,
                                       int marginTop, int marginRight, int marginBottom,
                                       const QColor &textColor, const QColor &backgroundColor,
                                       qreal opacity, int fontPixelSize, int radius)
{
    // The qualified name reaches the base class member, which the static of the same name hides.
    // The invalid QSize() makes the tip fit its text without wrapping.
    instance()->CToolTipWidget::showWidgetToolTip(anchor, text, QSize(), widget, displayMs, direction, showArrow,
                                                  marginLeft, marginTop, marginRight, marginBottom, textColor,
                                                  backgroundColor, opacity, fontPixelSize, radius);
}

void QCustomToolTip::showText(const QPoint &anchor, const QString &text, QWidget *widget, int displayMs,
                              int direction, bool showArrow, int marginLeft, int marginTop, int marginRight,
                              int marginBottom, const QColor &textColor, const QColor &backgroundColor)
{
    showWidgetToolTip(anchor, text, widget, displayMs, direction, showArrow, marginLeft, marginTop, marginRight,
                      marginBottom, textColor, backgroundColor);
}

void QCustomToolTip::hideText()
{
    // Tests the pointer rather than calling instance(), so hiding never creates a tip.
    if (s_instance)
        s_instance->CToolTipWidget::hideText();
}

void QCustomToolTip::showTipTextWithIcon(const QPoint &anchor, const QString &text, const QString &iconPath,
                                         QWidget *widget, int displayMs, int direction, bool showArrow,
                                         int iconSpace, int marginLeft, int marginTop, int marginRight,
                                         int marginBottom, const QColor &textColor, const QColor &backgroundColor,
                                         qreal opacity, int fontPixelSize, int radius)
{
    Q_UNUSED(iconSpace)
    showWidgetToolTip(anchor, text, widget, displayMs, direction, showArrow, marginLeft, marginTop, marginRight,
                      marginBottom, textColor, backgroundColor, opacity, fontPixelSize, radius);
    // The margin isn't widened for the picture, so marginLeft must already have room for its 16
    // px.
    instance()->showIcon(iconPath, 16, marginLeft);
}
