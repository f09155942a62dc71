/*
 * Shows one sector as a button and reports a clear-all when it is released. The constructor cuts
 * the widget's mask to the sector, so event can treat a press on the widget as a press on the
 * button without testing the point. The button's checked state then picks the pictures in
 * paintEvent.
 */
#include "RubberClearWidget.h"

#include "SectorPattern.h"
#include "VyoSectorToolButton.h"

#include <QPainter>

RubberClearWidget::RubberClearWidget(double outerRadius, double innerRadius, double widgetRadius, double scale,
                                     int showText, QWidget *parent)
    : QWidget(parent)
    , m_widgetRadius(widgetRadius)
{
    SectorPattern::setUpWidget(this, widgetRadius);
    // The mask is a little larger than the ring so that its edges are not cut: radii 100 and 60
    // give 102 and 56. The pie runs from -70 over 60 degrees, to -10.
    const double outer = outerRadius + 2;
    const double inner = innerRadius - 4;
    const QRegion clip = QRegion(rect()) - SectorPattern::ellipse(this, int(inner), int(2 * inner));
    const QRect pie(rect().center() - QPoint(int(outer), int(outer)), QSize(int(2 * outer), int(2 * outer)));
    SectorPattern::setPieMask(this, clip, pie, -70, 60);

    const QRectF square(-outerRadius, -outerRadius, 2 * outerRadius, 2 * outerRadius);
    const QString label = tr("Clear");
    m_clearButton = new VyoSectorToolButton(
        label, -70, -5, SectorPattern::ringSector(square, int(outerRadius - innerRadius - 5 * scale), -70, 60), scale,
        label, this);
    m_clearButton->setObjectName(QStringLiteral("clearButton"));
    // Both colours have zero alpha, so the sector pictures drawn beneath the button stay visible.
    const QColor clear(QStringLiteral("#00000000"));
    m_clearButton->setBorderColors(clear, clear);
    m_clearButton->setFillColors(clear, clear);
    m_clearButton->setImage(QStringList{QStringLiteral(":/images/CircleBar/rubberCircle/rubber_clearAll.svg"),
                                        QStringLiteral(":/images/CircleBar/rubberCircle/rubber_clearAll_active.svg"),
                                        QStringLiteral(":/images/CircleBar/rubberCircle/rubber_clearAll_disable.svg")});
    m_clearButton->setMomentary(true);
    m_clearButton->setKeepChecked(false);
    // The inner radius matches the hole cut into the path: with radii 100 and 60 and scale 1 the
    // inset is 35, which leaves a hole of radius 65.
    m_clearButton->setRadii(innerRadius + 5 * scale, outerRadius);
    m_clearButton->setShowText(showText != 0);
    m_clearButton->setOffset(-2 * scale, 0);
}

bool RubberClearWidget::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        if (m_clearButton)
            m_clearButton->changeChecked(true);
        update();
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        emit track(QStringLiteral("圆盘"), QStringLiteral("橡皮"), QString());
        // The button is unchecked before rubberChanged goes out, so receivers already find it
        // released.
        if (m_clearButton)
            m_clearButton->changeChecked(false);
        emit rubberChanged(BoardToolType::EraserAll);
        update();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void RubberClearWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    SectorPattern::beginPaint(painter, this);
    QStringList images{QStringLiteral(":/images/CircleBar/rubberCircle/rubber_clear.svg")};
    // The selected picture is added after the plain one, so it is painted over it.
    if (m_clearButton && m_clearButton->isChecked())
        images << QStringLiteral(":/images/CircleBar/rubberCircle/rubber_clear_select.svg");
    SectorPattern::renderImages(painter, m_widgetRadius, images);
    if (m_clearButton)
        m_clearButton->paint(&painter);
}
