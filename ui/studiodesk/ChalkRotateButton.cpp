/*
 * Shows the chalk icon through a style sheet at rest and draws a rotating SVG itself during a
 * turn. startRotateAnimation raises m_bTurning and starts the animation, which writes the "rotate"
 * property; each new value schedules a repaint, and paintEvent reads the angle back from that
 * property. When the animation finishes, the flag falls and painting returns to the base class.
 */
#include "ChalkRotateButton.h"

#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QSvgRenderer>

namespace {

const char kChalkIcons[] = ":/newtoolbar/resources/newui/newtoolbar";
const char kSquareTurnIcon[] = ":/draw/resources/surface/painter/rotateblack1.svg";
const char kCircularTurnIcon[] = ":/draw/resources/surface/painter/rotateblue1.svg";
const int kTurnMs = 300;

const char kSquareStyle[] =
    "QToolButton{border:none; background:transparent; image:url(%1/chalk.svg);} \n"
    "QToolButton:hover{border:none; border-radius:0px; background:transparent; image:url(%1/chalk_hover.svg);} \n"
    "QToolButton:checked{border:none; border-radius:0px; background:transparent; image:url(%1/chalk_check.svg);}";
const char kCircularStyle[] =
    "QToolButton{border:none; border-radius: 16px; background:transparent; image:url(%1/chalkblack_1.svg);} \n"
    "QToolButton:hover{border:none; border-radius: 16px; background:#F9F9FA; image:url(%1/chalkblue_1.svg);} \n"
    "QToolButton:checked{border:none; border-radius: 16px; background:#FFFFFF; image:url(%1/chalkblue_1.svg);}";
const char kPenStyle[] =
    "QToolButton{border:none; border-radius: 0px; background:transparent; image:url(%1);} \n"
    "QToolButton:hover{border:none; border-radius: 0px; background:transparent; image:url(%2);} \n"
    "QToolButton:checked{border:none; border-radius: 0px; background:transparent; image:url(%3);}";

} // namespace

ChalkRotateButton::ChalkRotateButton(bool squareLook, QWidget *parent)
    : CustomToolButton(false, parent, SettingWidgetTop)
    , m_bSquareLook(squareLook)
    , m_strIconFolder(QLatin1String(kChalkIcons))
{
    if (m_bSquareLook) {
        setFixedSize(36, 36);
        // One arg() call replaces every %1, so the folder reaches all three rules of the sheet.
        setStyleSheet(QString::fromLatin1(kSquareStyle).arg(m_strIconFolder));
    } else {
        setFixedSize(32, 32);
        setCheckable(true);
        // Checking this button unchecks the other auto-exclusive buttons of the same parent.
        setAutoExclusive(true);
        setStyleSheet(QString::fromLatin1(kCircularStyle).arg(m_strIconFolder));
    }
    // The animation writes the dynamic property; it must exist before the first turn.
    setProperty("rotate", 0);
    m_pAnimation = new QPropertyAnimation(this, "rotate", this);
    m_pAnimation->setDuration(kTurnMs);
    m_pAnimation->setEasingCurve(QEasingCurve::Linear);
    connect(m_pAnimation, &QPropertyAnimation::valueChanged, this, &ChalkRotateButton::slotAnimating);
    connect(m_pAnimation, &QPropertyAnimation::finished, this, &ChalkRotateButton::slotAnimationFinished);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_LayoutUsesWidgetRect);
}

void ChalkRotateButton::startRotateAnimation()
{
    if (m_pAnimation->state() == QAbstractAnimation::Running)
        return;
    // Raised before start(), so that the first repaint of the turn already takes the drawing
    // branch of paintEvent.
    m_bTurning = true;
    // Both looks end at 0, the upright icon. Positive angles are clockwise on screen, so the
    // square icon turns clockwise from -135 and the circular one counterclockwise from 135;
    // halfway, at 150 ms, the angle is about 67 degrees off upright.
    m_pAnimation->setStartValue(m_bSquareLook ? -135 : 135);
    m_pAnimation->setEndValue(0);
    m_pAnimation->start();
}

void ChalkRotateButton::setButtonStyle(const QString &normal, const QString &checked, const QString &hover,
                                       const QString &)
{
    // The template wants hover as %2 and checked as %3, the reverse of the parameter order. The
    // three-argument arg() substitutes in one pass, so a percent sign inside a path is not
    // expanded again.
    setStyleSheet(QString::fromLatin1(kPenStyle).arg(normal, hover, checked));
}

void ChalkRotateButton::slotAnimating()
{
    update();
}

void ChalkRotateButton::slotAnimationFinished()
{
    // Cleared before update(), so the repaint goes to the base class and the style-sheet picture
    // returns.
    m_bTurning = false;
    update();
}

void ChalkRotateButton::paintEvent(QPaintEvent *event)
{
    // The base class paints only at rest; calling it during a turn would show the still icon
    // beneath the moving one.
    if (!m_bTurning) {
        CustomToolButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath disc;
    disc.addRoundedRect(QRectF(rect()), width() / 2, height() / 2, Qt::AbsoluteSize);
    painter.fillPath(disc, m_bSquareLook ? QColor(Qt::transparent) : QColor(Qt::white));

    const int angle = property("rotate").toInt();
    // The square icon overhangs the button by 2 px and turns about (20, 20).
    const int side = m_bSquareLook ? 40 : 32;
    const int pivot = side / 2;
    QTransform turn;
    // Applied to a point in reverse order: the pivot moves to the origin, the rotation happens
    // there, and the pivot moves back.
    turn.translate(pivot, pivot);
    turn.rotate(angle);
    turn.translate(-pivot, -pivot);
    painter.setWorldTransform(turn);
    QSvgRenderer icon(QLatin1String(m_bSquareLook ? kSquareTurnIcon : kCircularTurnIcon));
    // The circular icon starts at (32 - 32) / 2 = 0 and fills the button; the square one starts at
    // (36 - 40) / 2 = -2.
    icon.render(&painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side));
}
