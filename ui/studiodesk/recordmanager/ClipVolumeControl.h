#pragma once

#include <QObject>

class ClipVolumeControlTestAccess;
class QPushButton;
class QWidget;
class VolumeSetPopDlg;

// The clip page's volume: the volume button's muted look, the pop-up slider
// made on first use, and mute and unmute that remember the volume before the
// mute. Main thread only.
class ClipVolumeControl : public QObject
{
    Q_OBJECT

public:
    // button: the page's checkable volume button; popupParent: the page.
    ClipVolumeControl(QPushButton *button, QWidget *popupParent, QObject *parent = nullptr);

    void createPopup();
    // The pointer entered the button: the pop-up shows above it.
    void showPopup();
    // The pointer left the button: the pop-up closes unless it is entered.
    void pointerLeft();
    void toggleMute();

    int volume() const { return m_iVolume; }
    bool isMuted() const { return m_bMute; }

signals:
    // A volume in 0..100 was chosen; gain = volume / 100.
    void volumeChanged(double gain);

private:
    friend class ::ClipVolumeControlTestAccess;

    void onValueChanged(int value);
    void setMuteLook(bool muted);

    QPushButton *m_pVolumeBtn;
    QWidget *m_pPopupParent;
    VolumeSetPopDlg *m_pVolumeSetDlg = nullptr;
    bool m_bMute = false;
    int m_iVolume = 100;
    int m_iVolumeBeforeMute = 100;
};
