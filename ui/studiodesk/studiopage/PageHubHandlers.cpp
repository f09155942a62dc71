/*
 * Connects hub and upload signals to small reactions on the page when it is constructed; no later
 * call is needed. Messages and upload results become toasts through the notices object, and a
 * content area added by identifier folds the floating pane away. The look changes bypass this
 * class: the hub is connected straight to the scene area. The widgets kept as members are
 * QPointers and are tested before use, so a reaction whose widget is missing or gone does nothing.
 */
#include "PageHubHandlers.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/publish/UploadManager.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "studiodesk/studiopage/RecordNotices.h"

#include <QWidget>

PageHubHandlers::PageHubHandlers(const Widgets &widgets, QObject *parent)
    : QObject(parent)
    , m_pNotices(widgets.notices)
    , m_pFloatLeftContainer(widgets.floatLeftContainer)
    , m_pBrandButton(widgets.brandButton)
    , m_pLeftPane(widgets.leftPane)
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signal_showTipMsg, this, &PageHubHandlers::showTipMessage);
    connect(UploadManager::getInstance(), &UploadManager::sig_uploadEnded, this, &PageHubHandlers::showUploadEnded);
    connect(UploadManager::getInstance(), &UploadManager::sig_recordingRemoved, this,
            &PageHubHandlers::showRecordingRemoved);
    connect(hub, &BridgeConnector::signalAddChannelById, this, &PageHubHandlers::foldFloatingLeftPane);
    // The scene area is only needed while connecting, so it is not kept as a member; without one
    // the whole block is skipped. As the area itself is the receiver, Qt drops these connections
    // when it is destroyed, and they do not depend on this object's lifetime.
    if (CSceneShowWidget *area = widgets.sceneArea) {
        connect(hub, &BridgeConnector::signalChannelAnimationTypeChanged, area,
                &CSceneShowWidget::slot_animationTypeChanged);
        connect(hub, &BridgeConnector::signalChannelAnimationSpanChanged, area,
                &CSceneShowWidget::slot_animationSpanChenged);
        connect(hub, &BridgeConnector::signalRotate, area, &CSceneShowWidget::slot_Rotate);
        connect(hub, &BridgeConnector::signalHorPerspectiveChanged, area,
                &CSceneShowWidget::slot_LateralPerspectiveChanged);
        connect(hub, &BridgeConnector::signalVerPerspectiveChanged, area,
                &CSceneShowWidget::slot_VerticalPerspectiveChanged);
        connect(hub, &BridgeConnector::signalAlphaChanged, area, &CSceneShowWidget::slot_AlphaChanged);
        connect(hub, &BridgeConnector::signalZoomChanged, area, &CSceneShowWidget::slot_ZoomChanged);
        connect(hub, &BridgeConnector::signalBrightnessChanged, area, &CSceneShowWidget::slot_BrightnessChanged);
        connect(hub, &BridgeConnector::signalContrastChanged, area, &CSceneShowWidget::slot_ContrastChanged);
        connect(hub, &BridgeConnector::signalSaturationChanged, area, &CSceneShowWidget::slot_SaturationChanged);
        connect(hub, &BridgeConnector::signalMirror, area, &CSceneShowWidget::slot_Mirror);
        connect(hub, &BridgeConnector::signalChannelRadiusChanged, area,
                &CSceneShowWidget::slot_ChannelRadiusChanged);
        connect(hub, &BridgeConnector::signalVirtualBackImageChanged, area,
                &CSceneShowWidget::slot_VirtualBackIamgeChanged);
        connect(hub, &BridgeConnector::signalBlurBackground, area, &CSceneShowWidget::slot_BlurBackgroud);
        connect(hub, &BridgeConnector::signalTransparentBackground, area,
                &CSceneShowWidget::slot_TransparentBackground);
        connect(hub, &BridgeConnector::signalDynamicStickerChanged, area,
                &CSceneShowWidget::slot_DynamicStickerChanged);
        connect(hub, &BridgeConnector::signalGridingValueChanged, area,
                &CSceneShowWidget::slot_GridingValueChanged);
        connect(hub, &BridgeConnector::signalWhitenValueChanged, area, &CSceneShowWidget::slot_WhitenValueChanged);
        connect(hub, &BridgeConnector::signalThinFaceValueChanged, area,
                &CSceneShowWidget::slot_ThinFaceValueChanged);
    }
}

void PageHubHandlers::showTipMessage(const QString &text)
{
    if (m_pNotices)
        m_pNotices->showExceptionToast(text, RecordNotices::ToastError);
}

// With the title Demo and a removed recording, the toast says that "Demo" is uploaded, followed by
// a space and the sentence about its recording. Without a removal only the first sentence appears.
void PageHubHandlers::showUploadEnded(const QString &title, bool recordingRemoved)
{
    if (!m_pNotices)
        return;
    QString text = tr("\"%1\" is uploaded: its row in My Videos opens it on the web.").arg(title);
    // Joined as a separate translated sentence, so translators get two whole sentences instead of
    // fragments.
    if (recordingRemoved)
        text += QLatin1Char(' ') + tr("Its recording on this computer was removed.");
    m_pNotices->showExceptionToast(text, RecordNotices::ToastSuccess);
}

void PageHubHandlers::showRecordingRemoved(const QString &title)
{
    if (m_pNotices)
        m_pNotices->showExceptionToast(
            tr("\"%1\" left the upload list, and its recording on this computer was removed.").arg(title),
            RecordNotices::ToastSuccess);
}

void PageHubHandlers::foldFloatingLeftPane()
{
    // The visible pane is the condition for everything below: when it is missing or already
    // hidden, adding an area leaves the brand button where it is.
    if (!m_pFloatLeftContainer || !m_pFloatLeftContainer->isVisible())
        return;
    m_pFloatLeftContainer->hide();
    if (!m_pBrandButton)
        return;
    m_pBrandButton->show();
    m_pBrandButton->raise();
    // show does not make a child visible while its parent is hidden, so isVisible is asked after
    // the call; in that case the button keeps its old place. The left pane is only tested for
    // existence here and is not changed.
    if (!m_pLeftPane || !m_pBrandButton->isVisible())
        return;
    // Moves the button to its parent's left edge and keeps its size: one of 40x40 gets the
    // rectangle (0, 140, 40, 40).
    m_pBrandButton->setGeometry(0, BrandTop, m_pBrandButton->width(), m_pBrandButton->height());
    m_pBrandButton->raise();
}
