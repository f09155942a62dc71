#pragma once

#include "studiodesk/toolbar/RecordBtnState.h"

#include <QString>
#include <QWidget>

class CustomPictureBtn;
class NewRecordBtnTestAccess;
class QPushButton;

// The record button of the tool bar: one of four looks (RecordBtnState), a
// click turned into a start, cancel, continue or pause request, and the
// recording time under it; in full-screen mode a wide pill with the time.
// It holds no recording logic: the tool bar sets its look.
class NewRecordBtn : public QWidget
{
    Q_OBJECT

public:
    explicit NewRecordBtn(QWidget *parent = nullptr);

    void setRecordBtnType(int state);
    void setBtnEnableState(bool enable);
    // Blocks clicks for 1,500 ms.
    void setBtnUpResponseForOneSecond();
    void setTimeText(const QString &text);
    QString timeText() const { return m_strTimeText; }
    void setFullScreenMode(bool on);

signals:
    // Receivers set bRet when they take the request; connect directly.
    void sig_toStartRecord(bool &bRet);
    void sig_toPauseRecord();
    void sig_toCancelRecord();
    void sig_toContinueRecord();

public slots:
    void slot_btnClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ::NewRecordBtnTestAccess;

    int normalWidth() const;
    void showFullScreenImage(bool enabled);
    void showToolTip(QWidget *hovered);

    QPushButton *m_pIconBtn = nullptr;
    CustomPictureBtn *m_pFullScreenBtn = nullptr;
    QPushButton *m_pCaptionBtn = nullptr;
    bool m_bChinese = false;
    int m_iState = RecordBtnIdle;
    bool m_bFullScreen = false;
    QString m_strTimeText = QStringLiteral("00:00:00");
    bool m_bClickable = true;
    QString m_strFullScreenImage;
};
