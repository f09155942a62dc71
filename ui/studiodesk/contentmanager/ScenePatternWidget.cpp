/*
 * Shows four template tiles and turns a click into a new scene. Each tile reports its pattern
 * number to slotAddScene, which sends the tracking event, asks the store to add the scene and
 * announces the new id through BridgeConnector. The picker does not touch the scene list itself;
 * it only emits the signal.
 */
#include "ScenePatternWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/contentmanager/SceneTemplateWidget.h"
#include "studiodesk/EpisodeInfoManager.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace {

QString trackingOperation(int patternNo)
{
    switch (patternNo) {
    case 0:
        return QStringLiteral("newblank");
    case 1:
        return QStringLiteral("newtmp1");
    case 2:
        return QStringLiteral("newtmp2");
    case 5:
        return QStringLiteral("newmaterialnarration");
    // An empty name tells slotAddScene to send no tracking event; the scene is added all the same.
    default:
        return QString();
    }
}

}

ScenePatternWidget::ScenePatternWidget(QWidget *parent, EpisodeInfoManager *store)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/res/resources/newui/mainui/s4r6_bg.png"), 10, 10, 10, 10, false,
                                  true, parent)
    , m_store(store ? store : EpisodeInfoManager::getInstance())
{
    setWindowFlags(windowFlags() | Qt::Tool);
    setFixedSize(270, 308);
    setAttribute(Qt::WA_DeleteOnClose);
    initUI();
}

void ScenePatternWidget::initUI()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 13, 14, 7);
    layout->setSpacing(0);
    auto *grid = new QGridLayout();
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(0);
    layout->addLayout(grid);
    // Pattern numbers are not consecutive, so the grid cell comes from the loop index: i = 3 puts
    // pattern 5 in row 1, column 1.
    const int patterns[] = {0, 1, 2, 5};
    for (int i = 0; i < 4; ++i) {
        auto *tile = new SceneTemplateWidget(patterns[i], this);
        connect(tile, &SceneTemplateWidget::signalAddSceneByPattern, this, &ScenePatternWidget::slotAddScene);
        grid->addWidget(tile, i / 2, i % 2, Qt::AlignCenter);
    }
}

void ScenePatternWidget::slotAddScene(int patternNo)
{
    const QString operation = trackingOperation(patternNo);
    if (!operation.isEmpty())
        emit BridgeConnector::getInstance()->signalTrackSceneOperation(operation);
    QString sceneId;
    if (m_store->addScene(static_cast<ScenePattern>(patternNo), sceneId))
        emit BridgeConnector::getInstance()->signalAddSceneOver(sceneId);
    else
        qInfo() << "add scene failed";
    // The picker closes after a failed add too, and WA_DeleteOnClose then deletes it.
    close();
}
