#pragma once

#include "VyoBasicWidgets/FontSizeInterface.h"
#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QPoint>
#include <QString>
#include <QWidget>

// A stepped slider of 124 x 16: N steps drawn as dots on a track, a knob on
// the current step and the track grey up to the knob. A press or drag picks
// a step; every release reports it with selectFinish.
class VYOBASICWIDGETS_EXPORT SliderBarWidget : public QWidget, public FontSizeInterface
{
    Q_OBJECT

public:
    SliderBarWidget(QWidget *parent, bool classroom);

    // Values below 2 are refused with a debug message.
    void setCount(int count);
    int count() const { return m_count; }

    void nextWritePadSelect() override;
    void backWritePadSelect() override;
    void sureWritePadSelect() override;
    int getCurrentIndex() override { return m_currentIndex; }
    // Clamped to the steps, so the knob never leaves the track.
    void setCurrenIndex(int index) override;
    int getCurrentWritePadSelect() override { return m_writePadSelect; }
    void resetWritePadSelect() override;

signals:
    void selectFinish(int index);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void hitTest(const QPoint &pos);
    void renderSvg(QPainter &painter, const QString &name, const QRectF &target) const;

    int m_count = 2;
    int m_currentIndex = 0;
    bool m_pressed = false;
    QPoint m_mousePos;
    int m_writePadSelect = -1;
    QString m_imageFolder;

    // Set while the mouse is down on any slider bar, so a drag that started on
    // one bar still moves another it crosses. GUI thread only.
    static bool s_mouseDown;
};
