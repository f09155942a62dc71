/*
 * Shows a column of font sizes as a small pop-up and marks the current one. setSizes replaces the
 * rows, which report clicks through this widget, and setCurrentSize checks the matching row. New
 * rows start unchecked, so setCurrentSize has to follow setSizes for a mark to appear.
 */
#include "VyoFontSizeSelector.h"

#include "VyoPainterBase/view/VyoFontItem.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

VyoFontSizeSelector::VyoFontSizeSelector(QWidget *parent, bool dark)
    : QWidget(parent)
    , m_dark(dark)
{
    setFixedWidth(52);
    setFocusPolicy(Qt::NoFocus);
    if (!dark)
        setCursor(Qt::PointingHandCursor);
}

QVector<int> VyoFontSizeSelector::menuSizes(bool withLargest)
{
    QVector<int> sizes{10, 14, 18, 24, 48};
    if (withLargest)
        sizes.append(64);
    return sizes;
}

VyoFontSizeSelector::~VyoFontSizeSelector()
{
    deleteRows();
}

void VyoFontSizeSelector::deleteRows()
{
    // A repeated size left rows the map no longer names; the children hold
    // them all.
    qDeleteAll(findChildren<VyoFontItem *>(QString(), Qt::FindDirectChildrenOnly));
    m_rows.clear();
}

void VyoFontSizeSelector::setSizes(QVector<int> sizes)
{
    deleteRows();
    // A widget takes only one layout, so the old one must go first. Deleting a layout leaves its
    // widgets alive, which is why the rows are deleted separately.
    delete layout();
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 6, 0, 6);
    rows->setSpacing(4);
    for (int size : qAsConst(sizes)) {
        auto *row = new VyoFontItem(this, size, m_dark);
        row->setAccessibleName(QString::number(size));
        // The row width equals the selector's fixed width, as the side margins are zero. Five
        // sizes need 6 + 5 * 28 + 4 * 4 + 6 = 168 pixels in height.
        row->setFixedSize(52, 28);
        m_rows.insert(size, row);
        rows->addWidget(row);
    }
    updateGeometry();
}

void VyoFontSizeSelector::setCurrentSize(int size)
{
    // Size 36 is marked on the 48 row. Any other size without a row leaves every row unchecked.
    if (size == 36)
        size = 48;
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
        if (it.value())
            it.value()->setChecked(it.key() == size);
    }
}

bool VyoFontSizeSelector::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void VyoFontSizeSelector::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(rect()), 6, 6);
    painter.fillPath(frame, m_dark ? QColor(50, 50, 50) : QColor(Qt::white));
    painter.setPen(QPen(m_dark ? QColor(66, 66, 66) : QColor(255, 255, 255), 1));
    painter.drawPath(frame);
}
