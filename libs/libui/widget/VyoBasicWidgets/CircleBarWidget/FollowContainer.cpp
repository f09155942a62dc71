/*
 * Keeps the widgets in a single box layout and changes orientation by replacing that layout. Every
 * layout comes from followLayout, which is what makes the casts to QBoxLayout valid.
 */
#include "FollowContainer.h"

#include <QBoxLayout>

namespace {

QBoxLayout *followLayout(bool vertical)
{
    auto *layout = new QBoxLayout(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Ties the container's size to the layout's size hint, so it follows its widgets without
    // resize calls.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return layout;
}

} // namespace

FollowContainer::FollowContainer(QWidget *parent)
    : QWidget(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setLayout(followLayout(false));
}

void FollowContainer::addFollowWidget(QWidget *widget)
{
    static_cast<QBoxLayout *>(layout())->insertWidget(0, widget);
}

void FollowContainer::setVertical(bool vertical)
{
    QBoxLayout *fresh = followLayout(vertical);
    // Taking from the front and appending keeps the order. Deleting an item leaves its widget
    // alive, and the old layout must go first because QWidget refuses a second one.
    if (QLayout *old = layout()) {
        while (QLayoutItem *item = old->takeAt(0)) {
            if (item->widget())
                fresh->addWidget(item->widget());
            delete item;
        }
        delete old;
    }
    setLayout(fresh);
}

bool FollowContainer::isVertical() const
{
    const auto *box = static_cast<const QBoxLayout *>(layout());
    return box && box->direction() == QBoxLayout::TopToBottom;
}
