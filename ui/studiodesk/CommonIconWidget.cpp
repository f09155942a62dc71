/*
 * Builds a clickable icon and caption from a push button that fills the widget and two labels laid
 * out inside it. The button's clicked signal is passed on as signalClicked, and the looks come
 * from the style sheets in the parameter.
 */
#include "CommonIconWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

CommonIconWidget::CommonIconWidget(const IconWidgetParam &param, QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(param.size);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_pHoleButton = new QPushButton(this);
    m_pHoleButton->setObjectName(QStringLiteral("holeButton"));
    m_pHoleButton->setFixedSize(param.size);
    // The object name must be set before this line, since it replaces %1 in the template.
    m_pHoleButton->setStyleSheet(param.buttonStyle.arg(m_pHoleButton->objectName()));
    connect(m_pHoleButton, &QPushButton::clicked, this, &CommonIconWidget::signalClicked);
    layout->addWidget(m_pHoleButton);

    auto *row = new QHBoxLayout(m_pHoleButton);
    row->setContentsMargins(param.marginLeft, param.marginTop, param.marginRight, param.marginBottom);
    row->setSpacing(param.spacing);
    m_pIconLabel = new QLabel(m_pHoleButton);
    m_pIconLabel->setFixedSize(param.iconSize);
    m_pIconLabel->setStyleSheet(param.iconStyle);
    // Mouse events pass through the labels to the button, so its hover look and clicks also work
    // over the icon and caption.
    m_pIconLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pTextLabel = new QLabel(param.text, m_pHoleButton);
    m_pTextLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pTextLabel->setStyleSheet(param.textStyle);
    m_pTextLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The closing stretch is there in both cases. With a leading one the two share the spare
    // width, 20 px each of 40, and centre the row; alone it pushes the row to the left margin.
    if (!param.leftAligned)
        row->addStretch();
    row->addWidget(m_pIconLabel, 0, Qt::AlignVCenter);
    row->addWidget(m_pTextLabel);
    row->addStretch();
}

// A child disabled explicitly stays disabled when only its parent is enabled again, so each widget
// is set in both directions.
void CommonIconWidget::setEnabledState(bool enabled)
{
    m_pIconLabel->setEnabled(enabled);
    m_pTextLabel->setEnabled(enabled);
    m_pHoleButton->setEnabled(enabled);
    setEnabled(enabled);
}

// Lets style sheets with object-name selectors paint the background.
void CommonIconWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
