/*
 * Keeps one volume in step between the button, the pop-up slider and the listeners of
 * volumeChanged(). A new value is handed to the slider, and the slider's signal brings it to
 * onValueChanged(), the one place that stores the volume and emits the gain.
 */
#include "ClipVolumeControl.h"

#include "studiodesk/recordmanager/VolumeSetPopDlg.h"

#include <QDebug>
#include <QPushButton>
#include <QStyle>

namespace {

// The pop-up stands on the button's top edge.
const QPoint kPopupOffset(0, -122);

} // namespace

ClipVolumeControl::ClipVolumeControl(QPushButton *button, QWidget *popupParent, QObject *parent)
    : QObject(parent)
    , m_pVolumeBtn(button)
    , m_pPopupParent(popupParent)
{
}

void ClipVolumeControl::createPopup()
{
    if (m_pVolumeSetDlg)
        return;
    m_pVolumeSetDlg = new VolumeSetPopDlg(m_pPopupParent);
    m_pVolumeSetDlg->setFixedSize(38, 120);
    m_pVolumeSetDlg->setObjectName(QStringLiteral("volumesetdlg"));
    connect(m_pVolumeSetDlg, &VolumeSetPopDlg::sig_volumeValueChanged, this, &ClipVolumeControl::onValueChanged);
}

void ClipVolumeControl::showPopup()
{
    createPopup();
    m_pVolumeSetDlg->setValue(m_iVolume);
    m_pVolumeSetDlg->setMouseIn(true);
    m_pVolumeSetDlg->show();
    // The pop-up starts 122 px above the button's top and is 120 px high, which leaves a gap of 2
    // px.
    m_pVolumeSetDlg->move(m_pVolumeBtn->mapToGlobal(QPoint(0, 0)) + kPopupOffset);
}

void ClipVolumeControl::pointerLeft()
{
    if (m_pVolumeSetDlg)
        m_pVolumeSetDlg->setMouseIn(false);
}

void ClipVolumeControl::toggleMute()
{
    // Mute works through the slider, so it must exist even if the pop-up was never shown.
    createPopup();
    if (m_bMute) {
        m_pVolumeSetDlg->setValue(m_iVolumeBeforeMute);
        setMuteLook(false);
        return;
    }
    // Saved before the slider goes to 0, because onValueChanged(0) overwrites m_iVolume.
    m_iVolumeBeforeMute = m_iVolume;
    m_pVolumeSetDlg->setValue(0);
    setMuteLook(true);
}

// A value outside 0..100 is no volume; the look still follows whether it is 0.
void ClipVolumeControl::onValueChanged(int value)
{
    qInfo() << "VolumeSetPopDlg::sig_volumeValueChanged--iValue" << value;
    if (value >= 0 && value <= 100) {
        m_iVolume = value;
        // A value of 35 gives a gain of 0.35.
        emit volumeChanged(value / 100.0);
    }
    setMuteLook(value == 0);
}

// The style sheet picks the button's picture by its "isMute" property.
void ClipVolumeControl::setMuteLook(bool muted)
{
    m_bMute = muted;
    m_pVolumeBtn->setProperty("isMute", muted);
    // Qt does not apply a style sheet again when a dynamic property changes; unpolish and polish
    // force it.
    m_pVolumeBtn->style()->unpolish(m_pVolumeBtn);
    m_pVolumeBtn->style()->polish(m_pVolumeBtn);
}
