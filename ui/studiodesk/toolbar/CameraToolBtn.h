#pragma once

#include <QWidget>

class QPushButton;
class voiceDisplayBtn;

// The tool bar's main-camera control: a switch (checked = camera off) whose
// hover tip names the action and the hot key, and a settings button. Talks
// to the studio only through the hub; warns above the switch when there is
// no camera or the main camera was lost. Main thread.
class CameraToolBtn : public QWidget
{
    Q_OBJECT

public:
    explicit CameraToolBtn(QWidget *parent = nullptr);


public slots:
    void slotMainCameraSetByHotKey();
    void slotCameraLostShowtip();
    void slot_switchBtnClicked();
    void slot_setBtnClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPoint tipAnchor() const;
    void showWarningTip(const QString &text);
    void setSwitchBtnChecked(bool checked);

    QPushButton *m_pSwitchBtn = nullptr;
    voiceDisplayBtn *m_pSetBtn = nullptr;
};
