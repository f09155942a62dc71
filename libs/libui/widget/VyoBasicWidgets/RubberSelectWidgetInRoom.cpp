/*
 * Offers the eraser sizes on a three-step slider, with an optional button in front that clears the
 * board. Pointer choices arrive through the slider's selectFinish or the button's release, and
 * both end in rubberChanged. Write-pad navigation treats the button and the slider as one line of
 * stops: m_writePadSelect tells which of the two holds the mark, and the slider tracks the
 * position within itself. A confirm closes the panel and clears the marks.
 */
#include "RubberSelectWidgetInRoom.h"

#include "BackgroundDecoration.h"
#include "ToolBarWidgets/SliderBarWidget.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

RubberSelectWidgetInRoom::RubberSelectWidgetInRoom(int eraserType, bool withClear, const QString &clearToolTip,
                                                   QWidget *parent)
    : RubberSelectWidget(eraserType, parent)
{
    m_background = applyPanelLook();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 0);
    layout->setSpacing(3);

    m_slider = new SliderBarWidget(this, true);
    m_slider->setCount(3);
    // The size kinds double as slider positions. The index is set before the signal is connected,
    // so the preset cannot reach setCurrentRubberSize during construction.
    m_slider->setCurrenIndex(eraserType);
    connect(m_slider, &SliderBarWidget::selectFinish, this, &RubberSelectWidgetInRoom::setCurrentRubberSize);

    if (withClear) {
        QWidget *separator = createSeparator();
        m_clearButton = new QToolButton;
        m_clearButton->setFixedSize(22, 22);
        m_clearButton->setCheckable(false);
        m_clearButton->setToolTip(clearToolTip);
        m_clearButton->setStyleSheet(QStringLiteral(
            "QToolButton{image: url(:/images/ToolBar/rubber_clear.svg); background: transparent; border: 1px solid "
            "#00FFFFFF;padding:1px;border-radius: 4px;}QToolButton:hover{image: "
            "url(:/images/ToolBar/rubber_clear_checked.svg);border: 1px solid #808080;}QToolButton[current=true]{"
            "image: url(:/images/ToolBar/rubber_clear.svg); background: transparent;border: 1px solid "
            "#808080;;border-radius: 4px;}"));
        // Clearing leaves m_eraserType alone, so getRubberType still gives the size chosen before.
        connect(m_clearButton, &QToolButton::released, this, [this] {
            emit rubberChanged(BoardToolType::EraserAll);
            close();
        });
        layout->addWidget(m_clearButton);
        layout->addSpacing(4);
        layout->addWidget(separator);
    }
    layout->addWidget(m_slider);
    // The clear button, the separator and their gaps take the extra 173 - 136 = 37 px.
    setFixedSize(withClear ? QSize(173, 40) : QSize(136, 40));
}

void RubberSelectWidgetInRoom::setLightBackground()
{
    m_background->setBackgorundImage(BackgroundDecoration::LightRoundRectImage);
}

void RubberSelectWidgetInRoom::setSelect(BoardToolType::EraserType eraserType)
{
    // Kinds outside the size range, such as EraserAll, have no slider position and change nothing.
    if (eraserType < BoardToolType::EraserSmall || eraserType > BoardToolType::EraserBig)
        return;
    m_slider->setCurrenIndex(eraserType);
}

void RubberSelectWidgetInRoom::setCurrentRubberSize()
{
    // Stored before the signal, so a listener that calls getRubberType gets the new size.
    m_eraserType = m_slider->getCurrentIndex();
    emit rubberChanged(m_eraserType);
}

// With a clear button the first step marks it and the second moves the mark into the slider; later
// steps move within the slider. Without the button each step goes straight to the slider.
void RubberSelectWidgetInRoom::nextWritePadSelect()
{
    if (!m_clearButton) {
        m_slider->nextWritePadSelect();
        return;
    }
    switch (m_writePadSelect) {
    case NoMark:
        markClearButton(true);
        m_writePadSelect = ClearMark;
        break;
    case ClearMark:
        markClearButton(false);
        m_writePadSelect = SliderMark;
        m_slider->nextWritePadSelect();
        break;
    default:
        markClearButton(false);
        m_slider->nextWritePadSelect();
        break;
    }
}

void RubberSelectWidgetInRoom::backWritePadSelect()
{
    if (!m_clearButton) {
        m_slider->backWritePadSelect();
        return;
    }
    // The clear button is the first stop, so there is nothing to go back to from it or when no
    // mark is set.
    if (m_writePadSelect != SliderMark)
        return;
    // At the slider's first position, or with no mark in it, the step leaves the slider for the
    // clear button.
    if (m_slider->getCurrentWritePadSelect() <= 0) {
        // The slider keeps its own mark for the way back in.
        m_writePadSelect = ClearMark;
        markClearButton(true);
        return;
    }
    m_slider->backWritePadSelect();
}

void RubberSelectWidgetInRoom::sureWritePadSelect()
{
    if (!m_clearButton) {
        // The slider has to confirm before finish(), which resets the mark it confirms.
        m_slider->sureWritePadSelect();
        finish();
        return;
    }
    switch (m_writePadSelect) {
    case ClearMark:
        emit rubberChanged(BoardToolType::EraserAll);
        finish();
        break;
    case SliderMark:
        m_slider->sureWritePadSelect();
        finish();
        break;
    // With a clear button but no mark a confirm does nothing and the panel stays open, whereas a
    // panel without the button closes on every confirm.
    default:
        break;
    }
}

void RubberSelectWidgetInRoom::resetWritePadSelect()
{
    m_writePadSelect = NoMark;
    // markClearButton uses the button without a null test, so its callers must make sure there is
    // one.
    if (m_clearButton)
        markClearButton(false);
    m_slider->resetWritePadSelect();
}

void RubberSelectWidgetInRoom::finish()
{
    // Closing does not delete the panel here, so the marks are reset for its next showing.
    close();
    resetWritePadSelect();
}

void RubberSelectWidgetInRoom::markClearButton(bool marked)
{
    m_clearButton->setProperty("current", marked);
    // The [current=true] rule is matched again only when the button is polished, so without these
    // two calls the border would not change.
    style()->unpolish(m_clearButton);
    style()->polish(m_clearButton);
}

void RubberSelectWidgetInRoom::paintEvent(QPaintEvent *)
{
    // Has to be called from here, since a widget can be painted on only during its own paint
    // event.
    paintStyledBackground();
}
