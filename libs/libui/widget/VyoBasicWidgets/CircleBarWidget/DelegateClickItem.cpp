/*
 * Builds a row item around an optional button, which the item deletes itself whatever its QObject
 * parent, and starts it without a cursor of its own.
 */
#include "DelegateClickItem.h"

#include <QPushButton>

DelegateClickItem::DelegateClickItem(QPushButton *button, QObject *parent)
    : QObject(parent)
    , m_button(button)
{
    unsetCursor();
}

DelegateClickItem::DelegateClickItem(QObject *parent)
    : DelegateClickItem(nullptr, parent)
{
}

DelegateClickItem::~DelegateClickItem()
{
    delete m_button;
    m_button = nullptr;
}

void DelegateClickItem::setJustShowOnHover(bool justShowOnHover)
{
    if (m_button)
        m_justShowOnHover = justShowOnHover;
}
