/*
 * Keeps one add-source guide for the studio page and settles what presses, keys and a second
 * AirPlay device do to it. handlePress and closeOnKeyPress act only on a guide that exists and is
 * visible. The keep-open flag links two paths: answerAnotherAppleMirror raises it around its
 * question, and handlePress reads it before closing the guide.
 */
#include "ChannelUsherHost.h"

#include "studiodesk/BridgeConnector.h"
#include "VyoConfirmDialog.h"
#include "capture/CMirrorApple.h"
#include "studiodesk/channelmanager/mirrorDataManager.h"
#include "studiodesk/channelmanager/NewChannelUsherWidget.h"

#include <QApplication>

ChannelUsherHost::ChannelUsherHost(QWidget *page, EpisodeInfoManager *store)
    : QObject(page)
    , m_pPage(page)
    , m_pStore(store)
{
}

NewChannelUsherWidget *ChannelUsherHost::guideFor(const QString &sceneId)
{
    // The QPointer turns null once the guide is destroyed, so the next request makes a new one.
    if (!m_pGuide)
        m_pGuide = new NewChannelUsherWidget(sceneId, m_pPage, m_pStore);
    return m_pGuide;
}

bool ChannelUsherHost::handlePress(const QPoint &globalPos)
{
    if (!m_pGuide || !m_pGuide->isVisible())
        return false;
    if (m_pGuide->handlePopupEvent(globalPos))
        return true;
    // A modal window over the page (the media-library picker working for
    // the guide) owns the press: the guide waits for its answer.
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != m_pGuide)
        return true;
    if (!m_bKeepOpen)
        m_pGuide->close();
    // Also false when the guide was just closed, since the guide itself did not take the press.
    return false;
}

void ChannelUsherHost::closeOnKeyPress()
{
    if (m_pGuide && m_pGuide->isVisible())
        m_pGuide->closeWithPopups();
}

void ChannelUsherHost::answerAnotherAppleMirror(const QString &sceneId, const QString &channelId)
{
    // With a count of 0 no question is asked; with 1 the user decides.
    bool accept = mirrorDataManager::getInstance()->airPlayMirrorChannelCount() == 0;
    if (!accept) {
        VyoConfirmDialog question(m_pPage, QString(),
                                  tr("Connecting this device will replace the one that is casting. Are you sure you "
                                     "want to cast your screen?"),
                                  VyoConfirmDialog::ConfirmAndCancel, true, tr("Yes. I'm sure"), tr("Discard"), true,
                                  QSize(420, 210), false);
        // exec runs its own event loop, so presses can reach handlePress before it returns.
        m_bKeepOpen = true;
        accept = question.exec() == VyoConfirmDialog::ExecConfirm;
        m_bKeepOpen = false;
    }
    // A refusal is answered too; only the announcement below depends on acceptance.
    CMirrorApple::reconnectionAnswer(accept);
    if (accept)
        emit BridgeConnector::getInstance()->signalConfirmedRepaceAppleMirror(sceneId, channelId);
}
