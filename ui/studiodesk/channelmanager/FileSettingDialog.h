#pragma once

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

class CustomBidirectionSlider;
class QLineEdit;
class QSlider;
class VideoOperationWidget;

// "Channel Settings" of a document channel of the older store: corner
// radius, both perspectives, quarter turns and mirror. Every change goes to
// the hub first, then to the store; there is nothing to apply. Closing, also
// by clicking elsewhere, reports the stored settings as "ChannelSetting".
// A channel the store does not hold shows the defaults, stores nothing and
// reports nothing. Deletes itself when closed. Main thread.
class FileSettingDialog : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    FileSettingDialog(int sceneIndex, int channelIndex, bool dialogWindow, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

protected slots:
    void slotClickAntiClock();
    void slotClickClockWise();
    void slotMirror(bool bMirror);
    void slotHorPerspectiveChanged(int value);
    void slotHorPerspectiveEditOver();
    void slotVerPerspectiveChanged(int value);
    void slotVerPerspectiveEditOver();
    void slotRadiusChanged(int value);
    void slotRadiusEditOver();
    void slotSliderMoved(int value);

private:
    void loadValues();
    void connectSliders();
    void commitPerspective(QLineEdit *edit, QSlider *slider);

    int m_iSceneIndex;
    int m_iChannelIndex;
    VideoOperationWidget *m_pOperationBar = nullptr;
    QSlider *m_pRadiusSlider = nullptr;
    QLineEdit *m_pRadiusEdit = nullptr;
    CustomBidirectionSlider *m_pHorSlider = nullptr;
    QLineEdit *m_pHorEdit = nullptr;
    CustomBidirectionSlider *m_pVerSlider = nullptr;
    QLineEdit *m_pVerEdit = nullptr;
};
