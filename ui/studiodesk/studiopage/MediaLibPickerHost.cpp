/*
 * Shows one media-library picker for several askers and routes the confirmed file to the right
 * one. show stores who asked, and handOver reads that when the picker reports a file, so the
 * latest request decides the target.
 */
#include "MediaLibPickerHost.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/channelmanager/NewChannelUsherWidget.h"
#include "studiodesk/medialibrary/MediaLibFileSelectWid.h"
#include "studiodesk/studiopage/ChannelUsherHost.h"

#include <QDebug>
#include <QWidget>

MediaLibPickerHost::MediaLibPickerHost(QWidget *page, ChannelUsherHost *guides)
    : QObject(page)
    , m_pPage(page)
    , m_pGuides(guides)
{
}

void MediaLibPickerHost::createMediaLibSelectWid()
{
    // A picker that still exists is reused with its connection; if it was destroyed, the QPointer
    // is null and a new one is made.
    if (m_pPicker)
        return;
    m_pPicker = new MediaLibFileSelectWid(m_pPage);
    connect(m_pPicker, &MediaLibFileSelectWid::sig_toAddSourceFile, this, &MediaLibPickerHost::handOver);
}

void MediaLibPickerHost::show(bool bNewChannel, const QString &channelID)
{
    m_bMediaLibNewChannel = bNewChannel;
    m_strMediaLibChannelId = channelID;
    createMediaLibSelectWid();
    if (m_pPage) {
        const QRect page(m_pPage->mapToGlobal(QPoint(0, 0)), m_pPage->size());
        // With a 1000x600 page at (100, 100) and a 400x300 picker, the centres are (599, 399) and
        // (199, 149), so the picker moves to (400, 250).
        m_pPicker->move(page.center() - m_pPicker->rect().center());
    }
    m_pPicker->show();
    m_pPicker->activateWindow();
    m_pPicker->raise();
}

void MediaLibPickerHost::handOver(const QString &strFilePath)
{
    qInfo() << "AAAAA---slotMediaLibFileSelected:---strFilePath" << strFilePath << "--m_bNewChannelForML:"
            << m_bMediaLibNewChannel;
    if (!m_bMediaLibNewChannel) {
        emit BridgeConnector::getInstance()->signalMediaLibSelectedFile(m_strMediaLibChannelId, strFilePath);
        return;
    }
    // Without an open guide the file goes nowhere.
    if (NewChannelUsherWidget *guide = m_pGuides->guide())
        guide->slotMediaLibFileSelected(strFilePath);
}

MediaLibFileSelectWid *MediaLibPickerHost::picker() const
{
    return m_pPicker;
}
