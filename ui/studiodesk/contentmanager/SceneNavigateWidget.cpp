/*
 * Shows the scenes as a row of tabs in a scrolled graphics view, next to a button that opens the
 * pattern picker. m_items must keep the order of the store's scenes, because an index found in it
 * is handed to the store for copying and deleting. A change of scene goes through selectScene,
 * which asks for consent, marks the tab, scrolls to it and then stores and announces the id.
 * During auto recording the scene actions are refused and traced. A drag scrolls the row by ticks
 * of a timer that lives in its own thread.
 */
#include "SceneNavigateWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "capture/CSaTrack.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "QCustomToolTip.h"
#include "studiodesk/contentmanager/ScenePatternWidget.h"
#include "studiodesk/contentmanager/SceneTabItem.h"
#include "VyoConfirmDialog.h"
#include "studiodesk/channelmanager/ScrollBarTimer.h"
#include "studiodesk/filetransfermanager/FileSourceTransferManager.h"
#include "studiodesk/storyboard/CurrentSceneAutoRecordTrace.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QThread>

namespace {

const int kListWidth = 210;
const int kListHeight = 20;
const int kViewHeight = 20;
const int kAddButtonSize = 18;
// The tip in addButtonEvent spells this number out, so change both together.
const int kMaxScenes = 5;
// Width in pixels of the zone at each end of the view where slotAutoScroll moves the row.
const int kEdgeZone = 66;
const int kLimitTipMs = 60000;
const QString kSceneIconDir = QStringLiteral(":/res/resources/newui/scene/");

}

// The null store makes the other constructor take the shared EpisodeInfoManager.
SceneNavigateWidget::SceneNavigateWidget(QWidget *parent)
    : SceneNavigateWidget(nullptr, parent)
{
}

SceneNavigateWidget::SceneNavigateWidget(EpisodeInfoManager *store, QWidget *parent)
    : QWidget(parent)
    , m_store(store ? store : EpisodeInfoManager::getInstance())
{
    // Has no parent, since an object with a parent cannot move to another thread. A timer must be
    // started and stopped in its own thread, so this is done by signals, which Qt queues across
    // threads. The timeout is queued back the same way, so slotAutoScroll runs in the GUI thread
    // and may touch widgets.
    auto *timer = new ScrollBarTimer();
    m_scrollThread = new QThread();
    timer->moveToThread(m_scrollThread);
    connect(this, &SceneNavigateWidget::signalBeginDrag, timer, &ScrollBarTimer::beginTimer);
    connect(this, &SceneNavigateWidget::signalEndDrag, timer, &ScrollBarTimer::stopTimer);
    connect(timer, &QTimer::timeout, this, &SceneNavigateWidget::slotAutoScroll);
    connect(m_scrollThread, &QThread::finished, timer, &QObject::deleteLater);
    m_scrollThread->start(QThread::InheritPriority);

    connect(BridgeConnector::getInstance(), &BridgeConnector::signalAddSceneOver, this,
            &SceneNavigateWidget::slotAddSceneOver);
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalTrackSceneOperation, this,
            &SceneNavigateWidget::slotTrackSceneOperation);

    setFixedSize(kListWidth, kListHeight);
    // The view, the scene and the button must exist before initData adds tabs and sets the
    // button's state.
    initUI();
    initData();
}

SceneNavigateWidget::~SceneNavigateWidget()
{
    // The timer's thread must end before the list goes; finishing deletes the timer.
    m_scrollThread->quit();
    // quit only asks the event loop to end. Deleting a QThread that still runs is fatal, so wait
    // for it first.
    m_scrollThread->wait();
    delete m_scrollThread;
}

void SceneNavigateWidget::setAutoRecordActive(bool active)
{
    m_bAutoRecordActive = active;
    // Disabling stops the user's input here, but signals and direct calls still arrive; the flag
    // lets rejectWhileAutoRecording refuse those.
    setEnabled(!active);
}

void SceneNavigateWidget::initUI()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 8, 0);
    layout->setSpacing(0);

    m_view = new QGraphicsView(this);
    m_view->setFixedHeight(kViewHeight);
    m_view->setStyleSheet(QStringLiteral("QGraphicsView{border:none; background:transparent;}"));
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_hScrollBar = m_view->horizontalScrollBar();
    m_view->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    m_view->installEventFilter(this);
    // Wheel events arrive at the viewport, not at the view, so both are filtered.
    m_view->viewport()->installEventFilter(this);
    layout->addWidget(m_view, 0);

    m_scene = new QGraphicsScene(this);
    m_scene->setSceneRect(0, 0, m_view->width(), m_view->height());
    connect(m_scene, &QGraphicsScene::sceneRectChanged, this, &SceneNavigateWidget::slotSceneRectChanged);
    m_view->setScene(m_scene);
    m_view->show();

    m_addButton = new QPushButton(this);
    m_addButton->setCursor(Qt::PointingHandCursor);
    m_addButton->setStyleSheet(
        QStringLiteral("QPushButton{background:transparent; image:url(%1add.svg);}\n"
                       "QPushButton:hover{background:transparent; image:url(%1add_hover.svg);}\n"
                       "QPushButton:disabled{background:transparent; image:url(%1add_disabled.svg);}")
            .arg(kSceneIconDir));
    m_addButton->setFixedSize(kAddButtonSize, kAddButtonSize);
    connect(m_addButton, &QPushButton::clicked, this, &SceneNavigateWidget::showScenePatterns);
    m_addButton->installEventFilter(this);
    layout->addWidget(m_addButton, 0, Qt::AlignVCenter);
    // Lays the row out now instead of at the first show, so initData measures the view's real
    // width: 210 less 20 of margins and 18 for the button leaves 172.
    layout->activate();
}

void SceneNavigateWidget::initData()
{
    for (const SceneData &scene : m_store->scenarioData()->scenes)
        addSceneItem(scene.sceneId, scene.name);
    // The id equals the store's current one, so auto recording does not refuse it, and no tab is
    // current yet, so the call runs through and announces the scene.
    selectScene(m_store->getCurrentSceneId());
    updateAddButtonState();
}

// The scene point at the view's top left corner, measured once and kept. Measured again after
// scrolling it would have moved, and new tabs would be placed wrongly.
QPointF SceneNavigateWidget::originPos()
{
    if (!m_bOriginKnown) {
        m_originPos = m_view->mapToScene(QPoint(0, 0));
        m_bOriginKnown = true;
    }
    return m_originPos;
}

// Adds the tab at the right end of the row. The scene must already be in the store, as this only
// makes the tab and connects it.
void SceneNavigateWidget::addSceneItem(const QString &sceneId, const QString &name)
{
    auto *item = new SceneTabItem(sceneId, name, nullptr, m_store);
    connect(item, &SceneTabItem::signalBeginDrag, this, &SceneNavigateWidget::signalBeginDrag);
    connect(item, &SceneTabItem::signalEndDrag, this, &SceneNavigateWidget::signalEndDrag);
    connect(item, &SceneTabItem::signalAdjustSceneOrder, this, &SceneNavigateWidget::slotAdjustSceneOrder);
    connect(item, &SceneTabItem::signalBeginEditingName, this, &SceneNavigateWidget::slotBeginEditingItemName);
    connect(item, &SceneTabItem::signalSceneClicked, this, &SceneNavigateWidget::slotSceneSelected);
    connect(item, &SceneTabItem::signalMapToGlobal, this, &SceneNavigateWidget::slotMapToGlobal);
    connect(item, &SceneTabItem::signalCopyScene, this, &SceneNavigateWidget::slotCopyScene);
    connect(item, &SceneTabItem::signalDeleteScene, this, &SceneNavigateWidget::slotDeleteScene);
    // A question put as a signal: the tab passes a reference and reads it when emit returns, so
    // the connection must stay a direct one within one thread. The scene count below and
    // slotMapToGlobal answer in the same way.
    connect(item, &SceneTabItem::signalGetViewRect, this, [this](QRect &viewRect) {
        if (m_view)
            viewRect = QRect(m_view->mapToGlobal(QPoint(0, 0)), m_view->size());
    });
    connect(item, &SceneTabItem::signalGetCurrentSceneCount, this,
            [this](int &sceneCount) { sceneCount = m_items.size(); });
    connect(this, &SceneNavigateWidget::signalCloseHoverPopups, item, &SceneTabItem::slotCloseHoverPopups);

    // Tabs 80 and 60 wide lie at the origin and at 80 to its right, and the content width becomes
    // 140.
    const QPointF pos = originPos() + QPointF(m_contentWidth, 0);
    m_contentWidth = int(m_contentWidth + item->boundingRect().width());
    updateSceneRect();
    m_scene->addItem(item);
    item->setPos(pos);
    m_items.append(item);
}

void SceneNavigateWidget::updateSceneRect()
{
    if (!m_view || !m_scene)
        return;
    // Never narrower than the view, so there is nothing to scroll until the tabs outgrow it.
    m_scene->setSceneRect(0, 0, qMax(m_view->width(), m_contentWidth), m_view->height());
    m_scene->update();
}

void SceneNavigateWidget::slotSceneRectChanged(QRectF rect)
{
    // Setting the clamped rectangle emits the same signal and enters this slot again. The second
    // time nothing is left to clamp, and the comparison below ends the recursion.
    QRectF kept = rect;
    if (kept.left() < 0)
        kept.setLeft(0);
    if (kept.top() < 0)
        kept.setTop(0);
    if (kept.bottom() > kListHeight)
        kept.setBottom(kListHeight);
    if (kept == rect)
        return;
    m_scene->setSceneRect(kept);
    m_scene->update();
}

// Places the tabs edge to edge in the order of m_items, which closes the gap a deleted tab leaves.
void SceneNavigateWidget::relayoutItems()
{
    qreal x = originPos().x();
    for (SceneTabItem *item : qAsConst(m_items)) {
        item->setPos(x, item->y());
        x += item->boundingRect().width();
    }
}

void SceneNavigateWidget::slotSceneSelected(const QString &sceneId)
{
    selectScene(sceneId);
}

// Nothing changes until every test has passed: recording, a tab for the id, a tab other than the
// current one, and consent to the switch. A refusal therefore leaves the tabs, the store and the
// listeners as they were.
void SceneNavigateWidget::selectScene(const QString &sceneId)
{
    const QString currentId = m_store->getCurrentSceneId();
    if (sceneId != currentId && rejectWhileAutoRecording(QStringLiteral("scene-switch"), sceneId))
        return;
    int index = -1;
    if (!findSceneIndex(sceneId, index))
        return;
    SceneTabItem *item = m_items.at(index);
    if (item == m_currentItem)
        return;
    bool allowed = true;
    // A receiver refuses by setting allowed to false before emit returns; with no receiver the
    // switch goes ahead.
    emit BridgeConnector::getInstance()->signalRequestCurrentSceneStoryboardSwitch(currentId, sceneId, allowed);
    if (!allowed)
        return;
    if (m_currentItem)
        m_currentItem->setCurrent(false);
    item->setCurrent(true);
    m_currentItem = item;
    ensureItemVisible(item);
    commitCurrentScene(sceneId);
}

// Takes the id by value, so it stays intact even if the caller's string changes while the scene is
// stored and announced. The store comes first, so a listener that asks it already finds the new
// scene.
void SceneNavigateWidget::commitCurrentScene(QString sceneId)
{
    m_store->setCurrentSceneId(sceneId);
    emit BridgeConnector::getInstance()->signalCurrentSceneChanged(sceneId);
}

// index is written only when the scene is found.
bool SceneNavigateWidget::findSceneIndex(const QString &sceneId, int &index) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i)->sceneId() == sceneId) {
            index = i;
            return true;
        }
    }
    return false;
}

void SceneNavigateWidget::ensureItemVisible(SceneTabItem *item)
{
    // Scrolling would move the tabs away from under their popups, so these close first.
    emit signalCloseHoverPopups();
    if (!item || !m_view || !m_scene || !m_hScrollBar)
        return;
    const QRectF visible(m_view->mapToScene(QPoint(0, 0)),
                         m_view->mapToScene(QPoint(m_view->width(), m_view->height())));
    const QRectF tab(item->mapToScene(QPointF(0, 0)), item->boundingRect().size());
    int dx = 0;
    // A tab cut off at either side is brought to the middle. With 0 to 172 visible and a tab from
    // 150 to 230, dx is 190 - 86 = 104. The scroll bar itself limits the value to its maximum.
    if (visible.left() > tab.left() || tab.right() > visible.right())
        dx = int((tab.left() + tab.width() / 2) - (visible.left() + visible.width() / 2));
    m_hScrollBar->setValue(qMax(0, m_hScrollBar->value() + dx));
}

void SceneNavigateWidget::resizeEvent(QResizeEvent *event)
{
    // The scroll range follows the scene's width, so it is updated before scrolling to the tab.
    updateSceneRect();
    if (m_currentItem)
        ensureItemVisible(m_currentItem);
    QWidget::resizeEvent(event);
}

void SceneNavigateWidget::showEvent(QShowEvent *event)
{
    if (m_currentItem)
        ensureItemVisible(m_currentItem);
    QWidget::showEvent(event);
}

// Runs for a scene added elsewhere and, called directly, for a copy; in both cases the store must
// hold the scene by now.
void SceneNavigateWidget::slotAddSceneOver(const QString &sceneId)
{
    SceneData scene;
    if (!m_store->getSceneData(sceneId, scene)) {
        qInfo() << "get scene info failed";
        return;
    }
    addSceneItem(scene.sceneId, scene.name);
    selectScene(sceneId);
    updateAddButtonState();
}

void SceneNavigateWidget::showScenePatterns()
{
    if (rejectWhileAutoRecording(QStringLiteral("scene-add-menu"), QString()))
        return;
    // Made at the first use and then kept. Its connections are made in the same block, as making
    // them at each opening would pile them up.
    if (!m_patternWidget) {
        m_patternWidget = new ScenePatternWidget(this, m_store);
        ScenePatternWidget *picker = m_patternWidget;
        BridgeConnector *hub = BridgeConnector::getInstance();
        connect(hub, &BridgeConnector::signalAppMousePressed, picker, [picker](QPoint globalPos) {
            // The picker's geometry is compared in screen coordinates, the same ones it is moved
            // to below.
            if (!picker->geometry().contains(globalPos))
                picker->close();
        });
        connect(hub, &BridgeConnector::signalAppKeyPressed, picker, &QWidget::close);
        connect(hub, &BridgeConnector::signalHidePopupDialog, picker, &QWidget::close);
    }
    m_patternWidget->move(m_addButton->mapToGlobal(QPoint(m_addButton->width(), 0)));
    m_patternWidget->show();
}

// Must follow every addition or removal of a tab: four tabs leave the button enabled, the fifth
// disables it.
void SceneNavigateWidget::updateAddButtonState()
{
    m_addButton->setEnabled(m_items.size() < kMaxScenes);
}

// Acts only while the button is disabled, to tell why. True means the event is used up and goes no
// further.
bool SceneNavigateWidget::addButtonEvent(QEvent *event)
{
    if (m_addButton->isEnabled())
        return false;
    if (event->type() == QEvent::Enter) {
        const QPoint anchor = m_addButton->mapToGlobal(QPoint(m_addButton->width() / 2 - 15, m_addButton->height()));
        QCustomToolTip::showWidgetToolTip(anchor, tr("5 scenes is the most"), this, kLimitTipMs, 0, true, 8, 4, 8, 4,
                                          QColor(QStringLiteral("#FFFFFF")), QColor(QStringLiteral("#1F1F22")));
        return true;
    }
    if (event->type() == QEvent::Leave) {
        QCustomToolTip::hideText();
        return true;
    }
    return false;
}

void SceneNavigateWidget::slotCopyScene(const QString &sceneId)
{
    if (rejectWhileAutoRecording(QStringLiteral("scene-copy"), sceneId))
        return;
    int index = -1;
    if (!findSceneIndex(sceneId, index)) {
        qInfo() << "can not find the scene";
        return;
    }
    QString newId;
    if (!m_store->copyScene(index, newId)) {
        qInfo() << "copy scene failed";
        return;
    }
    slotAddSceneOver(newId);
}

void SceneNavigateWidget::slotBeginEditingItemName(QString sceneId, QString name)
{
    if (rejectWhileAutoRecording(QStringLiteral("scene-rename"), sceneId))
        return;
    // sender names the tab only while this runs as the slot of the tab's signal.
    auto *item = qobject_cast<SceneTabItem *>(sender());
    if (!item || !m_scene || !m_view)
        return;
    // Selecting scrolls the tab into view, so it must come before the editor takes its position
    // from the tab.
    slotSceneSelected(sceneId);
    m_editingItem = item;
    openNameEditor(item, name);
}

void SceneNavigateWidget::openNameEditor(SceneTabItem *item, const QString &name)
{
    const QPoint screen = m_view->mapToGlobal(m_view->mapFromScene(item->mapToScene(QPointF(0, 0))));
    const QPoint corner = m_view->mapFromGlobal(screen);
    // One editor at a time; a closed one counts until it is really deleted.
    if (m_nameEdit)
        return;
    m_nameEdit = new QLineEdit(m_view);
    m_nameEdit->setStyleSheet(
        QStringLiteral("background:#F4F4F4; border:none; border-radius:4px; color:#6A6C7D; font-size:13px;"));
    m_nameEdit->setAlignment(Qt::AlignCenter);
    m_nameEdit->setGeometry(corner.x(), corner.y(), int(item->boundingRect().width()),
                            int(item->boundingRect().height()));
    m_nameEdit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_nameEdit->installEventFilter(this);
    // Accepts up to 20 characters of any kind and refuses the 21st. The editor owns the validator.
    m_nameEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[\\s\\S]{0,20}")), m_nameEdit));
    connect(m_nameEdit, &QLineEdit::editingFinished, this, &SceneNavigateWidget::slotEndEditItemName);
    QLineEdit *edit = m_nameEdit;
    // The editor is the connection's context, so the connection ends with it and the captured
    // pointer is not used afterwards. Losing focus is what ends the renaming, here as with the
    // Enter key.
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalAppMousePressed, edit, [edit](QPoint globalPos) {
        if (!QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()).contains(globalPos))
            edit->clearFocus();
    });
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalNonClientAreaPressed, edit,
            [edit] { edit->clearFocus(); });
    m_nameEdit->setText(name);
    m_nameEdit->show();
    m_nameEdit->setFocus();
}

bool SceneNavigateWidget::nameEditorEvent(QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const Qt::KeyboardModifiers mods = key->modifiers();
        // Enter on the number pad carries KeypadModifier, so it is let in; with Shift, Ctrl or the
        // like the key stays the editor's.
        if (enter && (mods == Qt::NoModifier || mods == Qt::KeypadModifier)) {
            m_nameEdit->clearFocus();
            return true;
        }
    }
    // Returns false below, so the line edit still handles its loss of focus and may emit
    // editingFinished as well. slotEndEditItemName copes with being called twice.
    if (event->type() == QEvent::FocusOut)
        slotEndEditItemName();
    return false;
}

void SceneNavigateWidget::slotEndEditItemName()
{
    // Several signals and events lead here for one renaming. The first call clears m_editingItem
    // and later ones stop at this test.
    if (!m_nameEdit || !m_editingItem)
        return;
    // An empty text keeps the old name.
    if (!m_nameEdit->text().isEmpty())
        m_editingItem->nameEditOver(m_nameEdit->text());
    // Cleared before hide, because hiding a focused editor sends FocusOut, which enters this
    // method again.
    m_editingItem = nullptr;
    m_nameEdit->hide();
    // Deferred, as this may run inside one of the editor's own events.
    m_nameEdit->deleteLater();
}

void SceneNavigateWidget::slotAutoScroll()
{
    if (!m_scene || !m_view || !m_hScrollBar)
        return;
    const int w = m_view->width();
    const int x = m_view->mapFromGlobal(QCursor::pos()).x();
    const int value = m_hScrollBar->value();
    // Each tick moves the row by one pixel. In a view 172 wide, a pointer at 110 is 62 from the
    // right end and scrolls right, one at 60 scrolls left, and from 66 to 106 the row rests. A
    // pointer beyond an end counts as in that end's zone.
    if (w - x < kEdgeZone) {
        if (value + 1 < m_hScrollBar->maximum())
            m_hScrollBar->setValue(value + 1);
        return;
    }
    if (x < kEdgeZone && value - 1 > m_hScrollBar->minimum())
        m_hScrollBar->setValue(value - 1);
}

void SceneNavigateWidget::slotAdjustSceneOrder(int oldIndex, int newIndex)
{
    if (rejectWhileAutoRecording(QStringLiteral("scene-reorder"), QString()))
        return;
    const int count = m_items.size();
    if (oldIndex < 0 || newIndex < 0 || oldIndex >= count || newIndex >= count) {
        qInfo() << "index invalid";
        return;
    }
    // newIndex is the tab's place in the finished list: moving 0 to 2 in A, B, C, D leaves B, C, D
    // after the take and gives B, C, A, D.
    m_items.insert(newIndex, m_items.takeAt(oldIndex));
}

bool SceneNavigateWidget::confirmDeletion(const QString &sceneName)
{
    VyoConfirmDialog dialog(this, tr("Delete Scene"),
                            tr("All sources in %1 will be deleted too. Are you sure you want to delete it?")
                                .arg(sceneName),
                            3, true, VyoConfirmDialog::tr("OK"), VyoConfirmDialog::tr("cancel"), true, QSize(420, 210),
                            false);
    // Blocks until the dialog closes; any answer but the confirmation counts as no.
    return dialog.exec() == VyoConfirmDialog::ExecConfirm;
}

void SceneNavigateWidget::slotDeleteScene(const QString &sceneId, const QString &sceneName)
{
    if (rejectWhileAutoRecording(QStringLiteral("scene-delete"), sceneId))
        return;
    if (!confirmDeletion(sceneName))
        return;
    qInfo().noquote() << QStringLiteral("delete scene id is %1").arg(sceneId);
    // Looked up only now, because the dialog ran an event loop in which the tabs may have changed.
    int index = -1;
    if (!findSceneIndex(sceneId, index)) {
        qInfo() << "there must be something wrong";
        return;
    }
    // Nothing is announced or removed until the scene's storyboard files are
    // gone; otherwise the scene would vanish here and come back on restart.
    if (!m_store->prepareSceneDeletion(index)) {
        qInfo() << "delete scene data failed";
        VyoConfirmDialog failed(this, tr("Delete Scene"), tr("The scene could not be deleted. Please try again."),
                                VyoConfirmDialog::ConfirmOnly, true, QString(), QString(), true, QSize(420, 210),
                                false);
        failed.exec();
        return;
    }
    auto *item = qobject_cast<SceneTabItem *>(sender());
    // Without a sending tab that is still in the row, the tab at the found index is taken.
    if (!item || !m_items.contains(item))
        item = m_items.at(index);
    // Transfers are aborted and the deletion is announced while the store still holds the scene,
    // so listeners can look it up one last time.
    FileSourceTransferManager::getInstance()->abortSceneTasks(sceneId);
    emit BridgeConnector::getInstance()->signalDeleteScene(sceneId);
    const bool wasCurrent = item == m_currentItem;
    // Cleared before the tab is deleted; selectScene would otherwise call setCurrent on a
    // destroyed tab.
    if (wasCurrent)
        m_currentItem = nullptr;
    if (!m_store->deleteScene(index))
        qInfo() << "delete scene data failed";
    removeSceneItem(item, index, wasCurrent);
    updateAddButtonState();
}

void SceneNavigateWidget::removeSceneItem(SceneTabItem *item, int index, bool wasCurrent)
{
    QString nextId;
    const int count = m_items.size();
    // The right neighbour takes over, or the left one for the last tab: of three tabs, index 1
    // gives 2 and index 2 gives 1. A lone tab gives -1 and no scene is selected. The id is read
    // before the removal shifts the indices.
    const int next = index == count - 1 ? index - 1 : index + 1;
    if (wasCurrent && next >= 0 && next < count)
        nextId = m_items.at(next)->sceneId();
    const int width = int(item->boundingRect().width());
    // removeItem hands the tab back to the caller, so it must be deleted here.
    m_scene->removeItem(item);
    m_items.removeOne(item);
    delete item;
    // Cut to whole pixels as in addSceneItem, so the sum loses just what the tab had added.
    m_contentWidth -= width;
    updateSceneRect();
    relayoutItems();
    // Comes last, so that selectScene scrolls to the tab's final place. When another tab was
    // current nextId is empty and the selection stays.
    if (!nextId.isEmpty())
        selectScene(nextId);
}

void SceneNavigateWidget::slotMapToGlobal(QPointF itemPos, QPoint &pos)
{
    auto *item = qobject_cast<QGraphicsObject *>(sender());
    if (!item || !m_view || !m_scene)
        return;
    // Goes from the tab to the scene, to the view and to the screen, so the current scrolling is
    // taken into account.
    pos = m_view->mapToGlobal(m_view->mapFromScene(item->mapToScene(itemPos)));
}

// True means the caller must stop, so the scene actions ask this before they change anything. The
// refusal is traced with the action's name; the scene id may be empty.
bool SceneNavigateWidget::rejectWhileAutoRecording(const QString &action, const QString &sceneId)
{
    if (!m_bAutoRecordActive)
        return false;
    CurrentSceneAutoRecordTraceContext context;
    context.sceneId = sceneId;
    CurrentSceneAutoRecordTrace::warning(QStringLiteral("manual-action-rejected"), context,
                                         {{QStringLiteral("reason"), QStringLiteral("auto-record-active")},
                                          {QStringLiteral("action"), action}});
    return true;
}

void SceneNavigateWidget::slotTrackSceneOperation(QString operationType)
{
    EVENTPARAMS params;
    params.insert(QStringLiteral("operation_type"), operationType);
    params.insert(QStringLiteral("scene_count"), m_items.size());
    CSaTrack::CreateInstance()->track(QStringLiteral("SceneOperate"), params);
}

bool SceneNavigateWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Used up here, so the wheel does not scroll the row.
    if ((watched == m_view || watched == m_view->viewport()) && event->type() == QEvent::Wheel) {
        event->accept();
        return true;
    }
    if (watched == m_addButton && addButtonEvent(event))
        return true;
    // An editor being destroyed is a QLineEdit no longer: qobject_cast sees
    // that, the guard's cast to it would not.
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (edit && edit == m_nameEdit && nameEditorEvent(event))
        return true;
    return QWidget::eventFilter(watched, event);
}
