/*
 * Draws a hover state by swapping style sheets on two child labels. The constructor either builds
 * both labels or leaves both pointers null, and that choice holds for the button's life. Pointer
 * enter and leave events go to showLook, which changes icon and text colour together; the other
 * methods touch a label only after a null check.
 */
#include "VyoReloadButton.h"

#include <QHBoxLayout>
#include <QLabel>

VyoReloadButton::VyoReloadButton(bool withLabels, QWidget *parent)
    : QPushButton(parent)
{
    // The selector limits this rule to the button; the labels carry style sheets of their own.
    setStyleSheet(QStringLiteral("QPushButton{border:none; background:transparent;}"));
    if (!withLabels)
        return;
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignVCenter);
    m_pIconLabel = new QLabel(this);
    m_pIconLabel->setFixedSize(14, 14);
    // Mouse events over the label go to the button beneath, so a click on the icon still presses
    // it.
    m_pIconLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pTextLabel = new QLabel(this);
    m_pTextLabel->setFixedHeight(14);
    m_pTextLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_pIconLabel);
    layout->addSpacing(2);
    layout->addWidget(m_pTextLabel);
    showLook(false);
}

void VyoReloadButton::showLook(bool hovered)
{
    // Without labels there is nothing to restyle. The text label needs no check of its own,
    // because both are made together.
    if (!m_pIconLabel)
        return;
    m_pIconLabel->setStyleSheet(hovered ? QStringLiteral("border:none; image:url(:/clouddisk/images/reload_hover.svg);")
                                        : QStringLiteral("border:none; image:url(:/clouddisk/images/reload.svg);"));
    m_pTextLabel->setStyleSheet(QStringLiteral("border:none; font-size:12px; color:%1;")
                                    .arg(hovered ? QStringLiteral("#FFFFFF") : QStringLiteral("#C3C3C3")));
}

void VyoReloadButton::setLabelText(const QString &text)
{
    if (m_pTextLabel)
        m_pTextLabel->setText(text);
}

QString VyoReloadButton::labelText() const
{
    return m_pTextLabel ? m_pTextLabel->text() : QString();
}

void VyoReloadButton::setIconVisible(bool visible)
{
    if (m_pIconLabel)
        m_pIconLabel->setVisible(visible);
}

void VyoReloadButton::setTextVisible(bool visible)
{
    if (m_pTextLabel)
        m_pTextLabel->setVisible(visible);
}

void VyoReloadButton::enterEvent(QEvent *event)
{
    showLook(true);
    QPushButton::enterEvent(event);
}

void VyoReloadButton::leaveEvent(QEvent *event)
{
    showLook(false);
    QPushButton::leaveEvent(event);
}
