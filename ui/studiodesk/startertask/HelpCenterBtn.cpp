/*
 * Draws a 24-pixel picture button and turns a left press and release into sig_clicked. The picture
 * label fills the button; it does not consume mouse presses, so they reach the handlers here. The
 * press handler records the point and sets a flag, and the release handler measures from that
 * point and clears the flag.
 */
#include "HelpCenterBtn.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

HelpCenterBtn::HelpCenterBtn(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HelpCenterBtn"));
    setFixedSize(kSide, kSide);
    setCursor(Qt::PointingHandCursor);

    m_pIconLabel = new QLabel(this);
    m_pIconLabel->setObjectName(QStringLiteral("helpCenterIcon"));
    m_pIconLabel->setFixedSize(kSide, kSide);
    m_pIconLabel->setStyleSheet(
        QStringLiteral("QLabel{background:transparent; border:none; image:url(%1);}"
                       "QLabel:hover{image:url(%2);}")
            .arg(picturePath(QStringLiteral("helpcenterbtn.svg")),
                 picturePath(QStringLiteral("helpcenterbtn_hover.svg"))));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pIconLabel);
}

QString HelpCenterBtn::picturePath(const QString &name)
{
    return QStringLiteral(":/surface/resources/surface/helpcenter/") + name;
}

void HelpCenterBtn::mousePressEvent(QMouseEvent *event)
{
    // The flag also keeps the first press point until a release arrives.
    if (event->button() == Qt::LeftButton && !m_bPressed) {
        m_bPressed = true;
        m_pressPos = event->pos();
    }
    event->accept();
}

// A click: the release lies within the drag distance of the press.
void HelpCenterBtn::mouseReleaseEvent(QMouseEvent *event)
{
    // Without a recorded left press there is no start point to measure from.
    if (!m_bPressed)
        return;
    m_bPressed = false;
    // With a drag distance of 10, a move of (4, 5) counts 9 and clicks, while (5, 5) counts 10 and
    // does not.
    if ((event->pos() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        emit sig_clicked();
}

// The style primitive, so that a style sheet on the button applies.
void HelpCenterBtn::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
