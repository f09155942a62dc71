/*
 * Shows the sizes as a column of checkable rows and reports the picked one by its position.
 * Setting the values builds the rows, each of which knows its list and index. A press on a row
 * comes back through pick(), which moves the check, emits the signal and hides the list. Setting
 * the index from outside moves the check silently.
 */
#include "FontSizeSelector.h"

#include "FontItem.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

FontSizeSelector::FontSizeSelector(QWidget *parent, bool dark)
    : QWidget(parent)
    , m_dark(dark)
{
    setFixedWidth(84);
    setWindowFlags(Qt::BypassWindowManagerHint);
    setAttribute(Qt::WA_TranslucentBackground);
}

FontSizeSelector::~FontSizeSelector()
{
    clearItems();
}

void FontSizeSelector::setOptionalValues(const std::vector<int> &values)
{
    // The old layout must go before the new one is made, since a widget that already has a layout
    // does not accept a second. m_currentIndex is kept, but the new rows start unchecked until
    // setCurrentIndex runs.
    clearItems();
    delete layout();
    auto *column = new QVBoxLayout(this);
    // The 6 px above and below make up the 12 in the height: six sizes give 12 + 28 x 6 = 180.
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(0);
    for (int i = 0; i < int(values.size()); ++i) {
        auto *item = new FontItem(this, m_dark, i, values[i]);
        item->setFixedSize(84, 28);
        m_items.emplace_back(item);
        column->addWidget(item);
    }
    // The height follows the rows at once, shown or not.
    setFixedHeight(12 + 28 * int(values.size()));
    updateGeometry();
}

void FontSizeSelector::setCurrentIndex(int index)
{
    m_currentIndex = index;
    for (int i = 0; i < int(m_items.size()); ++i) {
        if (m_items[i])
            m_items[i]->setChecked(i == index);
    }
}

std::vector<FontItem *> FontSizeSelector::items() const
{
    std::vector<FontItem *> out;
    for (const QPointer<FontItem> &item : m_items) {
        if (item)
            out.push_back(item);
    }
    return out;
}

void FontSizeSelector::clearItems()
{
    // The pointers are guarded, so a row already deleted elsewhere reads as null and deleting it
    // does nothing.
    for (const QPointer<FontItem> &item : m_items)
        delete item.data();
    m_items.clear();
}

void FontSizeSelector::pick(int index)
{
    // Listeners run while the list is still visible, with the new row already checked.
    setCurrentIndex(index);
    emit sigClickIndex(index);
    hide();
}

void FontSizeSelector::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(rect(), 6, 6);
    painter.fillPath(path, m_dark ? QColor("#3F3F3F") : QColor("#FFFFFF"));
    painter.setPen(QPen(m_dark ? QColor(66, 66, 66) : QColor("#F4F6F8"), 1));
    painter.drawPath(path);
}
