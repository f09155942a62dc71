/*
 * Joins a header and a separate popup list into one drop-down control. The popup holds the rows,
 * their data and the current index; this class forwards to it and copies the current text into the
 * header. A header click toggles the popup, and a row reported by the popup goes through
 * slotCurrentIndexChanged(), which updates the selection before telling the outside. A filter on
 * the whole application watches for presses, keys and pointer moves while the popup is open.
 */
#include "CustomShadowCombox.h"

#include "CustomComboxHeader.h"
#include "CustomComboxItem.h"
#include "ShadowPopupWidget.h"
#include "vyocommonlib/totalcommon.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QScreen>

CustomShadowCombox::CustomShadowCombox(QWidget *parent)
    : QWidget(parent)
{
    build();
}

CustomShadowCombox::CustomShadowCombox(bool smallStyle, QWidget *parent)
    : QWidget(parent)
    , m_bSmallStyle(smallStyle)
    , m_iRowHeight(28)
{
    build();
}

CustomShadowCombox::CustomShadowCombox(bool smallStyle, int rowHeight, QWidget *parent)
    : QWidget(parent)
    , m_bSmallStyle(smallStyle)
    , m_iRowHeight(rowHeight)
{
    build();
}

CustomShadowCombox::~CustomShadowCombox()
{
    if (!m_pPopup)
        return;
    // Hidden at once so that it does not stay on the screen until the deferred deletion runs.
    m_pPopup->hide();
    m_pPopup->deleteLater();
}

// Runs once from each constructor, after the style and row height are set, because both are passed
// on here. The header and popup must exist before the filters are installed, as eventFilter()
// works on both.
void CustomShadowCombox::build()
{
    setMouseTracking(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pHeader = new CustomComboxHeader(m_bSmallStyle, this);
    layout->addWidget(m_pHeader);
    connect(m_pHeader, &CustomComboxHeader::signalClicked, this, &CustomShadowCombox::slotHeaderClicked);
    // Only the small popup is given the row height; the normal one is built without it.
    if (m_bSmallStyle)
        m_pPopup = new ShadowPopupWidget(QStringLiteral(":/images/images/combox/popup_small.png"), 4, m_iRowHeight, this);
    else
        m_pPopup = new ShadowPopupWidget(QStringLiteral(":/images/images/combox/popup_bg.png"), 4, 4, 4, 4, 4, this);
    connect(m_pPopup, &ShadowPopupWidget::currentIndexChanged, this, &CustomShadowCombox::slotCurrentIndexChanged);
    m_pPopup->installEventFilter(this);
    m_pPopup->hide();
    // Sees the events of every object in the GUI thread, which is how a click on an unrelated
    // widget is noticed.
    qApp->installEventFilter(this);
}

void CustomShadowCombox::addItem(const QString &text)
{
    if (!m_pPopup)
        return;
    qInfo() << "--- begin new CustomComboxItem ---,text =" << text;
    auto *item = new CustomComboxItem(text);
    qInfo() << "--- new CustomComboxItem success ---";
    qInfo() << "--- begin add item to the ShadowPopupWidget ---";
    m_pPopup->addItem(item);
    qInfo() << "--- add item to the ShadowPopupWidget success ---";
}

// The first constructor argument is the small style flag, so these rows are small ones whatever
// the style of the box.
void CustomShadowCombox::addItem(const QString &text, int rowHeight, int fontSize, int checkSize)
{
    if (m_pPopup)
        m_pPopup->addItem(new CustomComboxItem(true, text, rowHeight, fontSize, checkSize));
}

void CustomShadowCombox::addItem(const QString &text, int fontSize)
{
    if (m_pPopup)
        m_pPopup->addItem(new CustomComboxItem(text, fontSize));
}

void CustomShadowCombox::addSmallStyleItem(const QString &text)
{
    if (m_pPopup)
        m_pPopup->addItem(new CustomComboxItem(true, text));
}

// The header is not written here; setCurrentIndex() is what updates its text.
void CustomShadowCombox::clear()
{
    if (m_pPopup)
        m_pPopup->clear();
}

int CustomShadowCombox::count() const
{
    return m_pPopup ? m_pPopup->count() : 0;
}

int CustomShadowCombox::currentIndex() const
{
    return m_pPopup ? m_pPopup->currentIndex() : -1;
}

void CustomShadowCombox::setCurrentIndex(int index)
{
    qInfo() << "AAAAA--setCurrentIndex--" << index;
    if (!m_pHeader || !m_pPopup)
        return;
    qInfo() << "AAAAA--setCurrentIndex-------" << index << "--END";
    m_pPopup->setCurrentIndex(index);
    // Read back from the popup instead of derived from the index, so the header still matches when
    // the popup keeps its old selection.
    m_pHeader->setText(m_pPopup->currentText());
}

void CustomShadowCombox::setItemData(int index, const QVariant &data)
{
    if (m_pPopup)
        m_pPopup->setItemData(index, data);
}

QVariant CustomShadowCombox::itemData(int index) const
{
    return m_pPopup ? m_pPopup->itemData(index) : QVariant();
}

QString CustomShadowCombox::currentText() const
{
    return m_pPopup ? m_pPopup->currentText() : QString();
}

void CustomShadowCombox::setHeaderStyle(const QString &styleSheet)
{
    m_pHeader->setCustomStyle(styleSheet);
}

void CustomShadowCombox::setHeaderTextStyle(const QString &styleSheet)
{
    m_pHeader->setCustomTextStyle(styleSheet);
}

// The popup is activated when shown, which takes activation from the main window, so either of the
// two counts as active.
bool CustomShadowCombox::isActive() const
{
    return (m_pPopup && m_pPopup->isVisible()) || window()->isActiveWindow();
}

bool CustomShadowCombox::isPopupVisible() const
{
    return m_pPopup && m_pPopup->isVisible();
}

void CustomShadowCombox::hidePopup()
{
    if (!m_pPopup)
        return;
    m_pPopup->hide();
    // Sent even if the popup was already hidden. Closing by a header click or by choosing a row
    // hides the popup directly and does not send it.
    emit signalPopWidHideWhenClickOtherPos();
}

void CustomShadowCombox::showPopup()
{
    if (!m_pHeader || !m_pPopup)
        return;
    const int height = m_pPopup->height();
    QPoint position = m_pHeader->mapToGlobal(QPoint(0, m_pHeader->height()));
    const QRect available = totalcommon::getScreen(position)->availableGeometry();
    // With an available area from 0 to 1040, a header bottom at 900 and a popup 200 high, 1100 is
    // past the end, so the popup opens upwards. A header top at 868 then puts it at y = 668.
    const bool upwards = position.y() + height > available.top() + available.height();
    if (upwards) {
        position = m_pHeader->mapToGlobal(QPoint(0, 0));
        position = QPoint(position.x() - 4, position.y() - height);
    } else {
        // Half of the 8 px that resizeEvent() adds to the popup's width, so it extends equally on
        // both sides of the header.
        position.rx() -= 4;
    }
    m_pHeader->setIconState(upwards);
    m_pPopup->move(position);
    m_pPopup->show();
    // An active popup gets WindowDeactivate when the user turns to another window, and
    // eventFilter() closes it on that.
    m_pPopup->activateWindow();
    m_pPopup->raise();
}

void CustomShadowCombox::slotHeaderClicked()
{
    if (!m_pPopup)
        return;
    if (m_pPopup->isVisible())
        m_pPopup->hide();
    else if (m_pPopup->hasItems())
        showPopup();
}

void CustomShadowCombox::slotCurrentIndexChanged(int index)
{
    // Choosing the current row again only closes the popup. The comparison uses the index the
    // popup holds, so a row counts as new only while the popup still has the old one.
    if (m_pHeader && m_pPopup && index != currentIndex()) {
        // Done before the signal, so receivers that ask for currentText() get the new row.
        setCurrentIndex(index);
        emit currentIndexChanged(index);
    }
    if (m_pPopup)
        m_pPopup->hide();
}

void CustomShadowCombox::slotAddOneLiveOption()
{
    emit signalAddOneLiveOption();
}

void CustomShadowCombox::slotDeleteOneLiveOption(int index)
{
    emit signalDeleteOneLiveOption(index);
}

bool CustomShadowCombox::isOutside() const
{
    const QPoint local = mapFromGlobal(QCursor::pos());
    // The header counts as inside. If a press on it closed the popup, the click that follows would
    // find it hidden and open it again.
    if (m_pHeader->geometry().contains(local) || rect().contains(local))
        return false;
    return !m_pPopup->geometry().contains(QCursor::pos());
}

// Never consumes an event on its own account: the click or key that closes the popup still reaches
// its target.
bool CustomShadowCombox::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_pPopup || !m_pHeader)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (m_pPopup->isVisible() && isOutside())
            hidePopup();
        break;
    case QEvent::WindowDeactivate:
        // The application filter also delivers the deactivation of other windows, hence the check
        // for the popup itself.
        if (watched == m_pPopup && m_pPopup->isVisible() && isOutside())
            hidePopup();
        break;
    case QEvent::MouseMove:
        // Sent for moves anywhere in the application while the popup is open, not just once on
        // leaving it.
        if (m_pPopup->isVisible() && !m_pPopup->geometry().contains(QCursor::pos()))
            emit signalMouseMoveLeavePopup(QCursor::pos());
        break;
    case QEvent::KeyPress:
        if (m_pPopup->isVisible())
            hidePopup();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void CustomShadowCombox::resizeEvent(QResizeEvent *event)
{
    m_pHeader->setFixedSize(size());
    // 4 px more on each side: a box 200 wide gets a popup 208 wide.
    m_pPopup->setFixedWidth(width() + 8);
    QWidget::resizeEvent(event);
}
