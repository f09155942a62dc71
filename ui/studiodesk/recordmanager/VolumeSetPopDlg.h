#pragma once

#include <QWidget>

class QSlider;
class QTimer;

// A small frameless pop-up with one vertical 0..100 volume slider. It hides
// itself 200 ms after the pointer left it, or when its window is deactivated
// with the pointer outside; the owner keeps it for the next use.
class VolumeSetPopDlg : public QWidget
{
    Q_OBJECT

public:
    explicit VolumeSetPopDlg(QWidget *parent = nullptr);

    void setValue(int value);
    // The owner's button tells whether the pointer is over it, so the pop-up
    // stays open while the pointer passes from the button into it.
    void setMouseIn(bool in);

signals:
    void sig_volumeValueChanged(int iValue);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void closeLater();

    QSlider *m_pSlider = nullptr;
    QTimer *m_closeDelay = nullptr;   // one pending close, restarted by each leave
    bool m_bMouseIn = false;
};
