#pragma once

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

class BeautySettingWidget;
class PropertySettingWidget;
class QPushButton;
class QStackedWidget;

// "Channel Settings" of a camera channel of the older store: the
// "Properties" and "Beautify" pages over one stack. The pages apply every
// change themselves, so there is no OK: the dialog closes by its button or
// by losing activation (not while the properties page has its file dialog
// open), reports the stored settings as "ChannelSetting" unless the channel
// is gone, and deletes itself. Main thread.
class CameraSettingDialog : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    CameraSettingDialog(int sceneIndex, int channelIndex, bool bDialogWindow, QWidget *parent = nullptr);
    ~CameraSettingDialog() override;


protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

protected slots:
    void slotShowBeautifyWidget();
    void slotShowPropertyWidget();
    void slotFocusOnFileDialog(bool bFocusOnFileDialog);

private:
    void initUI();
    QPushButton *pageButton(const QString &caption);

    QPushButton *m_pBeautifyBtn = nullptr;
    QPushButton *m_pPropertyBtn = nullptr;
    QStackedWidget *m_pStackedWidget = nullptr;
    BeautySettingWidget *m_pBeautyWidget = nullptr;
    PropertySettingWidget *m_pPropertyWidget = nullptr;
    const int m_iSceneIndex;
    const int m_iChannelIndex;
    bool m_bFocusOnFileDialog = false;
};
