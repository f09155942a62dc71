/*
 * Carries out header and menu requests for one area, identified by a scene id and a channel id
 * kept from construction. Requests go out as hub signals, and the store is used to turn the ids
 * into indexes and to keep the visibility. Nothing is deleted here: confirmDelete just returns the
 * answer, and the caller acts on it.
 */
#include "ContentAreaOperations.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/ChannelType.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "VyoConfirmDialog.h"

#include <QCoreApplication>

namespace {

// The question kept the area's translations.
QString areaOperationText(const char *text)
{
    return QCoreApplication::translate("ContentContainerWidget", text);
}

} // namespace

ContentAreaOperations::ContentAreaOperations(EpisodeInfoManager *store, const QString &sceneId,
                                             const QString &channelId)
    : m_store(store)
    , m_sceneId(sceneId)
    , m_channelId(channelId)
{
}

void ContentAreaOperations::setVisible(bool visible) const
{
    emit BridgeConnector::getInstance()->signalChannelVisibilityChanged(m_sceneId, m_channelId, visible);
    int sceneIndex = -1;
    int channelIndex = -1;
    // The ids are resolved on each call because indexes shift when scenes or channels are
    // reordered. If the area is not found, listeners have heard the change but nothing is stored
    // or tracked.
    if (!m_store->verifyBaseData(m_sceneId, sceneIndex, m_channelId, channelIndex))
        return;
    m_store->setChannelVisible(sceneIndex, channelIndex, visible);
    emit BridgeConnector::getInstance()->signalTrackChannelOperation(
        sceneIndex, channelIndex, ChannelType::Content,
        visible ? QStringLiteral("Unhide Channel") : QStringLiteral("Hide Channel"));
}

void ContentAreaOperations::openSettings(int channelType) const
{
    // The indexes are passed as -1 here, so the event identifies the area by its channel type
    // alone.
    emit BridgeConnector::getInstance()->signalTrackChannelOperation(-1, -1, channelType,
                                                                     QStringLiteral("Show Settings"));
    emit BridgeConnector::getInstance()->signalShowChannelSettings(m_sceneId, m_channelId);
}

bool ContentAreaOperations::confirmDelete(QWidget *parent, const QString &name) const
{
    int sceneIndex = -1;
    int channelIndex = -1;
    // The event is sent before the question, so it also counts deletions the user then cancels.
    if (m_store->verifyBaseData(m_sceneId, sceneIndex, m_channelId, channelIndex))
        emit BridgeConnector::getInstance()->signalTrackChannelOperation(sceneIndex, channelIndex,
                                                                         ChannelType::Content,
                                                                         QStringLiteral("Delete Channel"));
    VyoConfirmDialog dialog(parent, areaOperationText("Delete Area"),
                            areaOperationText("All sources in %1 will be deleted too,  Are you sure to delete it?")
                                .arg(name),
                            VyoConfirmDialog::CautiousConfirmAndCancel, true, VyoConfirmDialog::tr("OK"),
                            VyoConfirmDialog::tr("cancel"), true, QSize(420, 210), false);
    // exec blocks until the dialog is answered, and closing it any other way than by confirming
    // counts as a refusal.
    return dialog.exec() == VyoConfirmDialog::ExecConfirm;
}
