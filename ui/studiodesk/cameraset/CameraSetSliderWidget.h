#pragma once

#include "studiodesk/cameraset/CameraSetSliderInfo.h"

#include <QWidget>

class NewHorizontalSlider;
class QLineEdit;

// One adjustment row of the camera settings window: icon and title, then a
// slider and an edit box. Every value the user reaches, by dragging, clicking
// or typing, is reported with the row's kind; values set by the window are
// not reported back.
class CameraSetSliderWidget : public QWidget
{
    Q_OBJECT

public:
    CameraSetSliderWidget(const CameraSetSliderInfo &info, QWidget *parent = nullptr);

    // Shows the value on the slider and in the edit box, without a signal.
    void setValue(int value);
    int value() const;
    void setSliderDisabled(bool bDisabled);

signals:
    void sig_slideValueChangedByType(CameraSetSliderType type, int value);

public slots:
    void slot_slideChanged(int value);
    // Applies the typed number: on Return and when the edit box loses the focus.
    void slot_editOver();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initUI();
    void initTitleLine();
    void initSliderLine();

    QWidget *m_pTitleWidget = nullptr;
    QWidget *m_pSliderWidget = nullptr;
    NewHorizontalSlider *m_pSlider = nullptr;
    QLineEdit *m_pEdit = nullptr;
    CameraSetSliderInfo m_info;
    bool m_bSettingValue = false;
};
