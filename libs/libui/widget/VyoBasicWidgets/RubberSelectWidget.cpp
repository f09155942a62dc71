/*
 * Holds the chosen eraser kind and the look and auto-hide behaviour that eraser panels share. A
 * derived panel calls applyPanelLook while it is built and paintStyledBackground from its paint
 * event. Entering arms the hiding, and a leave that finds the pointer outside the panel starts the
 * short timer that hides it.
 */
#include "RubberSelectWidget.h"

#include "BackgroundDecoration.h"

#include <QCursor>
#include <QPainter>
#include <QStyleOption>
#include <QTimer>

RubberSelectWidget::RubberSelectWidget(int eraserType, QWidget *parent)
    : QWidget(parent)
    , m_eraserType(eraserType)
{
}

BoardToolType::EraserType RubberSelectWidget::getRubberType() const
{
    // The stored int is cast without a range check, so constructors and derived classes must store
    // valid EraserType values.
    return static_cast<BoardToolType::EraserType>(m_eraserType);
}

void RubberSelectWidget::setLeaveHide(bool leaveHide)
{
    m_leaveHide = leaveHide;
}

void RubberSelectWidget::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    m_entered = true;
}

void RubberSelectWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // A leave without an earlier enter is ignored, so a panel that opens away from the pointer
    // stays up.
    if (!m_leaveHide || !m_entered)
        return;
    // A leave into a child still has the pointer over the panel.
    if (!rect().contains(mapFromGlobal(QCursor::pos())))
        QTimer::singleShot(10, this, &QWidget::hide);
    m_entered = false;
}

void RubberSelectWidget::paintStyledBackground()
{
    // A plain QWidget subclass does not draw its style-sheet background by itself; drawing
    // PE_Widget with its own option does that.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

BackgroundDecoration *RubberSelectWidget::applyPanelLook()
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *background = new BackgroundDecoration(this, BackgroundDecoration::RoundRectImage, QMargins(6, 6, 6, 6));
    setStyleSheet(QStringLiteral("QWidget{background:transparent;border:none;border-width: 0px;}"
                                 "QToolButton{ background: transparent;border-radius:0px; border: none;}"));
    return background;
}

QWidget *RubberSelectWidget::createSeparator()
{
    auto *separator = new QWidget;
    // Has no parent yet; the layout it is added to takes it over.
    separator->setFixedSize(1, 10);
    separator->setStyleSheet(QStringLiteral("QWidget{background: #FF4B4B4B; border:none;}"));
    return separator;
}
