/*
 * Builds a centred row of buttons and passes their clicks on as signals; the mirror signal carries
 * the button's new checked state.
 */
#include "VideoOperationWidget.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {

QPushButton *operationButton(const QString &name, QWidget *parent)
{
    // The name serves twice, as the object name the style rules select by and as the stem of the
    // picture files, so a new button needs its _normal, _hover and _pressed pictures in the
    // resources.
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFixedSize(38, 38);
    button->setFlat(true);
    button->setStyleSheet(
        QStringLiteral("QPushButton#%1 \n{ \n   border-image: url(:/resources/channels/%1_normal.png); \n}"
                       "QPushButton#%1:hover{ \n   border-image: url(:/resources/channels/%1_hover.png); }"
                       "QPushButton#%1:pressed{ \n   border-image: url(:/resources/channels/%1_pressed.png); }"
                       "QPushButton#%1:checked{ \n   border-image: url(:/resources/channels/%1_pressed.png); }")
            .arg(name));
    return button;
}

} // namespace

VideoOperationWidget::VideoOperationWidget(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(22);
    // Equal expanding spacers at both ends share the spare width and keep the buttons centred.
    layout->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Expanding, QSizePolicy::Minimum));
    QPushButton *anticlock = operationButton(QStringLiteral("anticlock"), this);
    connect(anticlock, &QPushButton::clicked, this, &VideoOperationWidget::signalClickAntiClock);
    layout->addWidget(anticlock);
    QPushButton *clockwise = operationButton(QStringLiteral("clockwise"), this);
    connect(clockwise, &QPushButton::clicked, this, &VideoOperationWidget::signalClickClockWise);
    layout->addWidget(clockwise);
    m_pMirrorButton = operationButton(QStringLiteral("mirror"), this);
    m_pMirrorButton->setCheckable(true);
    // Connected to clicked and not toggled, so setMirrorChecked changes the look without sending
    // signalMirror back.
    connect(m_pMirrorButton, &QPushButton::clicked, this, &VideoOperationWidget::slotClickMirrorButton);
    layout->addWidget(m_pMirrorButton);
    layout->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void VideoOperationWidget::setMirrorChecked(bool checked)
{
    if (m_pMirrorButton)
        m_pMirrorButton->setChecked(checked);
}

void VideoOperationWidget::slotClickMirrorButton()
{
    // A checkable button flips before it emits clicked, so this is the state after the click.
    emit signalMirror(m_pMirrorButton->isChecked());
}
