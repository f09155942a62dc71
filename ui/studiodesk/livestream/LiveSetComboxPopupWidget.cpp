/*
 * Shows a scrolling column of rows in a popup and passes their clicks, edits, and add and delete
 * requests on to its owner. Both constructors set the margins and row height, then call build,
 * which creates the scroll area and the layout that addItem fills. A delete click removes nothing
 * here: the owner is told and changes the rows itself through calls such as removeItemsFrom. A
 * row's index equals its position in m_rows, which holds because rows are added and removed only
 * at the end. Each such change ends in updateHeight, so the popup follows the number of rows.
 */
#include "LiveSetComboxPopupWidget.h"

#include "studiodesk/livestream/CustomComboxItemForLive.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const char kServiceScrollBarStyle[] =
    "QScrollBar:vertical{width:6px; background:transparent; margin:0px; border:none;}"
    "QScrollBar::handle:vertical{background:#797979; border-radius:3px; min-height:30px;}"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical{height:0px; border:none; background:none;}"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical{background:transparent;}";

} // namespace

// The extra amount goes only to the base class; m_margins keeps the plain values, which the layout
// and the size calculations use.
LiveSetComboxPopupWidget::LiveSetComboxPopupWidget(const QString &image, int left, int top, int right, int bottom,
                                                   int extra, QWidget *parent)
    : BaseMoveDialogWithBackImage(image, left + extra, top + extra, right + extra, bottom + extra, false, false, parent)
    , m_margins(left, top, right, bottom)
    , m_iContentMargin(8)
    , m_iRowHeight(48)
{
    build(QStringLiteral("QScrollArea{background:#FFFFFF; border:none; border-radius:8px; }"),
          QStringLiteral("QWidget{background: transparent; border:none; border-radius:8px; }"));
    // This must follow build, which creates the layout. The top and bottom values have to match
    // m_iContentMargin, since updateHeight counts it twice.
    m_pContentLayout->setContentsMargins(4, 8, 8, 8);
}

LiveSetComboxPopupWidget::LiveSetComboxPopupWidget(const QString &image, int radius, int rowHeight, QWidget *parent)
    : BaseMoveDialogWithBackImage(image, 2 * radius, 2 * radius, 2 * radius, 2 * radius, false, false, parent)
    , m_margins(radius, radius, radius, radius)
    , m_iContentMargin(radius)
    , m_iRowHeight(rowHeight)
{
    // The selectors name the two widgets, so the rows inside do not take on these rules. The names
    // must equal the object names set in build.
    build(QStringLiteral("QScrollArea#%1{background:#FFFFFF; border:none; border-radius:%2px; }")
              .arg(QStringLiteral("ScrollArea"))
              .arg(radius),
          QStringLiteral("QWidget#%1{background: transparent; border:none; border-radius:%2px; }")
              .arg(QStringLiteral("ScrollContentWidget"))
              .arg(radius));
    m_pContentLayout->setContentsMargins(radius, radius, radius, radius);
}

void LiveSetComboxPopupWidget::build(const QString &scrollStyle, const QString &contentStyle)
{
    setWindowFlags(windowFlags() | Qt::Tool);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(m_margins);
    layout->setSpacing(0);
    m_pScrollArea = new QScrollArea(this);
    m_pScrollArea->setObjectName(QStringLiteral("ScrollArea"));
    m_pScrollArea->setStyleSheet(scrollStyle);
    m_pScrollArea->setWidgetResizable(true);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pScrollArea->verticalScrollBar()->setStyleSheet(QLatin1String(kServiceScrollBarStyle));
    // Created without a parent because setWidget takes ownership. Its layout is installed before
    // that call, as QScrollArea requires.
    m_pContent = new QWidget;
    m_pContent->setObjectName(QStringLiteral("ScrollContentWidget"));
    m_pContent->setStyleSheet(contentStyle);
    m_pContentLayout = new QVBoxLayout(m_pContent);
    m_pContentLayout->setSpacing(0);
    m_pScrollArea->setWidget(m_pContent);
    layout->addWidget(m_pScrollArea);
    updateHeight();
}

void LiveSetComboxPopupWidget::addItem(CustomComboxItemForLive *row)
{
    if (!m_pContentLayout || !row)
        return;
    // The count is taken before the new row joins. Adding a second row blocks deletion of the
    // first, and adding a third allows it again.
    const int n = m_rows.size();
    if (n == 1)
        m_rows.first()->setDeleteDisabled(true);
    else if (n == 2)
        m_rows.first()->setDeleteDisabled(false);
    row->setIndex(n);
    // A click is only passed on; the selection moves when setCurrentIndex is called.
    connect(row, &CustomComboxItemForLive::signalClickItem, this, &LiveSetComboxPopupWidget::currentIndexChanged);
    connect(row, &CustomComboxItemForLive::sig_addBtnClicked, this, &LiveSetComboxPopupWidget::slot_addBtnClicked);
    connect(row, &CustomComboxItemForLive::sig_deleteBtnClicked, this,
            &LiveSetComboxPopupWidget::slot_deleteBtnClicked);
    connect(row, &CustomComboxItemForLive::signalItemTextChanged, this,
            &LiveSetComboxPopupWidget::slot_itemTextChanged);
    // The content widget becomes the parent and so the owner of the row.
    row->setParent(m_pContent);
    m_pContentLayout->addWidget(row);
    m_rows.append(row);
    updateHeight();
}

void LiveSetComboxPopupWidget::removeItemsFrom(int index)
{
    if (index < 0)
        return;
    // Rows go from the end, so those that remain keep valid indexes; an index at or past the count
    // removes nothing. Rows are deleted at once, so pointers to them must not be used afterwards.
    while (m_rows.size() > index) {
        CustomComboxItemForLive *row = m_rows.takeLast();
        m_pContentLayout->removeWidget(row);
        delete row;
    }
    // If the selected row is gone, nothing is selected and currentText returns an empty string.
    if (m_iCurrentIndex >= m_rows.size())
        m_iCurrentIndex = -1;
    updateHeight();
    // Cutting four rows down to two blocks deletion of the first row, while three remaining rows
    // allow it. With a single row left the flag is not touched.
    if (!m_rows.isEmpty() && m_rows.size() >= 2)
        m_rows.first()->setDeleteDisabled(m_rows.size() == 2);
}

void LiveSetComboxPopupWidget::clearItems()
{
    removeItemsFrom(0);
}

// An index out of range keeps the present selection. The previous row is deselected first, so one
// row at most is selected through this method.
void LiveSetComboxPopupWidget::setCurrentIndex(int index)
{
    if (index < 0 || index >= m_rows.size())
        return;
    if (m_iCurrentIndex >= 0 && m_iCurrentIndex < m_rows.size() && m_iCurrentIndex != index)
        m_rows.at(m_iCurrentIndex)->setSelected(false);
    m_rows.at(index)->setSelected(true);
    m_iCurrentIndex = index;
}

QString LiveSetComboxPopupWidget::currentText() const
{
    // row checks the range, so the index -1 for no selection gives a null pointer here.
    const CustomComboxItemForLive *current = row(m_iCurrentIndex);
    return current ? current->text() : QString();
}

QVariant LiveSetComboxPopupWidget::itemData(int index) const
{
    const CustomComboxItemForLive *item = row(index);
    // The data of a row is its text; an index out of range gives an invalid QVariant.
    return item ? QVariant(item->text()) : QVariant();
}

void LiveSetComboxPopupWidget::setItemEditing(int index, bool editing)
{
    if (CustomComboxItemForLive *item = row(index))
        item->setEditMode(editing);
}

// Rows carry no data beyond their text.
void LiveSetComboxPopupWidget::setItemData(int index, const QVariant &value)
{
    Q_UNUSED(index)
    Q_UNUSED(value)
}

CustomComboxItemForLive *LiveSetComboxPopupWidget::row(int index) const
{
    return index >= 0 && index < m_rows.size() ? m_rows.at(index) : nullptr;
}

void LiveSetComboxPopupWidget::slot_addBtnClicked()
{
    emit signal_addOneLiveOption();
}

// The last service beside the add row stays.
void LiveSetComboxPopupWidget::slot_deleteBtnClicked(int index)
{
    // With three rows the request goes out; with two it is dropped.
    if (m_rows.size() > 2)
        emit signal_deleteOneLiveOption(index);
}

void LiveSetComboxPopupWidget::slot_itemTextChanged(int index, const QString &strText)
{
    emit signal_currentItemTextChanged(index, strText);
}

void LiveSetComboxPopupWidget::updateHeight()
{
    // Rows beyond MaxVisibleRows add no height and are reached by scrolling. With a content margin
    // of 8, a row height of 48 and two visible rows, the scroll area is 16 + 96 = 112 high, and
    // the popup adds its top and bottom margins. With no rows the content margins alone remain.
    const int visible = qMin(m_rows.size(), MaxVisibleRows);
    const int inner = 2 * m_iContentMargin + visible * m_iRowHeight;
    m_pScrollArea->setFixedHeight(inner);
    setFixedHeight(inner + m_margins.top() + m_margins.bottom());
}

void LiveSetComboxPopupWidget::resizeEvent(QResizeEvent *event)
{
    m_pScrollArea->setFixedWidth(width() - m_margins.left() - m_margins.right());
    // The content takes the full width of the scroll area, so the rows do not get narrower when
    // the scroll bar appears.
    m_pContent->setFixedWidth(m_pScrollArea->width());
    BaseMoveDialogWithBackImage::resizeEvent(event);
}

void LiveSetComboxPopupWidget::hideEvent(QHideEvent *event)
{
    // A row hidden under the pointer could otherwise still look hovered when the popup opens
    // again.
    for (CustomComboxItemForLive *item : qAsConst(m_rows))
        item->setHovered(false);
    BaseMoveDialogWithBackImage::hideEvent(event);
}
