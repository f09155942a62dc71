/*
 * Places the scene area and the tool bar by hand, without a Qt layout. Resize events and the hub's
 * orientation signal both lead to one placement pass, which reads the widget's size and the tool
 * bar height afresh each time. The pass ends with signal_toolBarResized, sent once both children
 * have their new geometry.
 */
#include "CSceneShowLayoutWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "studiodesk/toolbar/NewToolbar.h"

#include "SettingsDataManager.h"

#include <QPainter>
#include <QStyleOption>

namespace {

const int kToolbarHeight = 126;
const int kZoomToolbarHeight = 60;
// Both sides together, so at least 12 pixels stay free left and right.
const int kSideMargins = 24;
const int kStepWidth = 64;
const int kStepHeight = 36;

} // namespace

CSceneShowLayoutWidget::CSceneShowLayoutWidget(QWidget *parent)
    : QWidget(parent)
{
    setStyleSheet(QStringLiteral("background-color:transparent;border:none;"));
    m_pSceneShowWidget = new CSceneShowWidget(this);
    if (SettingsDataManager::Instance()->isNewSurface()) {
        m_pToolbar = new NewToolbar(this);
        m_pToolbar->setObjectName(QStringLiteral("toolbarwidget"));
        m_pToolbar->setStyleSheet(QStringLiteral("QWidget#%1{\n background-color:#FFFFFF; \n border:none;\n"
                                                 "border-top-left-radius: 0px;\nborder-top-right-radius: 0px;\n"
                                                 "border-bottom-left-radius: 8px;\nborder-bottom-right-radius: 8px;\n}")
                                      .arg(m_pToolbar->objectName()));
        m_pToolbar->setFixedHeight(toolbarHeight());
    }
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalViewOrientationChanged, this,
            [this](QString, bool bPortrait) { resizeSceneAreaAndToolbar(bPortrait, true); });
}

int CSceneShowLayoutWidget::toolbarHeight()
{
    return SettingsDataManager::Instance()->isZoomView() ? kZoomToolbarHeight : kToolbarHeight;
}

void CSceneShowLayoutWidget::resizeSceneAreaAndToolbar(bool, bool)
{
    if (!m_pToolbar || !m_pSceneShowWidget)
        return;
    const int availableWidth = width() - kSideMargins;
    const int barHeight = toolbarHeight();
    // Whole steps keep the area exactly 16:9; the height sets the count first and the width may
    // lower it. For 1304 by 900 with a bar of 126, 774 / 36 gives 21 steps, but 21 * 64 = 1344
    // exceeds 1280, so 20 steps remain: an area of 1280 by 720 at (12, 27), with the bar at y =
    // 747.
    int steps = (height() - barHeight) / kStepHeight;
    if (steps * kStepWidth > availableWidth)
        steps = availableWidth / kStepWidth;
    const int areaWidth = steps * kStepWidth;
    const int areaHeight = steps * kStepHeight;
    const int x = (width() - areaWidth) / 2;
    const int y = (height() - areaHeight - barHeight) / 2;
    m_pSceneShowWidget->setGeometry(x, y, areaWidth, areaHeight);
    m_pToolbar->setGeometry(x, y + areaHeight, areaWidth, barHeight);
    emit signal_toolBarResized();
}

void CSceneShowLayoutWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    resizeSceneAreaAndToolbar(SettingsDataManager::Instance()->isViewPortrait(), false);
}

void CSceneShowLayoutWidget::paintEvent(QPaintEvent *event)
{
    // A plain QWidget subclass shows its style sheet background only if it draws PE_Widget itself.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
