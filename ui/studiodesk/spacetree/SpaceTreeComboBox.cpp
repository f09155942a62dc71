/*
 * Shows the chosen place in a header line and lets the user change it in a pop-up tree. A header
 * click places and shows the pop-up; a choice there comes back through slotCurrentItemChanged,
 * which closes it, updates the header and passes the ids on. Filling the tree takes the same path,
 * because the tree reports its first row itself. An application-wide event filter closes the
 * pop-up when the user turns elsewhere.
 */
#include "SpaceTreeComboBox.h"

#include "studiodesk/spacetree/SpaceTreeWidget.h"
#include "vyocommonlib/totalcommon.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <QStyleOption>

namespace {

const QSize kChooserSize(372, 48);
const int kPopupMargin = 8;
const int kPopupBorder = 8;
const int kPopupShift = 8;
const char kPopupBackground[] = ":/images/images/combox/popup_bg.png";
const char kArrowStyle[] = "QLabel{border-image:url(:/images/images/combox/%1.png);}";
const char kHeaderTextStyle[] = "QLabel{background:transparent; color: #1F1F22; font-size:16px; font-weight:Normal;}";

} // namespace

SpaceTreeComboBoxHeader::SpaceTreeComboBoxHeader(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TreeComboBoxHeader"));
    setFixedSize(kChooserSize);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 0, 14, 0);
    layout->setSpacing(16);
    m_pTextLabel = new QLabel(this);
    m_pTextLabel->setFixedSize(330, 48);
    m_pTextLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pTextLabel->setStyleSheet(QString::fromLatin1(kHeaderTextStyle));
    layout->addWidget(m_pTextLabel);
    layout->addStretch();
    m_pArrowLabel = new QLabel(this);
    m_pArrowLabel->setFixedSize(20, 20);
    layout->addWidget(m_pArrowLabel);
    setArrowUp(false);
}

void SpaceTreeComboBoxHeader::setText(const QString &text)
{
    m_strText = text;
    // Cut in the middle, so a long path keeps both the team's name at its start and the chosen
    // folder at its end.
    m_pTextLabel->setText(m_pTextLabel->fontMetrics().elidedText(text, Qt::ElideMiddle, m_pTextLabel->width()));
}

void SpaceTreeComboBoxHeader::setTextStyleSheet(const QString &styleSheet)
{
    m_pTextLabel->setStyleSheet(styleSheet);
}

void SpaceTreeComboBoxHeader::setArrowUp(bool up)
{
    m_bArrowUp = up;
    m_pArrowLabel->setStyleSheet(QString::fromLatin1(kArrowStyle).arg(up ? QLatin1String("up") : QLatin1String("down")));
}

void SpaceTreeComboBoxHeader::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !m_bPressed) {
        m_bPressed = true;
        m_pressPos = event->pos();
    }
    QWidget::mousePressEvent(event);
}

void SpaceTreeComboBoxHeader::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_bPressed) {
        m_bPressed = false;
        // Only a press that hardly moved counts as a click. With a drag distance of 10, a move of
        // (3, 4) sums to 7 and clicks, while (6, 4) sums to 10 and does not.
        if ((event->pos() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
            emit signalClicked();
    }
    QWidget::mouseReleaseEvent(event);
}

void SpaceTreeComboBoxHeader::enterEvent(QEvent *event)
{
    setCursor(Qt::PointingHandCursor);
    QWidget::enterEvent(event);
}

void SpaceTreeComboBoxHeader::leaveEvent(QEvent *event)
{
    setCursor(Qt::ArrowCursor);
    QWidget::leaveEvent(event);
}

void SpaceTreeComboBoxHeader::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A plain QWidget subclass does not paint its style sheet's background by itself; without this
    // call the sheet given to setHeaderStyleSheet would not show.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

SpaceTreeComboBox::SpaceTreeComboBox(QWidget *parent) : QWidget(parent)
{
    setFixedSize(kChooserSize);
    setMouseTracking(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pHeader = new SpaceTreeComboBoxHeader(this);
    layout->addWidget(m_pHeader);
    m_pPopup = new SpaceTreeWidget(QString::fromLatin1(kPopupBackground), kPopupMargin, kPopupMargin, kPopupMargin,
                                   kPopupMargin, kPopupBorder, this);
    m_pPopup->setObjectName(QStringLiteral("spaceTreePopup"));
    m_pPopup->installEventFilter(this);
    m_pPopup->hide();
    // Installed after the pop-up exists, because eventFilter uses m_pPopup without a null check
    // and from here on sees the events of the whole application.
    qApp->installEventFilter(this);
    m_pHeader->setText(tr("Please select content"));
    connect(m_pHeader, &SpaceTreeComboBoxHeader::signalClicked, this, &SpaceTreeComboBox::slotHeaderClicked);
    connect(m_pPopup, &SpaceTreeWidget::signalCurrentItemChanged, this, &SpaceTreeComboBox::slotCurrentItemChanged);
}

void SpaceTreeComboBox::setSpaceTreeData(const QVector<TeamSpaceInfo> &spaces)
{
    // For a non-empty list the first space is reported before this returns, so receivers of
    // sigCurrentSelectSpaceIDChanged must be connected beforehand to hear it.
    m_pPopup->setSpaceTreeData(spaces);
}

void SpaceTreeComboBox::setHeaderStyleSheet(const QString &styleSheet)
{
    m_pHeader->setStyleSheet(styleSheet.arg(m_pHeader->objectName()));
    m_pHeader->update();
}

void SpaceTreeComboBox::setHeaderTextStyleSheet(const QString &styleSheet)
{
    m_pHeader->setTextStyleSheet(styleSheet);
}

void SpaceTreeComboBox::slotHeaderClicked()
{
    if (m_pPopup->isVisible()) {
        m_pPopup->hide();
        return;
    }
    // Nothing to choose from: the presenter is told so under the header.
    if (!m_pPopup->hasItems()) {
        QToolTip::showText(m_pHeader->mapToGlobal(QPoint(0, m_pHeader->height())),
                           tr("There is no place to choose: the team has no space to publish to yet."), m_pHeader);
        return;
    }
    // Placed before it is shown, so the pop-up does not appear at its old position first.
    placePopup();
    m_pPopup->show();
    // The pop-up must be the active window, or it would get no WindowDeactivate when the user
    // switches to another program.
    m_pPopup->activateWindow();
    m_pPopup->raise();
}

// Below the header, or above it when the screen ends first.
void SpaceTreeComboBox::placePopup()
{
    const QPoint below = m_pHeader->mapToGlobal(QPoint(0, m_pHeader->height()));
    QScreen *screen = totalcommon::getScreen(below);
    const QRect area = screen ? screen->availableGeometry() : QRect();
    // Top plus height is used because QRect::bottom() is one less. Example: on an area from 0 to
    // 1040, a header spanning 652 to 700 and a pop-up 366 high would end at 1066, so it goes
    // above, at 652 - 366 = 286. With no screen found the area is invalid and the pop-up stays
    // below.
    const bool above = area.isValid() && below.y() + m_pPopup->height() > area.top() + area.height();
    QPoint topLeft = above ? m_pHeader->mapToGlobal(QPoint(0, 0)) - QPoint(0, m_pPopup->height()) : below;
    // The shift equals the pop-up's left margin, so that margin lies to the left of the header's
    // edge.
    topLeft.rx() -= kPopupShift;
    m_pHeader->setArrowUp(above);
    m_pPopup->move(topLeft);
}

void SpaceTreeComboBox::slotCurrentItemChanged(QString name, QString spaceid, QString resourceid)
{
    m_pPopup->hide();
    m_pHeader->setText(name);
    m_strCurrentSpaceId = spaceid;
    emit sigCurrentSelectSpaceIDChanged(spaceid, resourceid);
}

// A press outside the chooser and its pop-up, the pop-up losing focus to
// another window, or any key closes the pop-up. Nothing is consumed.
bool SpaceTreeComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_pPopup->isVisible())
        return false;
    // Presses in other programs do not reach this filter; the pop-up's own deactivation covers
    // them.
    const bool outsideCheck = event->type() == QEvent::MouseButtonPress
                              || (watched == m_pPopup && event->type() == QEvent::WindowDeactivate);
    if (event->type() == QEvent::KeyPress) {
        m_pPopup->hide();
        return false;
    }
    if (!outsideCheck)
        return false;
    // The global cursor position is used because an event's own position is relative to whichever
    // object is being watched.
    const QPoint cursor = QCursor::pos();
    // The header counts as inside. If a press on it hid the pop-up, the release would reach
    // slotHeaderClicked with the pop-up already hidden and open it again.
    const bool inside = QRect(mapToGlobal(QPoint(0, 0)), size()).contains(cursor)
                        || m_pPopup->frameGeometry().contains(cursor);
    if (!inside)
        m_pPopup->hide();
    return false;
}
