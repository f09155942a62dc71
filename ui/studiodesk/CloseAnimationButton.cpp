/*
 * Plays one icon turn each time the pointer enters while no turn is running. enterEvent raises
 * m_bTurning and starts the animation, which writes the "rotate" property and schedules a repaint
 * for each value. While the flag is up, paintEvent draws the SVG at that angle in place of the
 * style-sheet picture; the finished signal lowers it again.
 */
#include "CloseAnimationButton.h"

#include <QPainter>
#include <QPropertyAnimation>
#include <QSvgRenderer>

namespace {

const char kPainterIcons[] = ":/draw/resources/surface/painter";
const char kCloseTurnIcon[] = ":/draw/resources/surface/painter/closerotate.svg";
const int kCloseTurnMs = 300;
const int kCloseIconSide = 32;
const char kCloseButtonStyle[] = "QPushButton{background:transparent; border:none; image:url(%1/close.svg);} \n"
                                 "QPushButton:hover{background:transparent; border:none; image:url(%1/closeblue.svg);}";

} // namespace

CloseAnimationButton::CloseAnimationButton(QWidget *parent)
    : QPushButton(parent)
    , m_strIconFolder(QLatin1String(kPainterIcons))
{
    setFixedSize(kCloseIconSide, kCloseIconSide);
    setStyleSheet(QString::fromLatin1(kCloseButtonStyle).arg(m_strIconFolder));
    // The animation writes the dynamic property; it must exist before the first turn.
    setProperty("rotate", 0);
    m_pAnimation = new QPropertyAnimation(this, "rotate", this);
    m_pAnimation->setDuration(kCloseTurnMs);
    // The range is fixed, so it is set once and each start() begins at 0 again. Negative angles
    // turn counterclockwise: at 150 ms the icon stands at -90.
    m_pAnimation->setStartValue(0);
    m_pAnimation->setEndValue(-180);
    m_pAnimation->setEasingCurve(QEasingCurve::Linear);
    connect(m_pAnimation, &QPropertyAnimation::valueChanged, this, &CloseAnimationButton::slotAnimating);
    connect(m_pAnimation, &QPropertyAnimation::finished, this, &CloseAnimationButton::slotAnimationFinished);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_LayoutUsesWidgetRect);
}

void CloseAnimationButton::slotAnimating()
{
    update();
}

void CloseAnimationButton::slotAnimationFinished()
{
    // Must fall before the repaint, or the button would go on drawing the SVG. The property stays
    // at -180, which does no harm as it is read only during a turn.
    m_bTurning = false;
    update();
}

// Entering again during a turn does not restart it.
void CloseAnimationButton::enterEvent(QEvent *event)
{
    if (m_pAnimation->state() != QAbstractAnimation::Running) {
        m_bTurning = true;
        m_pAnimation->start();
    }
    // Passed on whether or not a turn starts, so the base class still handles the entry.
    QPushButton::enterEvent(event);
}

void CloseAnimationButton::paintEvent(QPaintEvent *event)
{
    if (!m_bTurning) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const int pivot = kCloseIconSide / 2;
    QTransform turn;
    turn.translate(pivot, pivot);
    turn.rotate(property("rotate").toInt());
    turn.translate(-pivot, -pivot);
    painter.setWorldTransform(turn);
    QSvgRenderer icon{QLatin1String(kCloseTurnIcon)};
    // The button is fixed at 32 x 32, so the offset is (32 - 32) / 2 = 0 and the pivot (16, 16) is
    // the icon's centre.
    icon.render(&painter, QRectF((width() - kCloseIconSide) / 2, (height() - kCloseIconSide) / 2, kCloseIconSide,
                                 kCloseIconSide));
}
