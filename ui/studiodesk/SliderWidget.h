#pragma once

#include "studiodesk/cameraset/CameraSetSliderType.h"

#include <QWidget>

class CustomSliderWithText;
class QLineEdit;
class QPushButton;

// One adjustment row: an icon button, a slider showing its caption and a
// number field. Moving the slider rewrites the number; a typed number moves
// the slider when the field is left; every change is reported once with the
// row's kind. The icon lights while the pointer is over the slider.
class SliderWidget : public QWidget
{
    Q_OBJECT

public:
    // buttonName names the icon pictures ("<name>.png", "_hover", "_disable");
    // rangeKind is a SliderValueRange kind (0 to 100, -50 to 50, 1 to 1000),
    // any other value keeps the slider's own range and takes any number.
    SliderWidget(QWidget *parent, const QString &buttonName, const QString &tipText, CameraSetSliderType type,
                 int rangeKind, bool fillFromCentre);

    // Shows the value without reporting it.
    void setValue(int value);
    int value() const;
    void setRange(int minimum, int maximum);
    // Greys the slider and disables the button and the number field.
    void setDisabled(bool disabled);

signals:
    void sig_slideValueChangedByType(CameraSetSliderType type, int value);

public slots:
    void slot_slideChanged(int value);
    void slot_editOver();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *m_pIconButton = nullptr;
    CustomSliderWithText *m_pSlider = nullptr;
    QLineEdit *m_pEdit = nullptr;
    bool m_bFillFromCentre;
    CameraSetSliderType m_type;
    bool m_bUpdating = false;
};
