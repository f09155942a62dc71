/*
 * Lays a picture label and a text label over a push button and styles each through its own style
 * sheet. Callers set the picture, its size and the text separately and in any order.
 */
#include "showIconButton.h"

#include <QHBoxLayout>
#include <QLabel>

showIconButton::showIconButton(QWidget *parent)
    : QPushButton(parent)
{
    setStyleSheet(QStringLiteral("QPushButton{background:#EBECED; border:none; border-radius:20px;}"
                                 "QPushButton:disabled{background:#DBDDDF;}"));
    m_pIconLabel = new QLabel(this);
    m_pIconLabel->setObjectName(QStringLiteral("label_show_icon"));
    m_pTextLabel = new QLabel(this);
    m_pTextLabel->setObjectName(QStringLiteral("label_text_content"));
    // The selector names the label's object name, so renaming the label later would drop this
    // style.
    m_pTextLabel->setStyleSheet(QStringLiteral("QLabel#%1{color:#1F1F22; font-size:14px; font-weight:400;"
                                               " line-height:20px; background:transparent; border:none;}")
                                    .arg(m_pTextLabel->objectName()));
    m_pTextLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pLayout = new QHBoxLayout(this);
    m_pLayout->setContentsMargins(8, 0, 8, 0);
    m_pLayout->setSpacing(0);
    m_pLayout->addWidget(m_pIconLabel);
    m_pLayout->addSpacing(8);
    m_pLayout->addWidget(m_pTextLabel);
}

// Nothing to delete: the labels and the layout are children of the button, and Qt frees them with
// it.
showIconButton::~showIconButton() = default;

// The whole style sheet is set again, so a new path replaces the picture at once.
void showIconButton::setIconPath(const QString &path)
{
    m_pIconLabel->setStyleSheet(QStringLiteral("QLabel#") + m_pIconLabel->objectName()
                                + QStringLiteral("{image:url(") + path + QStringLiteral(");}"));
    update();
}

void showIconButton::setIconLabelSize(const QSize &size)
{
    m_pIconLabel->setFixedSize(size);
}

// Hides QPushButton::setText, which is not virtual: a call through a QPushButton pointer would set
// the button's own text instead.
void showIconButton::setText(const QString &text)
{
    m_pTextLabel->setText(text);
}
