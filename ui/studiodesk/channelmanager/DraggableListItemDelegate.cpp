/*
 * Paints the drop indicator of a drag, and nothing of the rows. Every paint call reads the drag
 * state from the list that owns the view and draws the same rectangle, whichever row is being
 * painted.
 */
#include "DraggableListItemDelegate.h"

#include "studiodesk/channelmanager/DraggableListWidget2.h"

#include <QPainter>

DraggableListItemDelegate::DraggableListItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

DraggableListItemDelegate::~DraggableListItemDelegate() = default;

void DraggableListItemDelegate::setItemPixmap(const QString &path)
{
    // A path that cannot be loaded leaves a null pixmap, which brings paint() back to the plain
    // strip.
    if (!path.isEmpty())
        m_pixmap = QPixmap(path);
}

void DraggableListItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &) const
{
    const auto *list = qobject_cast<const DraggableListWidget2 *>(option.widget);
    if (!list)
        return;
    // The list's indicator state is drawn as it stands; the strip itself
    // is redrawn by every item's paint within its exposed area.
    const DragListState &state = list->dragState();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    // The rectangle is in viewport coordinates like the painter, so it is not shifted by the row's
    // own rectangle.
    if (state.dragging && state.indicator.isValid()) {
        if (m_pixmap.isNull())
            painter->fillRect(state.indicator, QColor(0x42, 0x57, 0xFF));
        else
            painter->drawPixmap(state.indicator, m_pixmap);
    }
    painter->restore();
}

QSize DraggableListItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QStyledItemDelegate::sizeHint(option, index);
}
