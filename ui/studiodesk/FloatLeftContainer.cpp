#include "FloatLeftContainer.h"

#include <QVBoxLayout>

FloatLeftContainer::FloatLeftContainer(QWidget *parent)
    : QFrame(parent)
    , m_pContentLayout(new QVBoxLayout(this))
{
    m_pContentLayout->setContentsMargins(0, 0, 0, 0);
    m_pContentLayout->setSpacing(0);
}

void FloatLeftContainer::addContentWidget(QWidget *widget)
{
    if (widget)
        m_pContentLayout->addWidget(widget);
}

// The widget stays a child of the container until its new layout takes it.
void FloatLeftContainer::removeContentWidget(QWidget *widget)
{
    if (widget)
        m_pContentLayout->removeWidget(widget);
}
