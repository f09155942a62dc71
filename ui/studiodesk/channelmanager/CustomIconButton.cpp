/*
 * Builds a push button's face from two child labels in a row layout, and fills the button's object
 * name into style sheet templates.
 */
#include "CustomIconButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>

CustomIconButton::CustomIconButton(const QString &iconPath, const QSize &iconSize, const QString &caption,
                                   QWidget *parent)
    : QPushButton(parent)
    , m_strIconPath(iconPath)
    , m_iconSize(iconSize)
    , m_strCaption(caption)
{
    setObjectName(QStringLiteral("CustomIconButton"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // This spacer and its twin at the end expand equally, which keeps the icon and caption
    // together in the middle at any button width.
    layout->addItem(new QSpacerItem(1, 14, QSizePolicy::Expanding, QSizePolicy::Fixed));

    m_pIconLabel = new QLabel(this);
    m_pIconLabel->setFixedSize(m_iconSize);
    m_pIconLabel->setStyleSheet(QStringLiteral("QLabel{ background:transparent; image:url(%1);}").arg(m_strIconPath));
    layout->addWidget(m_pIconLabel, 0, Qt::AlignCenter);

    m_pCaptionLabel = new QLabel(m_strCaption, this);
    m_pCaptionLabel->setAlignment(Qt::AlignCenter);
    m_pCaptionLabel->setStyleSheet(QStringLiteral("QLabel{ background:transparent; color:#FFFFFF; font-size:14px;}"));
    layout->addWidget(m_pCaptionLabel, 0, Qt::AlignCenter);

    layout->addItem(new QSpacerItem(1, 14, QSizePolicy::Expanding, QSizePolicy::Fixed));
}

void CustomIconButton::setButtonStyleSheet(const QString &styleTemplate)
{
    // The name is filled in once, here; after a change of object name the template has to be
    // applied again.
    setStyleSheet(styleTemplate.arg(objectName()));
    update();
}
