#pragma once

#include <QWidget>

// The microphone level as a row of 28 narrow segments, green up to the level
// and grey above it.
class voiceProgressBar : public QWidget
{
    Q_OBJECT

public:
    explicit voiceProgressBar(QWidget *parent = nullptr);

public slots:
    // fValue: the level as a fraction of full scale (1 lights every segment).
    void slotSetCurValue(float fValue);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const float m_fMinimum = 0;
    const float m_fMaximum = 100;
    float m_fCurValue = 0;
    const int m_iSegmentWidth = 3;
    const int m_iSegmentHeight = 10;
    const int m_iWidth = 219;
    const int m_iHeight = 10;
    const int m_iGapWidth = 5;
};
