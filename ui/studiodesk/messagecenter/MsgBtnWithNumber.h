#pragma once

#include <QWidget>

class QPushButton;

// The notifications button of the user menu with its red unread badge:
// 1 to 9 on a narrow badge, 10 to 99 on a wide one, 100 and more as "99",
// hidden at 0. The user menu feeds the count.
class MsgBtnWithNumber : public QWidget
{
    Q_OBJECT

public:
    explicit MsgBtnWithNumber(QWidget *parent = nullptr);

    void setMsgCount(int count);
    // Shows or hides the badge; the stored count stays.
    void setCountVisible(bool visible);
    int msgCount() const { return m_iCount; }

signals:
    void sig_msgBtnClicked();

private:
    QPushButton *m_pMsgButton = nullptr;
    QPushButton *m_pBadge = nullptr;
    int m_iCount = 0;
};
