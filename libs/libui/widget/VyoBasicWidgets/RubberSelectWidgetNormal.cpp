/*
 * Fills a one-row panel with eraser size buttons, plus a clear button and separator in front of
 * them on request. The constructor does all the wiring: a click emits rubberChanged once and then
 * closes the panel. A size click first records the chosen kind in m_eraserType, while a clear
 * click leaves that state alone.
 */
#include "RubberSelectWidgetNormal.h"

#include "BackgroundDecoration.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

namespace {

QString sizeButtonSheet(const QString &name)
{
    return QStringLiteral("QToolButton{image: url(:/images/ToolBar/rubber_%1.svg); background: transparent; "
                          "border:none;}QToolButton:checked{image: url(:/images/ToolBar/rubber_%1_checked.svg);}"
                          "QToolButton:hover{image: url(:/images/ToolBar/rubber_%1_checked.svg);}")
        .arg(name);
}

} // namespace

RubberSelectWidgetNormal::RubberSelectWidgetNormal(int eraserType, bool withClear, QWidget *parent)
    : RubberSelectWidget(eraserType, parent)
{
    m_background = applyPanelLook();

    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    const struct {
        const char *image;
        const char *tip;
    } kinds[] = {{"small", QT_TR_NOOP("Small")}, {"middle", QT_TR_NOOP("Middle")}, {"big", QT_TR_NOOP("Big")}};
    QList<QToolButton *> sizeButtons;
    // The loop index is the row in kinds, the button's group id and the kind that gets emitted, so
    // the rows must stay in the order small 0, middle 1, big 2. An eraserType outside 0 to 2
    // checks no button.
    for (int kind = 0; kind < 3; ++kind) {
        QToolButton *button = createToolButton();
        group->addButton(button, kind);
        button->setStyleSheet(sizeButtonSheet(QLatin1String(kinds[kind].image)));
        button->setToolTip(tr(kinds[kind].tip));
        button->setChecked(kind == eraserType);
        // The kind is stored before the signal goes out, so a slot that reads it back sees the new
        // value.
        connect(button, &QToolButton::clicked, this, [this, kind] {
            m_eraserType = kind;
            emit rubberChanged(kind);
            close();
        });
        sizeButtons << button;
    }

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(3);
    if (withClear) {
        QWidget *separator = createSeparator();
        QToolButton *clear = createToolButton();
        // Not checkable and not in the group, so clicking it leaves the checked size as it was.
        clear->setCheckable(false);
        clear->setStyleSheet(QStringLiteral(
            "QToolButton{image: url(:/images/ToolBar/rubber_clear.svg); background: transparent; border:none;}"
            "QToolButton:hover{image: url(:/images/ToolBar/rubber_clear_checked.svg);}"));
        clear->setToolTip(tr("Clear all"));
        // Clearing keeps the eraser kind: the owner clears the board.
        connect(clear, &QToolButton::released, this, [this] {
            emit rubberChanged(BoardToolType::EraserAll);
            close();
        });
        layout->addWidget(clear);
        layout->addSpacing(4);
        layout->addWidget(separator);
    }
    // The buttons are created without a parent; adding them to the installed layout makes the
    // panel their owner.
    layout->addWidget(sizeButtons.at(0));
    layout->addSpacing(9);
    layout->addWidget(sizeButtons.at(1));
    layout->addSpacing(9);
    layout->addWidget(sizeButtons.at(2));
    // 104 is 20 for the side margins, 60 for three buttons and two gaps of 12, each 9 added to the
    // layout spacing of 3. A change to those values needs new widths here.
    setFixedSize(withClear ? QSize(136, 32) : QSize(104, 32));
}

void RubberSelectWidgetNormal::setLightBackground()
{
    m_background->setBackgorundImage(BackgroundDecoration::LightRoundRectImage);
}

void RubberSelectWidgetNormal::paintEvent(QPaintEvent *)
{
    paintStyledBackground();
}

QToolButton *RubberSelectWidgetNormal::createToolButton()
{
    auto *button = new QToolButton;
    button->setCheckable(true);
    button->setFixedSize(20, 20);
    return button;
}
