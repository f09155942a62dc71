/*
 * Draws an icon button with a small count badge over its upper right part and reports a click on
 * either as one signal. setMsgCount stores the count and adapts the badge's width, text and
 * visibility.
 */
#include "MsgBtnWithNumber.h"

#include <QPushButton>

namespace {

const int kMaxShownCount = 99;

} // namespace

MsgBtnWithNumber::MsgBtnWithNumber(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(22, 24);
    m_pMsgButton = new QPushButton(this);
    m_pMsgButton->setObjectName(QStringLiteral("msgbutton"));
    m_pMsgButton->setGeometry(0, 2, 20, 20);
    m_pMsgButton->setCursor(Qt::PointingHandCursor);
    m_pMsgButton->setStyleSheet(QStringLiteral(
        "QPushButton#msgbutton{background:transparent; border-image:url(:/res/resources/newui/user/msgbtn.png);}"
        "\nQPushButton#msgbutton:hover{border-image:url(:/res/resources/newui/user/msgbtn_hover.png);}"));
    m_pBadge = new QPushButton(QStringLiteral("99"), this);
    m_pBadge->setObjectName(QStringLiteral("messageBadge"));
    // Starts at x 8 and is 14 wide, so it ends exactly at the widget's right edge of 22. Being
    // created after the icon button, it lies on top of it.
    m_pBadge->setGeometry(8, 0, 14, 10);
    m_pBadge->setStyleSheet(QStringLiteral("QPushButton{color:#FFFFFF; font-size:8px; line-height:10px; "
                                           "font-weight:600; background:#FA4141; border:none; border-radius:3px;}"));
    m_pBadge->hide();
    connect(m_pMsgButton, &QPushButton::clicked, this, &MsgBtnWithNumber::sig_msgBtnClicked);
    // The badge covers part of the icon and takes the clicks there, so it must send the same
    // signal.
    connect(m_pBadge, &QPushButton::clicked, this, &MsgBtnWithNumber::sig_msgBtnClicked);
}

void MsgBtnWithNumber::setMsgCount(int count)
{
    m_iCount = count;
    if (count <= 0) {
        m_pBadge->hide();
        return;
    }
    m_pBadge->setFixedSize(count < 10 ? 9 : 14, 10);
    // Only the text is capped: for 150 the badge reads "99" while msgCount still returns 150.
    m_pBadge->setText(QString::number(qMin(count, kMaxShownCount)));
    m_pBadge->show();
}

void MsgBtnWithNumber::setCountVisible(bool visible)
{
    m_pBadge->setVisible(visible);
}
