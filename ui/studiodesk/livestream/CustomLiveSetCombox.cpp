/*
 * Joins a header and a popup list into one combo box. The popup holds the rows and the current
 * index, and the row calls are passed on to it; the header text is a copy, refreshed by
 * setCurrentIndex and slotCurrentItemTextChanged. The popup's signals arrive in the slots here,
 * which update the header where needed and emit this widget's own signals. While the popup is
 * visible, an application-wide event filter watches presses and moves to decide when it closes.
 */
#include "CustomLiveSetCombox.h"

#include "studiodesk/livestream/CustomComboxItemForLive.h"
#include "studiodesk/livestream/LiveSetComboxPopupWidget.h"
#include "vyocommonlib/totalcommon.h"
#include "vyocommonlib/widgets/CustomComboxHeader.h"

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QScreen>

CustomLiveSetCombox::CustomLiveSetCombox(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    initUI();
}

CustomLiveSetCombox::~CustomLiveSetCombox()
{
    qApp->removeEventFilter(this);
    if (m_pPopupWidget) {
        m_pPopupWidget->hide();
        // Without a parent the popup is not destroyed along with this widget. deleteLater frees it
        // from the event loop, so a popup signal still being handled can return first.
        m_pPopupWidget->setParent(nullptr);
        m_pPopupWidget->deleteLater();
    }
}

void CustomLiveSetCombox::initUI()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pHeader = new CustomComboxHeader(this);
    m_pHeader->setObjectName(QStringLiteral("comboHeader"));
    connect(m_pHeader, &CustomComboxHeader::signalClicked, this, &CustomLiveSetCombox::slotHeaderClicked);
    layout->addWidget(m_pHeader);

    m_pPopupWidget =
        new LiveSetComboxPopupWidget(QStringLiteral(":/images/images/combox/popup_bg.png"), 8, 8, 8, 8, 8, this);
    m_pPopupWidget->setObjectName(QStringLiteral("livePopup"));
    connect(m_pPopupWidget, &LiveSetComboxPopupWidget::currentIndexChanged, this,
            &CustomLiveSetCombox::slotCurrentIndexChanged);
    connect(m_pPopupWidget, &LiveSetComboxPopupWidget::signal_addOneLiveOption, this,
            &CustomLiveSetCombox::slotAddOneLiveOption);
    connect(m_pPopupWidget, &LiveSetComboxPopupWidget::signal_deleteOneLiveOption, this,
            &CustomLiveSetCombox::slotDeleteOneLiveOption);
    connect(m_pPopupWidget, &LiveSetComboxPopupWidget::signal_currentItemTextChanged, this,
            &CustomLiveSetCombox::slotCurrentItemTextChanged);
    m_pPopupWidget->installEventFilter(this);
    m_pPopupWidget->hide();
    // An event sent to the popup now reaches eventFilter twice, from here and from the popup's own
    // filter. Once the first pass has hidden the popup, the visibility check there ends the
    // second.
    qApp->installEventFilter(this);
}

void CustomLiveSetCombox::addItem(const QString &text, bool isAddItem)
{
    if (m_pPopupWidget)
        m_pPopupWidget->addItem(new CustomComboxItemForLive(text, isAddItem));
}

void CustomLiveSetCombox::setItemEditMode(int index, bool edit)
{
    if (m_pPopupWidget)
        m_pPopupWidget->setItemEditing(index, edit);
}

void CustomLiveSetCombox::removeItemsFrom(int index)
{
    if (m_pPopupWidget)
        m_pPopupWidget->removeItemsFrom(index);
}

void CustomLiveSetCombox::clear()
{
    if (m_pPopupWidget)
        m_pPopupWidget->clearItems();
}

int CustomLiveSetCombox::count() const
{
    return m_pPopupWidget ? m_pPopupWidget->count() : 0;
}

int CustomLiveSetCombox::currentIndex() const
{
    return m_pPopupWidget ? m_pPopupWidget->currentIndex() : -1;
}

void CustomLiveSetCombox::setCurrentIndex(int index)
{
    if (!m_pHeader || !m_pPopupWidget)
        return;
    m_pPopupWidget->setCurrentIndex(index);
    // Read back from the popup, so the header shows the row the popup took as current.
    m_pHeader->setText(m_pPopupWidget->currentText());
}

QVariant CustomLiveSetCombox::itemData(int index) const
{
    return m_pPopupWidget ? m_pPopupWidget->itemData(index) : QVariant();
}

void CustomLiveSetCombox::setItemData(int index, const QVariant &value)
{
    if (m_pPopupWidget)
        m_pPopupWidget->setItemData(index, value);
}

void CustomLiveSetCombox::setHeaderStyle(const QString &styleSheet)
{
    m_pHeader->setCustomStyle(styleSheet);
}

void CustomLiveSetCombox::setHeaderTextStyle(const QString &styleSheet)
{
    m_pHeader->setCustomTextStyle(styleSheet);
}

bool CustomLiveSetCombox::isActive() const
{
    // showPopup activates the popup, which can leave the window inactive while its own list is
    // open, so a visible popup counts as active too.
    return (m_pPopupWidget && m_pPopupWidget->isVisible()) || window()->isActiveWindow();
}

void CustomLiveSetCombox::showPopup()
{
    // Shown before its height is read, because the layout may not have sized it until then.
    m_pPopupWidget->show();
    const int height = m_pPopupWidget->height();
    QPoint position = m_pHeader->mapToGlobal(QPoint(0, m_pHeader->height()));
    const QRect available = totalcommon::getScreen(position)->availableGeometry();
    // With the available area ending at 1040 and a popup 200 high, a header bottom at 840 still
    // fits (1040), while 900 gives 1100 and puts the popup above the header.
    const bool above = position.y() + height > available.top() + available.height();
    if (above) {
        position = m_pHeader->mapToGlobal(QPoint(0, 0));
        position.ry() -= height;
    }
    position.rx() -= 8;
    m_pHeader->setIconState(above);
    m_pPopupWidget->move(position);
    m_pPopupWidget->activateWindow();
    m_pPopupWidget->raise();
}

// A header click or a chosen row hides the popup directly, without this method's signal.
void CustomLiveSetCombox::hidePopup()
{
    if (!m_pPopupWidget)
        return;
    m_pPopupWidget->hide();
    emit signalPopWidHideWhenClickOtherPos();
}

void CustomLiveSetCombox::slotHeaderClicked()
{
    if (!m_pPopupWidget)
        return;
    if (m_pPopupWidget->isVisible())
        m_pPopupWidget->hide();
    else if (m_pPopupWidget->hasItems())
        showPopup();
}

void CustomLiveSetCombox::slotCurrentIndexChanged(int index)
{
    if (!m_pHeader || !m_pPopupWidget)
        return;
    // Choosing the current row again just closes the list. For another row the index is set before
    // the signal, so a listener that calls currentIndex() gets the new one.
    if (index != currentIndex()) {
        setCurrentIndex(index);
        emit currentIndexChanged(index);
    }
    m_pPopupWidget->hide();
}

void CustomLiveSetCombox::slotCurrentGrayIndexChanged(int index)
{
    if (!m_pHeader || !m_pPopupWidget)
        return;
    m_pPopupWidget->hide();
    emit currentGrayIndexChanged(index);
}

void CustomLiveSetCombox::slotCurrentItemTextChanged(int index, const QString &strText)
{
    if (!m_pHeader || !m_pPopupWidget)
        return;
    if (index == currentIndex())
        m_pHeader->setText(strText);
    emit signalCurrentItemTextChanged(index, strText);
}

void CustomLiveSetCombox::slotAddOneLiveOption()
{
    emit signalAddOneLiveOption();
}

void CustomLiveSetCombox::slotDeleteOneLiveOption(int index)
{
    emit signalDeleteOneLiveOption(index);
}

bool CustomLiveSetCombox::isCursorOutside() const
{
    const QPoint global = QCursor::pos();
    const QPoint local = mapFromGlobal(global);
    // A press on the header is not outside: hiding the popup for it would let slotHeaderClicked
    // find it hidden and open it again.
    if (m_pHeader->geometry().contains(local) || rect().contains(local))
        return false;
    return !m_pPopupWidget->geometry().contains(global);
}

bool CustomLiveSetCombox::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::WindowDeactivate)
        return QWidget::eventFilter(watched, event);
    if (!m_pPopupWidget || !m_pHeader || !m_pPopupWidget->isVisible())
        return QWidget::eventFilter(watched, event);
    // A press counts whichever object receives it. A deactivation counts for the popup alone,
    // since other windows also lose activation, for instance when showPopup activates the popup.
    if (type == QEvent::MouseMove) {
        if (!m_pPopupWidget->geometry().contains(QCursor::pos()))
            emit signalMouseMoveLeavePopup(QCursor::pos());
    } else if ((type == QEvent::MouseButtonPress || watched == m_pPopupWidget) && isCursorOutside()) {
        hidePopup();
    }
    // The event is passed on, so a press that closes the list still acts on the widget it hit.
    return QWidget::eventFilter(watched, event);
}

void CustomLiveSetCombox::resizeEvent(QResizeEvent *event)
{
    m_pHeader->setFixedSize(size());
    // showPopup moves the popup 8 to the left, so 16 more leaves 8 on each side: a header 200 wide
    // gets a popup of 216.
    m_pPopupWidget->setFixedWidth(width() + 16);
    QWidget::resizeEvent(event);
}
