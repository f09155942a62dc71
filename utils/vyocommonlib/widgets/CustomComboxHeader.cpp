/*
 * Shows a text and an arrow in one of two looks and turns a press and release at nearly the same
 * spot into signalClicked. It holds no list and does not flip its arrow by itself: the owner
 * reacts to the click and calls setText and setIconState. Both constructors end in build, which
 * creates the labels that the setters use unchecked.
 */
#include "CustomComboxHeader.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSpacerItem>
#include <QStyleOption>

namespace {

const char kArrowDown[] = "QLabel{border-image:url(:/images/images/combox/down.png);}";
const char kArrowUp[] = "QLabel{border-image:url(:/images/images/combox/up.png);}";
const char kSmallArrowDown[] =
    "QLabel{background:transparent; image:url(:/graffiti/resources/graffiti/fontbox/downarrow.svg);}";

} // namespace

CustomComboxHeader::CustomComboxHeader(QWidget *parent)
    : QWidget(parent)
{
    build();
}

CustomComboxHeader::CustomComboxHeader(bool smallStyle, QWidget *parent)
    : QWidget(parent)
    , m_bSmallStyle(smallStyle)
{
    build();
}

// Needs m_bSmallStyle set beforehand, as it picks margins, fonts and arrow. Only the large look
// fixes the header's own size; the small one leaves that to the owner.
void CustomComboxHeader::build()
{
    setObjectName(QStringLiteral("CustomComboxHeader"));
    auto *layout = new QHBoxLayout(this);
    m_pTextLabel = new QLabel(this);
    m_pTextLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pArrowLabel = new QLabel(this);
    if (m_bSmallStyle) {
        layout->setContentsMargins(8, 4, 4, 4);
        layout->setSpacing(4);
        m_pTextLabel->setStyleSheet(QStringLiteral(
            "QLabel{background:transparent; color: #1F1F22; font-size:14px; font-weight:Normal;}"));
        m_pArrowLabel->setFixedSize(16, 16);
        m_pArrowLabel->setStyleSheet(QLatin1String(kSmallArrowDown));
    } else {
        setFixedSize(260, 48);
        layout->setContentsMargins(16, 0, 14, 0);
        layout->setSpacing(16);
        m_pTextLabel->setStyleSheet(QStringLiteral(
            "QLabel{background:transparent; color: #1F1F22; font-size:16px; font-weight:Normal;}"));
        m_pArrowLabel->setFixedSize(20, 20);
        m_pArrowLabel->setStyleSheet(QLatin1String(kArrowDown));
    }
    layout->addWidget(m_pTextLabel);
    // Takes up the spare width, which keeps the arrow at the right edge however short the text is.
    layout->addSpacerItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Fixed));
    layout->addWidget(m_pArrowLabel);
}

void CustomComboxHeader::setText(const QString &text)
{
    m_pTextLabel->setText(text);
}

QString CustomComboxHeader::text() const
{
    return m_pTextLabel->text();
}

// The upward picture is shared by both looks, while the downward one depends on the look.
void CustomComboxHeader::setIconState(bool up)
{
    if (up)
        m_pArrowLabel->setStyleSheet(QLatin1String(kArrowUp));
    else
        m_pArrowLabel->setStyleSheet(QLatin1String(m_bSmallStyle ? kSmallArrowDown : kArrowDown));
}

// The name is filled in at the time of the call, so "QWidget#%1{...}" becomes
// "QWidget#CustomComboxHeader{...}"; a later change of object name needs a new call.
void CustomComboxHeader::setCustomStyle(const QString &styleSheet)
{
    setStyleSheet(QString(styleSheet).replace(QLatin1String("%1"), objectName()));
    update();
}

// Replaces the whole sheet from build, so colour, font size and transparent background must be
// given again if they are still wanted.
void CustomComboxHeader::setCustomTextStyle(const QString &styleSheet)
{
    m_pTextLabel->setStyleSheet(styleSheet);
}

void CustomComboxHeader::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !m_bPressed) {
        m_pressPos = event->pos();
        m_bPressed = true;
    }
    QWidget::mousePressEvent(event);
}

void CustomComboxHeader::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_bPressed) {
        m_releasePos = event->pos();
        m_bPressed = false;
        // Horizontal and vertical travel are added: with a drag distance of 10, a shift of (3, 4)
        // counts as 7 and is a click, one of (6, 5) counts as 11 and is not.
        if ((m_releasePos - m_pressPos).manhattanLength() < QApplication::startDragDistance())
            emit signalClicked();
    }
    QWidget::mouseReleaseEvent(event);
}

void CustomComboxHeader::enterEvent(QEvent *event)
{
    setCursor(Qt::PointingHandCursor);
    QWidget::enterEvent(event);
}

void CustomComboxHeader::leaveEvent(QEvent *event)
{
    setCursor(Qt::ArrowCursor);
    QWidget::leaveEvent(event);
}

void CustomComboxHeader::paintEvent(QPaintEvent *event)
{
    // Without this a QWidget subclass ignores the background given through setCustomStyle.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
