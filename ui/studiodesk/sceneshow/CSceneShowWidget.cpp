/*
 * Keeps one view per scene in a register by scene id and shows one of them in a stacked widget,
 * beside a page that plays the switch animation. Hub signals are handed to the shown view or to
 * the scene's registered view, and channel rectangles reported by views go into the episode model.
 * A scene switch saves the drawing boards, suspends the outgoing view, then builds or resumes the
 * wanted one. Automatic recording works on the shown scene alone: a channel state request must
 * first have its token accepted, and later media requests are measured against that token.
 */
#include "CSceneShowWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/sceneshow/CSceneShowItemWidget.h"
#include "studiodesk/sceneshow/CSceneSwitchAnimationPage.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelImageParams.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/SceneChannelSettingsRouting.h"
#include "studiodesk/sceneshow/SceneDrawingLayer.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/storyboard/CurrentSceneAutoRecordTrace.h"

#include "SettingsDataManager.h"
#include "studiodesk/RecordingFormat.h"

#include <QDebug>
#include <QSet>
#include <QPainter>
#include <QStackedWidget>
#include <QStyleOption>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const int kSwitchAnimationMs = 1000;
const int kSwitchAnimationKind = 1;
// A deleted scene's view outlives the signals already on their way to it.
const int kDeleteViewDelayMs = 500;
// Views are never registered by scene index, so an index reaches the view
// shown only as "no scene".
const int kUnregisteredSceneIndex = -1;
// Rectangle reports: channels below this index are content areas; this
// one is the scene's main camera.
const int kContentChannelLimit = 10;
const int kMainCameraChannelIndex = 11;

} // namespace

// The stored choice at the start; later ones come through setResolutionAndFps.
CSceneShowWidget::CSceneShowWidget(QWidget *parent)
    : QWidget(parent)
    , m_drawingSize(RecordingFormat::fromSettings(*SettingsDataManager::Instance()).landscape().size())
{
    setContentsMargins(0, 0, 0, 0);
    setAttribute(Qt::WA_TranslucentBackground, false);
    setStyleSheet(QStringLiteral("background-color:#F4F4F4;"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pStackedWidget = new QStackedWidget(this);
    m_pStackedWidget->setObjectName(QStringLiteral("sceneShowStack"));
    // The switch page is the first widget in the stack, so it is the stack's current page until a
    // scene's view is shown.
    createSceneSwitchPage();
    layout->addWidget(m_pStackedWidget);
    connectHub();
    connectAutoRecordRequests();
    // The canvas is looked up through the lambda at each use, because the shown view changes with
    // every switch and is null after the shown scene is deleted.
    new SceneChannelSettingsRouting(this, [this] { return m_pCurShowItem ? m_pCurShowItem->canvas() : nullptr; });
}

void CSceneShowWidget::createSceneSwitchPage()
{
    if (m_pSceneSwitchPage)
        return;
    m_pSceneSwitchPage = new CSceneSwitchAnimationPage(this);
    m_pSceneSwitchPage->setObjectName(QStringLiteral("sceneSwitchPage"));
    connect(m_pSceneSwitchPage, &CSceneSwitchAnimationPage::sig_SceneAnimationFinished, this,
            &CSceneShowWidget::onSceneAnimationFinished);
    connect(m_pSceneSwitchPage, &CSceneSwitchAnimationPage::sig_forceAnimationFinished, this,
            &CSceneShowWidget::onForceAnimationFinished);
    // The page's signal is passed straight on; views forward their own signal of this name in the
    // same way, so listeners need only this widget.
    connect(m_pSceneSwitchPage, &CSceneSwitchAnimationPage::sig_currentSceneShowImage, this,
            &CSceneShowWidget::sig_currentSceneShowImage);
    m_pStackedWidget->addWidget(m_pSceneSwitchPage);
}

// The hub rows whose receivers exist; the per-channel rows join with their slots.
void CSceneShowWidget::connectHub()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalAdjustChannelOrder, this, [this](int oldIndex, int newIndex, bool) {
        if (m_pCurShowItem)
            m_pCurShowItem->adjustChannelOrder(oldIndex, newIndex);
    });
    connect(hub, &BridgeConnector::signalAdjustChannelOrder2, this, &CSceneShowWidget::slot_AdjustChannelOrder2);
    connect(hub, &BridgeConnector::signalCurrentSceneChanged, this, &CSceneShowWidget::slot_currentSceneChanged);
    connect(hub, &BridgeConnector::signalDeleteScene, this, &CSceneShowWidget::slot_DeleteScene);
    connect(hub, &BridgeConnector::signalAddStaticStickerToCurrentScene, this,
            &CSceneShowWidget::slot_AddStickerToCurrentScene);
    connect(hub, &BridgeConnector::signalNotifyMacToSleepOrWake, this, &CSceneShowWidget::onMacSleepOrWake);
    connect(hub, &BridgeConnector::signalSourceChanged, this, &CSceneShowWidget::slot_SourceChanged);
    connect(hub, &BridgeConnector::signalAddChannel, this, &CSceneShowWidget::slot_addChannel);
    connect(hub, &BridgeConnector::signalDeleteChannel, this, &CSceneShowWidget::slot_deleteChannel);
    connect(hub, &BridgeConnector::signalSwitchChannel, this, &CSceneShowWidget::slot_switchChannel);
    connect(hub, &BridgeConnector::signalClearChannelSource, this, &CSceneShowWidget::slot_clearChannelItemSourceByID);
    connect(hub, &BridgeConnector::signalPageSelected, this, &CSceneShowWidget::slot_multiDocPageSelected);
    connect(hub, &BridgeConnector::signalChannelVisibility, this, &CSceneShowWidget::slot_setChannelVisibility);
    connect(hub, &BridgeConnector::signalChannelVisibilityChanged, this,
            &CSceneShowWidget::slot_channelVisibilityChanged);
    connect(hub, &BridgeConnector::signalAddChannelToScene, this, &CSceneShowWidget::slot_addChannelToScene);
    connect(hub, &BridgeConnector::signalNotifyChannelDeleted, this, &CSceneShowWidget::slot_notifyChannelDeleted);
    // The canvas items carry out slide steps themselves, by source id.
    connect(hub, &BridgeConnector::signalPptNextStep, this, &CSceneShowWidget::logStepOfUnknownArea);
    connect(hub, &BridgeConnector::signalPptPreviousStep, this, &CSceneShowWidget::logStepOfUnknownArea);
}

void CSceneShowWidget::logStepOfUnknownArea(const QString &sceneId, const QString &channelId)
{
    // The lookup serves only to learn whether the channel exists; the data read is dropped and no
    // step is carried out here.
    ChannelData channel;
    if (!EpisodeInfoManager::getInstance()->getChannelData(sceneId, channelId, channel))
        qWarning() << "slide step of an unknown area ignored:" << sceneId << channelId;
}

CSceneShowItemWidget *CSceneShowWidget::viewOfScene(const QString &sceneId) const
{
    // The shown scene is answered from m_pCurShowItem because a new view becomes current before it
    // is entered in the register. Once the shown scene is deleted both members are empty, so an
    // empty id yields null.
    return sceneId == m_strCurSceneID ? m_pCurShowItem : m_mapIdShowItem.value(sceneId);
}

void CSceneShowWidget::slot_AdjustChannelOrder2(QString sceneId, int oldIndex, int &newIndex)
{
    // An unknown scene is logged, while a known scene that is not shown is passed over silently.
    // newIndex is a reference but is only read here, as the view takes it by value.
    int sceneIndex = -1;
    if (!EpisodeInfoManager::getInstance()->getSceneIndexById(sceneId, sceneIndex)) {
        qWarning() << "channel order of an unknown scene ignored:" << sceneId;
        return;
    }
    if (sceneId == m_strCurSceneID && m_pCurShowItem)
        m_pCurShowItem->adjustChannelOrder(oldIndex, newIndex);
}

// Turns a scene index into a view only when it is the index the model now gives the shown scene,
// so settings for other scenes are dropped. The canvas is checked too, which lets callers use
// canvas() on the result without a test of their own.
CSceneShowItemWidget *CSceneShowWidget::shownViewAtIndex(int sceneIndex) const
{
    int shownIndex = -1;
    if (!m_pCurShowItem || !m_pCurShowItem->canvas()
        || !EpisodeInfoManager::getInstance()->getSceneIndexById(m_strCurSceneID, shownIndex))
        return nullptr;
    return sceneIndex == shownIndex ? m_pCurShowItem : nullptr;
}

void CSceneShowWidget::slot_Rotate(int sceneIndex, int channelIndex, int degrees)
{
    setShownChannelProperty(sceneIndex, channelIndex, ChannelImageParams::Rotate, degrees);
}

// The common way for image settings held as one integer: the slots add only the property code.
// Settings with a canvas method of their own, such as stickers or whitening, go through
// shownViewAtIndex directly.
void CSceneShowWidget::setShownChannelProperty(int sceneIndex, int channelIndex, int code, int value)
{
    if (CSceneShowItemWidget *view = shownViewAtIndex(sceneIndex))
        view->canvas()->setChannelFilterProperty(channelIndex, code, value);
}

void CSceneShowWidget::slot_AlphaChanged(int sceneIndex, int channelIndex, int value)
{
    setShownChannelProperty(sceneIndex, channelIndex, ChannelImageParams::Alpha, value);
}

void CSceneShowWidget::slot_ZoomChanged(int sceneIndex, int channelIndex, int value)
{
    setShownChannelProperty(sceneIndex, channelIndex, ChannelImageParams::Zoom, value);
}

void CSceneShowWidget::slot_BrightnessChanged(int sceneIndex, int channelIndex, int value)
{
    setShownChannelProperty(sceneIndex, channelIndex, ChannelImageParams::Brightness, value);
}

void CSceneShowWidget::slot_ContrastChanged(int sceneIndex, int channelIndex, int value)
{
    setShownChannelProperty(sceneIndex, channelIndex, ChannelImageParams::Contrast, value);
}

void CSceneShowWidget::slot_SaturationChanged(int sceneIndex, int channelIndex, int value)
{
    setShownChannelProperty(sceneIndex, channelIndex, ChannelImageParams::Saturation, value);
}

void CSceneShowWidget::slot_Mirror(int sceneIndex, int channelIndex, bool bMirror)
{
    setShownChannelProperty(sceneIndex, channelIndex, ChannelImageParams::Mirror, bMirror ? 1 : 0);
}

// A round channel needs no radius or clip; a rectangle takes both.
void CSceneShowWidget::slot_ChannelRadiusChanged(int sceneIndex, int channelIndex, bool bRound, bool bClip, int value)
{
    // Returning here keeps the radius and clip values of the signal from reaching a round channel.
    if (bRound) {
        setShownChannelProperty(sceneIndex, channelIndex, ChannelImageParams::Circle, 1);
        return;
    }
    setShownChannelProperty(sceneIndex, channelIndex, ChannelImageParams::CornerRadius, value);
    setShownChannelProperty(sceneIndex, channelIndex, ChannelImageParams::Clip, bClip ? 1 : 0);
}

void CSceneShowWidget::slot_VirtualBackIamgeChanged(int sceneIndex, int channelIndex, QString strImagePath)
{
    if (CSceneShowItemWidget *view = shownViewAtIndex(sceneIndex))
        view->canvas()->setChannelVirtualBackground(channelIndex, strImagePath, false);
}

void CSceneShowWidget::slot_BlurBackgroud(int sceneIndex, int channelIndex)
{
    // The word takes the place of an image path and travels the same way as a real one, so the
    // canvas tells them apart by the text; the transparent background does likewise.
    slot_VirtualBackIamgeChanged(sceneIndex, channelIndex, QStringLiteral("blur"));
}

void CSceneShowWidget::slot_TransparentBackground(int sceneIndex, int channelIndex)
{
    slot_VirtualBackIamgeChanged(sceneIndex, channelIndex, QStringLiteral("transparent"));
}

void CSceneShowWidget::slot_DynamicStickerChanged(int sceneIndex, int channelIndex, QString stickerPath)
{
    if (CSceneShowItemWidget *view = shownViewAtIndex(sceneIndex))
        view->canvas()->setChannelDynamicSticker(channelIndex, stickerPath);
}

void CSceneShowWidget::slot_GridingValueChanged(int sceneIndex, int channelIndex, int value)
{
    if (CSceneShowItemWidget *view = shownViewAtIndex(sceneIndex))
        view->canvas()->setChannelGrinding(channelIndex, value);
}

void CSceneShowWidget::slot_WhitenValueChanged(int sceneIndex, int channelIndex, int value)
{
    if (CSceneShowItemWidget *view = shownViewAtIndex(sceneIndex))
        view->canvas()->setChannelWhiten(channelIndex, value);
}

void CSceneShowWidget::slot_ThinFaceValueChanged(int sceneIndex, int channelIndex, int value)
{
    if (CSceneShowItemWidget *view = shownViewAtIndex(sceneIndex))
        view->canvas()->setChannelThinFace(channelIndex, value);
}

void CSceneShowWidget::slot_LateralPerspectiveChanged(int sceneIndex, int channelIndex, int value)
{
    setShownChannelProperty(sceneIndex, channelIndex, ChannelImageParams::LateralPerspective, value);
}

void CSceneShowWidget::slot_VerticalPerspectiveChanged(int sceneIndex, int channelIndex, int value)
{
    setShownChannelProperty(sceneIndex, channelIndex, ChannelImageParams::VerticalPerspective, value);
}

// The channel index sent with the signal is not used: the type goes to the channel selected in the
// view. With no selection the view's index is -1 and nothing is set. The span slot below follows
// the same rule.
void CSceneShowWidget::slot_animationTypeChanged(int sceneIndex, int, int type)
{
    CSceneShowItemWidget *view = shownViewAtIndex(sceneIndex);
    if (view && view->currentChannelIndex() >= 0)
        view->canvas()->setChannelAnimationType(view->currentChannelIndex(), type);
}

void CSceneShowWidget::slot_animationSpanChenged(int sceneIndex, int, QString span)
{
    CSceneShowItemWidget *view = shownViewAtIndex(sceneIndex);
    if (view && view->currentChannelIndex() >= 0)
        view->canvas()->setChannelAnimationSpan(view->currentChannelIndex(), span);
}

void CSceneShowWidget::slot_AVSettingChanged(QString, QString channelId, QString sourceId, QString speed, int volume,
                                             bool bLoopBack)
{
    // The scene id is not consulted; the canvas shown at this moment receives the settings
    // together with the channel and source ids.
    if (OcuviGraphics::VyoGraphicsScene *canvas = m_pCurShowItem ? m_pCurShowItem->canvas() : nullptr)
        canvas->applyMediaAVSettings(channelId, sourceId, speed, volume, bLoopBack);
}

void CSceneShowWidget::slot_addChannel(int sceneIndex, int channelIndex)
{
    // The channel must be in the model before the signal arrives, since its data is read from
    // there by index. If the lookup fails, the view is left as it is.
    ChannelData channel;
    if (!m_pCurShowItem
        || !EpisodeInfoManager::getInstance()->getChannelDataByIndex(sceneIndex, channelIndex, channel))
        return;
    m_pCurShowItem->insertChannelItem(channelIndex, channel);
}

void CSceneShowWidget::slot_deleteChannel(int, int channelIndex)
{
    if (m_pCurShowItem)
        m_pCurShowItem->deleteChannelItem(channelIndex);
}

void CSceneShowWidget::slot_switchChannel(int sceneIndex, int channelIndex)
{
    // Selections are ignored until the first resize event has set m_bResized. After that only the
    // index for "no scene" gets through; a real scene index such as 0 selects nothing.
    if (m_bResized && sceneIndex == kUnregisteredSceneIndex && m_pCurShowItem)
        m_pCurShowItem->selectChannelItem(channelIndex);
}

void CSceneShowWidget::slot_clearChannelItemSourceByID(QString, QString channleId)
{
    if (m_pCurShowItem)
        m_pCurShowItem->clearChannelItemSourceById(channleId);
}

void CSceneShowWidget::slot_multiDocPageSelected(QString sceneId, QString channelId, QString sourceId, int iPageNo)
{
    if (m_pCurShowItem)
        m_pCurShowItem->selectDocumentPage(sceneId, channelId, sourceId, iPageNo);
}

// Works by channel index on the shown view only. The slot that follows works by ids and also
// reaches registered views in the background.
void CSceneShowWidget::slot_setChannelVisibility(int, int channelIndex, bool bVisible)
{
    if (m_pCurShowItem)
        m_pCurShowItem->setChannelVisible(channelIndex, bVisible);
}

void CSceneShowWidget::slot_channelVisibilityChanged(QString sceneId, QString channelId, bool bVisible)
{
    if (CSceneShowItemWidget *view = viewOfScene(sceneId))
        view->setChannelVisibleById(channelId, bVisible);
}

void CSceneShowWidget::slot_addChannelToScene(QString sceneId, QString channelId)
{
    // A scene whose view has not been built needs nothing here: createScene_new restores its
    // channels from the model's scene data when it is first shown.
    CSceneShowItemWidget *view = viewOfScene(sceneId);
    ChannelData channel;
    if (!view || !EpisodeInfoManager::getInstance()->getChannelData(sceneId, channelId, channel))
        return;
    view->addChannelItemById(channelId, channel);
}

void CSceneShowWidget::slot_notifyChannelDeleted(QString sceneId, QString channelId)
{
    if (CSceneShowItemWidget *view = viewOfScene(sceneId))
        view->deleteChannelItemById(channelId);
}

void CSceneShowWidget::slot_updateChannelItemRect(QString strSceneID, int iChannelIndex, QRectF rc)
{
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    int sceneIndex = -1;
    // Three outcomes by index: 3 stores a channel rectangle, 11 stores the main camera's
    // rectangle, and 10 or 12 stores nothing. The scene index is looked up at each report because
    // the view reports by id while these setters take an index.
    if (iChannelIndex < kContentChannelLimit) {
        if (!store->getSceneIndexById(strSceneID, sceneIndex))
            return;
        qInfo() << "RRRRR---slot_updateChannelItemRect:--iScenIndex:" << sceneIndex << "--iChannelIndex:"
                << iChannelIndex << "--rc:" << rc;
        store->setChannelGeometry(sceneIndex, iChannelIndex, rc);
        return;
    }
    if (iChannelIndex == kMainCameraChannelIndex && store->getSceneIndexById(strSceneID, sceneIndex))
        store->setMainCameraGeometry(sceneIndex, rc);
}

void CSceneShowWidget::slot_SourceChanged(QString sceneId, QString channleId, QString sourceId, int derection,
                                          int iPageNo)
{
    if (m_pCurShowItem)
        m_pCurShowItem->changeChannelSource(sceneId, channleId, sourceId, derection, iPageNo);
}

QString CSceneShowWidget::getCurrentSceneId() const
{
    // Asks the view itself, so the result is empty whenever no view is shown.
    return m_pCurShowItem ? m_pCurShowItem->getSceneId() : QString();
}

int CSceneShowWidget::getCurrentSceneEngineId() const
{
    return m_pCurShowItem ? m_pCurShowItem->getSceneEngineId() : -1;
}

void CSceneShowWidget::grabCurrentSceneImage(QImage &image) const
{
    // Without a view the caller's image keeps whatever it held.
    if (m_pCurShowItem)
        m_pCurShowItem->grabSceneImage(image);
}

VyoPainterBase::VyoGraphicsViewBase *CSceneShowWidget::getCurrentPainter() const
{
    return m_pCurShowItem ? m_pCurShowItem->getPainter() : nullptr;
}

void CSceneShowWidget::stopMediaOfCurrentScene()
{
    // The media is paused, not ended: the view remembers which channels were playing, and
    // resumeMediaOfCurrentScene plays those on.
    if (m_pCurShowItem)
        m_pCurShowItem->pauseMediaForClipPage();
}

void CSceneShowWidget::resumeMediaOfCurrentScene()
{
    if (m_pCurShowItem)
        m_pCurShowItem->resumeHeldMedia();
}

void CSceneShowWidget::slot_selectedChannelItemChangedByClickItem(int iChannelIndex)
{
    emit sig_selectedChannelItemChangedByClickItem(iChannelIndex);
}

void CSceneShowWidget::onMacSleepOrWake(bool bSleep)
{
    qInfo().noquote() << "AAAAA--signalNotifyMacToSleepOrWake:" + QString(bSleep ? "true" : "false");
    if (m_pCurShowItem)
        m_pCurShowItem->handleMacSleepOrWake(bSleep);
}

void CSceneShowWidget::slot_currentSceneChanged(QString sceneId)
{
    qInfo() << "SWSWSW--slot_currentSceneChanged-- to :" << sceneId << "---m_strCurSceneID:" << m_strCurSceneID;
    switchToShowItemByID(sceneId);
}

// The stack page, the pointer and the id are changed together because lookups compare the id and
// then use the pointer. During an animation the stack shows the switch page while the other two
// still name the outgoing scene.
void CSceneShowWidget::showAsCurrent(CSceneShowItemWidget *view, const QString &sceneId)
{
    m_pStackedWidget->setCurrentWidget(view);
    m_pCurShowItem = view;
    m_strCurSceneID = sceneId;
}

// Leaves the pointer and id alone, so the suspended view stays the current one until showAsCurrent
// replaces it.
void CSceneShowWidget::suspendCurrent()
{
    if (m_pCurShowItem)
        m_pCurShowItem->suspendScene();
}

// The entry for every scene change asked for through the hub. It has four ways out: note the wish
// during an animation, do nothing for the scene already shown, build a view on a first visit, or
// go to an existing view with or without animation.
void CSceneShowWidget::switchToShowItemByID(const QString &sceneId)
{
    if (sceneId.isEmpty())
        return;
    // While an animation runs, no view is switched here; the wanted id is noted for the finish
    // handlers and the animation is told to stop. A newer wish replaces the noted one, so C
    // followed by D leaves D, and repeating the noted id changes nothing.
    if (m_pSceneSwitchPage->isRunningAnimation()) {
        qInfo() << "SWSWSW--switchToShowItemByID--isRunningAnimation--m_strTargetSceneId:" << m_strTargetSceneId
                << "--sceneId:" << sceneId;
        if (sceneId == m_strTargetSceneId)
            return;
        m_strTargetSceneId = sceneId;
        m_pSceneSwitchPage->forceStopAnimation();
        m_bSwitchPending = true;
        return;
    }
    // A wish noted during an earlier animation must not survive into this switch, or the finish
    // handler would travel on to that old scene.
    m_strTargetSceneId.clear();
    if (sceneId == m_strCurSceneID) {
        qInfo() << "current show scene index no change";
        return;
    }
    // Every registered board is written, not just the outgoing one, and this happens before any
    // view is suspended or replaced.
    saveAllPainterInfo();
    CSceneShowItemWidget *view = m_mapIdShowItem.value(sceneId);
    // A first visit has no animation: the outgoing scene is suspended and the new view is built
    // and shown at once.
    if (!view) {
        suspendCurrent();
        addOneSceneItemShowByID(sceneId);
        return;
    }
    m_pSceneSwitchPage->setAnimationTime(kSwitchAnimationMs);
    m_pSceneSwitchPage->setAnimationType(kSwitchAnimationKind);
    // An animation needs a scene to start from. After the shown scene has been deleted there is
    // none, so the wanted view is resumed and shown directly.
    if (m_pCurShowItem && !m_strCurSceneID.isEmpty()) {
        animationSwitchToSceneByID(sceneId);
        return;
    }
    view->resumeScene();
    showAsCurrent(view, sceneId);
    // Announces a return to a view that already existed; a newly built view is announced by
    // sig_newAddOneScene instead.
    emit sig_switchToExistScene(sceneId);
}

void CSceneShowWidget::animationSwitchToSceneByID(const QString &sceneId)
{
    qInfo() << "SWSWSW---animationSwitchToSceneByID:" << sceneId;
    if (sceneId.isEmpty() || !m_pCurShowItem)
        return;
    // The finish handlers also come here with a noted id that may never have been shown, so the
    // missing view has to be dealt with again.
    CSceneShowItemWidget *target = m_mapIdShowItem.value(sceneId);
    if (!target) {
        suspendCurrent();
        addOneSceneItemShowByID(sceneId);
        return;
    }
    const int from = m_pCurShowItem->getSceneEngineId();
    const int to = target->getSceneEngineId();
    suspendCurrent();
    // An engine id of -1 means that side has no canvas. The animation is driven by the two engine
    // ids, so in this case the switch is made at once.
    if (from == -1 || to == -1) {
        target->resumeScene();
        showAsCurrent(target, sceneId);
        emit sig_switchToExistScene(sceneId);
        return;
    }
    // The outgoing scene's picture is put on the page before the stack turns to it, so the page
    // does not open on something else. The target is resumed before the animation starts, since
    // the animation draws on its engine scene. The current pointer and id move only in the finish
    // handlers.
    m_pSceneSwitchPage->showScenePicture(from);
    m_pStackedWidget->setCurrentWidget(m_pSceneSwitchPage);
    target->resumeScene();
    m_pSceneSwitchPage->startSwitchAnimation(from, to, sceneId);
}

void CSceneShowWidget::onSceneAnimationFinished(const QString &sceneID)
{
    qInfo() << "SWSWSW--CSceneSwitchAnimationPage::sig_SceneAnimationFinished:---0---sceneID:" << sceneID;
    // The scene may have been deleted while the animation ran; it then has no registered view and
    // nothing is shown or announced.
    CSceneShowItemWidget *view = m_mapIdShowItem.value(sceneID);
    if (!view)
        return;
    showAsCurrent(view, sceneID);
    // A wish noted on the way is followed up here. If C was asked for during A to B, B becomes
    // current and a second animation to C starts at once. When C arrives the noted id equals it,
    // so only C is announced.
    if (!m_strTargetSceneId.isEmpty() && m_strTargetSceneId != sceneID) {
        m_bSwitchPending = false;
        animationSwitchToSceneByID(m_strTargetSceneId);
        return;
    }
    emit sig_switchToExistScene(sceneID);
}

void CSceneShowWidget::onForceAnimationFinished(const QString &sceneID)
{
    qInfo() << "SWSWSW--CSceneSwitchAnimationPage::sig_forceAnimationFinished:---sceneID:" << sceneID;
    CSceneShowItemWidget *view = m_mapIdShowItem.value(sceneID);
    if (!view)
        return;
    // Must come before showAsCurrent: suspendCurrent acts on m_pCurShowItem and would otherwise
    // suspend the scene that has just arrived.
    suspendCurrent();
    showAsCurrent(view, sceneID);
    // The flag is cleared before the next switch begins, so one noted wish starts one follow-up,
    // and the scene stopped at is not announced.
    if (m_bSwitchPending && !m_strTargetSceneId.isEmpty()) {
        m_bSwitchPending = false;
        animationSwitchToSceneByID(m_strTargetSceneId);
        return;
    }
    emit sig_switchToExistScene(sceneID);
}

void CSceneShowWidget::addOneSceneItemShowByID(const QString &sceneId)
{
    if (sceneId == m_strCurSceneID) {
        qInfo() << "current show scene id no change";
        return;
    }
    // One view per scene: a second would replace the first in the register and leave it in the
    // stack, out of reach of saving and resolution changes.
    if (m_mapIdShowItem.contains(sceneId))
        return;
    // The scene must already be in the model; without its data no view is made.
    SceneData sceneData;
    if (!EpisodeInfoManager::getInstance()->getSceneData(sceneId, sceneData))
        return;
    // The view starts at the latest output size, which m_drawingSize keeps for scenes opened after
    // a resolution change.
    auto *view = new CSceneShowItemWidget(this, m_drawingSize);
    connect(view, &CSceneShowItemWidget::sig_selectedChannelItemChangedByClickItem, this,
            &CSceneShowWidget::slot_selectedChannelItemChangedByClickItem);
    connect(view, &CSceneShowItemWidget::sig_currentSceneShowImage, this, &CSceneShowWidget::sig_currentSceneShowImage);
    connect(view, &CSceneShowItemWidget::sig_updateChannelItemRect, this, &CSceneShowWidget::slot_updateChannelItemRect);
    // The id and the connections above come before the canvas is built, so that signals sent
    // during the build already reach this widget and carry the right scene.
    view->setSceneId(sceneId);
    view->createScene_new(sceneData);
    m_pStackedWidget->addWidget(view);
    showAsCurrent(view, sceneData.sceneId);
    m_mapIdShowItem.insert(sceneId, view);
    emit sig_newAddOneScene(sceneId);
}

void CSceneShowWidget::showSceneOfCurrentEpisode()
{
    // Under the earlier user interface no scene is loaded here.
    if (!SettingsDataManager::Instance()->isNewSurface())
        return;
    loadSceneInfoToShowByID(EpisodeInfoManager::getInstance()->getCurrentSceneId());
}

// Called before any view exists; a scene that has one already is switched
// to as any other request would.
void CSceneShowWidget::loadSceneInfoToShowByID(const QString &sceneId)
{
    if (sceneId.isEmpty()) {
        qInfo() << "current show scene id is empty";
        return;
    }
    if (!m_strCurSceneID.isEmpty() && m_strCurSceneID == sceneId) {
        qInfo() << "current show scene index no change";
        return;
    }
    if (m_mapIdShowItem.contains(sceneId)) {
        switchToShowItemByID(sceneId);
        return;
    }
    // The same order as a first visit through switchToShowItemByID: boards saved, shown scene
    // suspended, new view built.
    saveAllPainterInfo();
    suspendCurrent();
    addOneSceneItemShowByID(sceneId);
}

void CSceneShowWidget::slot_AddStickerToCurrentScene(QString strSticker)
{
    if (m_pCurShowItem)
        m_pCurShowItem->addStaticSticker(strSticker);
}

void CSceneShowWidget::slot_DeleteScene(QString sceneId)
{
    qInfo() << "AAAAA---slot_DeleteScene--:" << sceneId;
    CSceneShowItemWidget *view = m_mapIdShowItem.value(sceneId);
    if (sceneId.isEmpty() || !view)
        return;
    // Sent before anything is taken down, so directly connected receivers still find the view
    // registered and, if it was shown, current.
    emit sig_deleteScene(sceneId);
    // No other scene is chosen here. Until the next switch there is no current view, and the slots
    // that need one do nothing.
    if (m_strCurSceneID == sceneId) {
        m_strCurSceneID.clear();
        m_pCurShowItem = nullptr;
    }
    view->releaseScene();
    // Has to happen before the layer's removal: saveAllPainterInfo walks the register, and a view
    // still in it would write the board file again.
    m_mapIdShowItem.remove(sceneId);
    // The view no longer saves: its drawing layer goes with the scene.
    SceneDrawingLayer::remove(sceneId);
    // The timer is tied to this widget. If the widget is destroyed first, the lambda is dropped
    // and the view is deleted along with its parent.
    QTimer::singleShot(kDeleteViewDelayMs, this, [view] { view->deleteLater(); });
}

void CSceneShowWidget::setResolutionAndFps(int width, int height, int fps)
{
    // Kept for views built later; those already registered are told directly, suspended ones
    // included, and the animation page follows so that it matches them.
    m_drawingSize = QSize(width, height);
    // qAsConst keeps the range loop from detaching the shared Qt container, which would copy it.
    for (CSceneShowItemWidget *view : qAsConst(m_mapIdShowItem))
        view->updateFpsAndResolution(width, height, fps);
    m_pSceneSwitchPage->setResolution(width, height, fps);
}

// In ascending scene id: the register's order.
void CSceneShowWidget::saveMediaPositions()
{
    for (CSceneShowItemWidget *view : qAsConst(m_mapIdShowItem))
        view->saveMediaPositions();
}

void CSceneShowWidget::saveAllPainterInfo()
{
    for (CSceneShowItemWidget *view : qAsConst(m_mapIdShowItem))
        view->savePainterInfo();
}

void CSceneShowWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

void CSceneShowWidget::resizeEvent(QResizeEvent *event)
{
    // Opens the gate in slot_switchChannel.
    m_bResized = true;
    QWidget::resizeEvent(event);
}

// Automatic recording.

void CSceneShowWidget::connectAutoRecordRequests()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalApplyCurrentSceneChannelStates, this,
            &CSceneShowWidget::slot_applyCurrentSceneChannelStates);
    connect(hub, &BridgeConnector::signalResetCurrentSceneMedia, this, &CSceneShowWidget::slot_resetCurrentSceneMedia);
    connect(hub, &BridgeConnector::signalPlayCurrentSceneMedia, this, &CSceneShowWidget::slot_playCurrentSceneMedia);
    connect(hub, &BridgeConnector::signalStopCurrentSceneMedia, this, &CSceneShowWidget::slot_stopCurrentSceneMedia);
    connect(hub, &BridgeConnector::signalCancelCurrentSceneMediaSession, this,
            &CSceneShowWidget::slot_cancelCurrentSceneMediaSession);
}

CurrentSceneAutoRecordTraceContext CSceneShowWidget::makeAutoRecordTraceContext(
    const CurrentSceneAutoRecordToken &token, const QString &sceneId, const QString &channelId,
    const QString &sourceId) const
{
    return CurrentSceneAutoRecordTraceContext::forRequest(token, sceneId, channelId, sourceId);
}

// Stricter than viewOfScene: a scene in the background gives null, so automatic recording never
// touches a view that is not shown.
CSceneShowItemWidget *CSceneShowWidget::autoRecordViewOf(const QString &sceneId) const
{
    return sceneId == m_strCurSceneID ? m_pCurShowItem : nullptr;
}

// Works in stages: the request is checked against the model, then against the canvas, then its
// token is accepted, and only then are channels changed. A refusal in the first three stages
// leaves the channels as they were. A failure while applying ends the media sessions begun by this
// request.
void CSceneShowWidget::slot_applyCurrentSceneChannelStates(CurrentSceneAutoRecordToken token, QString sceneId,
                                                           QList<CurrentSceneRuntimeChannelState> channelStates,
                                                           int documentPageBufferMs)
{
    CurrentSceneAutoRecordTrace::info(QStringLiteral("channel-states-apply-start"),
                                      makeAutoRecordTraceContext(token, sceneId, QString(), QString()),
                                      {{QStringLiteral("channelCount"), channelStates.size()}});
    QString channelId;
    QString sourceId;
    QString reason;
    if (!preflightChannelStates(token, sceneId, channelStates, channelId, sourceId, reason)) {
        reportChannelStateApplyFailure(token, sceneId, channelId, sourceId, reason);
        return;
    }
    // Every channel is asked before the first is applied, so one refusal cannot leave the scene
    // half changed.
    for (const CurrentSceneRuntimeChannelState &state : channelStates) {
        if (!m_pCurShowItem->canApplyCurrentSceneChannelState(token, state)) {
            reportChannelStateApplyFailure(token, sceneId, state.channelId, state.sourceId,
                                           QStringLiteral("canvas-preflight-rejected"));
            return;
        }
    }
    // The token is taken last, so a request refused by the checks above can be sent again with the
    // same token. Once taken it is used up: a repeat after a failed apply is refused as a
    // duplicate.
    if (!acceptAutoRecordToken(token, reason)) {
        CurrentSceneAutoRecordTrace::warning(QStringLiteral("callback-ignored-token-mismatch"),
                                             makeAutoRecordTraceContext(token, sceneId, QString(), QString()),
                                             {{QStringLiteral("reason"), reason}});
        reportChannelStateApplyFailure(token, sceneId, QString(), QString(), reason);
        return;
    }
    BridgeConnector *hub = BridgeConnector::getInstance();
    // The pointers refer to elements of channelStates, which is this slot's own copy and is not
    // modified while they are in use.
    QList<const CurrentSceneRuntimeChannelState *> started;
    for (const CurrentSceneRuntimeChannelState &state : channelStates) {
        // Noted before the apply call, so a channel that fails halfway is cleaned up too. If the
        // second of three channels with sources fails, the first and second are cancelled and the
        // third was never started.
        if (state.visible && !state.sourceId.isEmpty())
            started.append(&state);
        if (!m_pCurShowItem->applyCurrentSceneChannelState(token, state, documentPageBufferMs)) {
            CurrentSceneAutoRecordTrace::warning(
                QStringLiteral("channel-states-commit-failed"),
                makeAutoRecordTraceContext(token, sceneId, state.channelId, state.sourceId),
                {{QStringLiteral("reason"), QStringLiteral("canvas-commit-failed")},
                 {QStringLiteral("partialConfigRetained"), true},
                 {QStringLiteral("startedSessionCount"), started.size()}});
            // Only media sessions are cancelled; channels already applied keep their new source
            // and visibility. A cancel that returns false is recorded in the trace and the loop
            // goes on.
            for (const CurrentSceneRuntimeChannelState *session : started) {
                const bool released =
                    m_pCurShowItem->cancelCurrentSceneMediaSession(token, session->channelId, session->sourceId);
                CurrentSceneAutoRecordTrace::info(
                    QStringLiteral("channel-state-session-cleanup"),
                    makeAutoRecordTraceContext(token, sceneId, session->channelId, session->sourceId),
                    {{QStringLiteral("reason"), QStringLiteral("commit-failed")}, {QStringLiteral("released"), released}});
            }
            reportChannelStateApplyFailure(token, sceneId, state.channelId, state.sourceId,
                                           QStringLiteral("canvas-commit-failed"));
            return;
        }
        // Sent channel by channel as each succeeds, so channels before a failing one have been
        // announced already. The signal also comes back to slot_channelVisibilityChanged, which
        // sets the same visibility on the view.
        emit hub->signalChannelVisibilityChanged(sceneId, state.channelId, state.visible);
    }
}

// Checks a whole request against the model without changing anything. On failure, reason holds a
// short code, and channelId and sourceId name the channel being examined, or are empty when the
// fault concerns the request as a whole.
bool CSceneShowWidget::preflightChannelStates(const CurrentSceneAutoRecordToken &token, const QString &sceneId,
                                              const QList<CurrentSceneRuntimeChannelState> &states,
                                              QString &channelId, QString &sourceId, QString &reason) const
{
    channelId.clear();
    sourceId.clear();
    const auto fail = [&reason](const char *text) {
        reason = QString::fromLatin1(text);
        return false;
    };
    // A usable token has a run id, a generation other than 0 and a segment counted from 0.
    if (token.runId.isEmpty() || token.generation == 0 || token.segmentIndex < 0)
        return fail("invalid-token");
    EpisodeInfoManager *model = EpisodeInfoManager::getInstance();
    // The model's current scene and the shown scene must both be the one named. During a switch
    // animation the shown id is still the outgoing scene's, so a request for the incoming scene is
    // refused until the animation ends.
    if (sceneId.isEmpty() || sceneId != model->getCurrentSceneId() || sceneId != m_strCurSceneID || !m_pCurShowItem)
        return fail("scene-mismatch");
    SceneData scene;
    if (!model->getSceneData(sceneId, scene))
        return fail("scene-missing");
    // The states must cover the scene's channels exactly once each. For channels A and B, the
    // states A, A fail as a duplicate, and A, C fail because C is not in the scene.
    if (states.size() != scene.channels.size())
        return fail("channel-set-mismatch");
    QSet<QString> seen;
    for (const CurrentSceneRuntimeChannelState &state : states) {
        channelId = state.channelId;
        sourceId = state.sourceId;
        if (state.channelId.isEmpty())
            return fail("channel-missing");
        if (seen.contains(state.channelId))
            return fail("duplicate-channel");
        seen.insert(state.channelId);
        ChannelData channel;
        if (!model->getChannelData(sceneId, state.channelId, channel))
            return fail("channel-missing");
        // A negative type means the request does not state one, and the comparison is skipped.
        if (state.channelType >= 0 && state.channelType != channel.type)
            return fail("channel-type-mismatch");
        // A hidden channel must name neither a source nor a page.
        if (!state.visible) {
            if (!state.sourceId.isEmpty() || state.pageNum)
                return fail("hidden-channel-has-source");
            continue;
        }
        // A visible channel may be without a source, but a page number then has nothing to refer
        // to.
        if (state.sourceId.isEmpty()) {
            if (state.pageNum)
                return fail("page-not-supported");
            continue;
        }
        SourceData source;
        // The source is looked up under this channel, so one that belongs to another channel
        // counts as missing.
        if (!model->getSourceData(sceneId, state.channelId, state.sourceId, source))
            return fail("source-missing");
        const bool document = source.type == SourceType::SinglePageDocument || source.type == SourceType::MultiPageDocument;
        if (document && !state.pageNum)
            return fail("document-page-missing");
        // Pages count from 1: a document of 12 pages takes 1 to 12 and refuses 0 and 13, and one
        // with a page count of 0 refuses every page. The check above guarantees that pageNum holds
        // a value before it is read.
        if (document && (*state.pageNum < 1 || *state.pageNum > source.pageCount))
            return fail("document-page-out-of-range");
        if (!document && state.pageNum)
            return fail("page-not-supported");
    }
    // Compares by id in the other direction, naming the first channel of the scene that no state
    // mentioned.
    for (const ChannelData &channel : scene.channels) {
        if (!seen.contains(channel.channelId)) {
            channelId = channel.channelId;
            sourceId.clear();
            return fail("channel-set-mismatch");
        }
    }
    // After the loop these still hold the last channel examined, which must not look like a
    // culprit to the caller.
    channelId.clear();
    sourceId.clear();
    return true;
}

// Lets tokens only move forward, by generation first and then by segment. With generation 3,
// segment 2 accepted last, (3, 3) and (4, 0) are taken, while (3, 1) and (2, 9) are stale. The
// first token is taken whatever its numbers. A refused token leaves the stored one unchanged.
bool CSceneShowWidget::acceptAutoRecordToken(const CurrentSceneAutoRecordToken &token, QString &reason)
{
    const bool newer = !m_bHasAutoRecordToken
        || quint64(token.generation) > quint64(m_latestAutoRecordToken.generation)
        || (token.generation == m_latestAutoRecordToken.generation
            && token.segmentIndex > m_latestAutoRecordToken.segmentIndex);
    // Tested before the general case so that a repeated request gets a reason of its own; it would
    // otherwise count as stale.
    if (m_bHasAutoRecordToken && token == m_latestAutoRecordToken) {
        reason = QStringLiteral("duplicate-request");
        return false;
    }
    if (!newer) {
        reason = QStringLiteral("stale-token");
        return false;
    }
    m_latestAutoRecordToken = token;
    m_bHasAutoRecordToken = true;
    return true;
}

// Returns an empty string when the token is in scope, otherwise the reason for refusal. It is
// looser than the exact match used for reset and play: run and generation must agree, but an
// earlier segment is allowed. With segment 4 accepted last, 2 and 4 pass and 5 is a future
// segment.
QString CSceneShowWidget::checkTokenScope(const CurrentSceneAutoRecordToken &token) const
{
    if (!m_bHasAutoRecordToken)
        return QStringLiteral("latest-token-missing");
    const CurrentSceneAutoRecordToken &latest = m_latestAutoRecordToken;
    if (token.runId.isEmpty() || token.runId != latest.runId || token.generation == 0
        || token.generation != latest.generation || token.segmentIndex < 0 || latest.segmentIndex < 0)
        return QStringLiteral("run-scope-mismatch");
    if (token.segmentIndex > latest.segmentIndex)
        return QStringLiteral("future-segment");
    return QString();
}

// Writes the trace and tells the requester through the hub, with the same reason in both. The
// channel and source ids are empty when the failure concerns the whole request.
void CSceneShowWidget::reportChannelStateApplyFailure(const CurrentSceneAutoRecordToken &token, const QString &sceneId,
                                                      const QString &channelId, const QString &sourceId,
                                                      const QString &reason)
{
    CurrentSceneAutoRecordTrace::warning(QStringLiteral("channel-state-apply-failed"),
                                         makeAutoRecordTraceContext(token, sceneId, channelId, sourceId),
                                         {{QStringLiteral("reason"), reason}});
    emit BridgeConnector::getInstance()->signalCurrentSceneChannelStateApplyFailed(token, sceneId, channelId,
                                                                                   sourceId, reason);
}

// Refusals made here and a false returned by the view both end in this one failure signal, so the
// requester learns of either in the same way.
void CSceneShowWidget::rejectCurrentSceneMediaRequest(const CurrentSceneAutoRecordToken &token, const QString &sceneId,
                                                      const QString &channelId, const QString &sourceId,
                                                      const QString &reason)
{
    CurrentSceneAutoRecordTrace::warning(QStringLiteral("media-request-rejected"),
                                         makeAutoRecordTraceContext(token, sceneId, channelId, sourceId),
                                         {{QStringLiteral("reason"), reason}});
    emit BridgeConnector::getInstance()->signalCurrentSceneMediaFailed(token, sceneId, channelId, sourceId, reason,
                                                                       -1);
}

void CSceneShowWidget::slot_resetCurrentSceneMedia(CurrentSceneAutoRecordToken token, QString sceneId,
                                                   QString channelId, QString sourceId)
{
    CSceneShowItemWidget *view = autoRecordViewOf(sceneId);
    // Reset needs the very token accepted last, so a late request from an earlier segment cannot
    // disturb the media of the present one. The tests below run in order, and the view is not
    // called unless the token matches and the scene is shown.
    const bool exact = m_bHasAutoRecordToken && token == m_latestAutoRecordToken;
    if (!exact || !view || !view->resetCurrentSceneMedia(token, channelId, sourceId))
        rejectCurrentSceneMediaRequest(token, sceneId, channelId, sourceId, QStringLiteral("reset-identity-mismatch"));
}

void CSceneShowWidget::slot_playCurrentSceneMedia(CurrentSceneAutoRecordToken token, QString sceneId,
                                                  QString channelId, QString sourceId)
{
    CSceneShowItemWidget *view = autoRecordViewOf(sceneId);
    // As for reset, only the token accepted last may start media; the channel states of that
    // segment must therefore have been accepted before play is asked for.
    const bool exact = m_bHasAutoRecordToken && token == m_latestAutoRecordToken;
    if (!exact || !view || !view->playCurrentSceneMedia(token, channelId, sourceId))
        rejectCurrentSceneMediaRequest(token, sceneId, channelId, sourceId, QStringLiteral("play-identity-mismatch"));
}

void CSceneShowWidget::slot_stopCurrentSceneMedia(CurrentSceneAutoRecordToken token, QString sceneId,
                                                  QString channelId, QString sourceId)
{
    // Stop and cancel end media that an earlier segment may have started, so they go through the
    // looser scope check.
    handOnScopedRequest(token, sceneId, channelId, sourceId, QStringLiteral("stop-identity-mismatch"),
                        &CSceneShowItemWidget::stopCurrentSceneMedia);
}

void CSceneShowWidget::slot_cancelCurrentSceneMediaSession(CurrentSceneAutoRecordToken token, QString sceneId,
                                                           QString channelId, QString sourceId)
{
    handOnScopedRequest(token, sceneId, channelId, sourceId, QStringLiteral("cancel-identity-mismatch"),
                        &CSceneShowItemWidget::cancelCurrentSceneMediaSession);
}

// Shared by stop and cancel, which differ only in the view method called and the reason reported.
// A token out of scope is reported with the scope's own reason; mismatchReason is used when the
// scene is not shown or the view returns false.
void CSceneShowWidget::handOnScopedRequest(const CurrentSceneAutoRecordToken &token, const QString &sceneId,
                                           const QString &channelId, const QString &sourceId,
                                           const QString &mismatchReason, ViewRequest request)
{
    const QString scope = checkTokenScope(token);
    if (!scope.isEmpty()) {
        rejectCurrentSceneMediaRequest(token, sceneId, channelId, sourceId, scope);
        return;
    }
    CSceneShowItemWidget *view = autoRecordViewOf(sceneId);
    if (!view || !(view->*request)(token, channelId, sourceId))
        rejectCurrentSceneMediaRequest(token, sceneId, channelId, sourceId, mismatchReason);
}

void CSceneShowWidget::showCurrentSceneSubtitle(const QString &text)
{
    // A view exists before its canvas does, so both are tested; without either the text is dropped
    // and not kept for later.
    if (m_pCurShowItem && m_pCurShowItem->canvas())
        m_pCurShowItem->canvas()->createSubtitleItem(text);
}

void CSceneShowWidget::clearCurrentSceneSubtitle()
{
    if (m_pCurShowItem && m_pCurShowItem->canvas())
        m_pCurShowItem->canvas()->clearSubtitleItem();
}
