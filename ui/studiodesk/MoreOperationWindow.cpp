/*
 * Builds a vertical list of SingleOperationWidget rows and turns what happens in a row into
 * signals of the window. The two add methods append a row, wire its signals and set the window's
 * height again; clearing does the same in reverse. A click goes from the row through
 * slotClickOperation, which adds the index the owner has set. One flag, m_bCloseOnOutsideClick,
 * decides how the window goes away: with it set, an outside press, the hub's hide signals and a
 * minimised main window all close it, and closing deletes it.
 */
#include "MoreOperationWindow.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/channelmanager/SingleOperationWidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QVBoxLayout>

MoreOperationWindow::MoreOperationWindow(QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/res/resources/newui/mainui/s4r6_bg.png"), 10, 10, 10, 10, false,
                                  true, parent)
{
    setWindowFlags(windowFlags() | Qt::Tool);
    setAttribute(Qt::WA_DeleteOnClose);
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    m_pLayout->setSpacing(0);
    applyHeightRule();
    // A press outside this window is delivered to some other widget, so only a filter on the whole
    // application sees it. Qt drops the filter by itself when the window is destroyed.
    qApp->installEventFilter(this);

    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalHidePopupDialog, this, &MoreOperationWindow::hideOrClose);
    connect(hub, &BridgeConnector::signalHidePopupDlgWhenStartRecordByHotkey, this,
            &MoreOperationWindow::hideOrClose);
    // With the flag off a minimised main window leaves this one as it is, neither closed nor
    // hidden, unlike the two hide signals above.
    connect(hub, &BridgeConnector::signalMainWindowMinisized, this, [this] {
        if (m_bCloseOnOutsideClick)
            close();
    });
}

void MoreOperationWindow::hideOrClose()
{
    if (m_bCloseOnOutsideClick)
        close();
    else
        hide();
}

void MoreOperationWindow::addOperation(int operationType, int hasSubMenu, int minimumWidth)
{
    auto *row = new SingleOperationWidget(operationType, this, hasSubMenu != 0, minimumWidth);
    connect(row, &SingleOperationWidget::signalClickOperation, this, &MoreOperationWindow::slotClickOperation);
    connect(row, &SingleOperationWidget::signalShowSubMenus, this, &MoreOperationWindow::slotShowSubMenus);
    connect(row, &SingleOperationWidget::signalHideSubMenus, this, &MoreOperationWindow::signalHideSubMenus);
    m_pLayout->addWidget(row);
    applyHeightRule();
}

void MoreOperationWindow::addOperationWithData(QString caption, QVariant data, bool enabled)
{
    auto *row = new SingleOperationWidget(caption, data, this);
    connect(row, &SingleOperationWidget::signalSelectContent, this, &MoreOperationWindow::signalSelectContent);
    m_pLayout->addWidget(row);
    row->setItemDisabled(!enabled);
    applyHeightRule();
}

void MoreOperationWindow::clearOperations()
{
    // takeAt() hands over only the layout item, so the row's widget has to be deleted separately.
    // Rows die at once: pointers taken earlier from operation() or operations() must not be used
    // afterwards.
    while (QLayoutItem *item = m_pLayout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->setParent(nullptr);
            delete widget;
        }
        delete item;
    }
    applyHeightRule();
}

QList<SingleOperationWidget *> MoreOperationWindow::operations() const
{
    QList<SingleOperationWidget *> rows;
    for (int i = 0; i < m_pLayout->count(); ++i) {
        if (auto *row = qobject_cast<SingleOperationWidget *>(m_pLayout->itemAt(i)->widget()))
            rows.append(row);
    }
    return rows;
}

SingleOperationWidget *MoreOperationWindow::operation(int operationType) const
{
    // The first match from the top wins; the two setters below change every row of the type.
    for (SingleOperationWidget *row : operations()) {
        if (row->operationType() == operationType)
            return row;
    }
    return nullptr;
}

void MoreOperationWindow::setOperationText(int operationType, QString state)
{
    for (SingleOperationWidget *row : operations()) {
        if (row->operationType() == operationType)
            row->setBackgroundStyle(state);
    }
}

void MoreOperationWindow::setOperationState(int operationType, bool enabled)
{
    for (SingleOperationWidget *row : operations()) {
        if (row->operationType() == operationType)
            row->setItemDisabled(!enabled);
    }
}

void MoreOperationWindow::applyHeightRule()
{
    // Three rows give 3 * 36 + 2 * 8 = 124 pixels, an empty list 16. Whatever adds or removes a
    // row has to call this, since the height is fixed.
    setFixedHeight(m_pLayout->count() * kRowHeight + 2 * kMargin);
}

void MoreOperationWindow::slotClickOperation(int operationType)
{
    emit signalOperation(operationType, m_iIndex);
}

void MoreOperationWindow::slotShowSubMenus(int operateType)
{
    // sender() is the row only while one of its signals is being delivered; a direct call finds
    // none and does nothing.
    auto *row = qobject_cast<SingleOperationWidget *>(sender());
    if (!row)
        return;
    // The row's top-right corner on the screen, where a submenu can open beside it.
    emit signalShowSubMenus(operateType, row->mapToGlobal(QPoint(row->width(), 0)));
}

bool MoreOperationWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && m_bCloseOnOutsideClick && isVisible()) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The press is only watched: returning false lets it still reach the widget under it. Once
        // closed the window is no longer visible, so the same press seen again for another object
        // does not close it twice.
        if (!QRect(mapToGlobal(QPoint(0, 0)), size()).contains(mouse->globalPos())) {
            close();
            return false;
        }
    }
    return BaseMoveDialogWithBackImage::eventFilter(watched, event);
}

void MoreOperationWindow::leaveEvent(QEvent *event)
{
    emit signalMouseLeave();
    BaseMoveDialogWithBackImage::leaveEvent(event);
}
