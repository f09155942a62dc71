#pragma once

#include <QPointer>
#include <QWidget>

class EpisodeInfoManager;
class QGraphicsScene;
class QGraphicsView;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QThread;
class ScenePatternWidget;
class SceneTabItem;

// The scene list of the studio window's left pane: one tab per scene, side by
// side in the scenario's order, and an add button. It makes scenes current,
// copies, renames and deletes them, keeps the tabs in order after a drag and
// scrolls by itself near the ends while one runs. While an automatic recording
// is prepared or runs it is disabled and refuses every operation.
class SceneNavigateWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SceneNavigateWidget(QWidget *parent = nullptr);
    // store: the scenario store to use; null means the studio's one.
    SceneNavigateWidget(EpisodeInfoManager *store, QWidget *parent);
    ~SceneNavigateWidget() override;

    // Kept for the operations, and the list is disabled while locked.
    void setAutoRecordActive(bool active);

signals:
    void signalBeginDrag();
    void signalEndDrag();
    void signalCloseHoverPopups();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

protected slots:
    void slotSceneRectChanged(QRectF rect);
    void slotAutoScroll();
    void slotAdjustSceneOrder(int oldIndex, int newIndex);
    void slotBeginEditingItemName(QString sceneId, QString name);
    void slotEndEditItemName();
    void slotSceneSelected(const QString &sceneId);
    void slotAddSceneOver(const QString &sceneId);
    void slotMapToGlobal(QPointF itemPos, QPoint &pos);
    void slotCopyScene(const QString &sceneId);
    void slotDeleteScene(const QString &sceneId, const QString &sceneName);
    void slotTrackSceneOperation(QString operationType);

private:
    void initUI();
    void initData();
    void addSceneItem(const QString &sceneId, const QString &name);
    void selectScene(const QString &sceneId);
    void commitCurrentScene(QString sceneId);
    void ensureItemVisible(SceneTabItem *item);
    void updateSceneRect();
    void relayoutItems();
    void updateAddButtonState();
    bool rejectWhileAutoRecording(const QString &action, const QString &sceneId);
    void showScenePatterns();
    bool findSceneIndex(const QString &sceneId, int &index) const;
    bool confirmDeletion(const QString &sceneName);
    void removeSceneItem(SceneTabItem *item, int index, bool wasCurrent);
    QPointF originPos();
    void openNameEditor(SceneTabItem *item, const QString &name);
    bool nameEditorEvent(QEvent *event);
    bool addButtonEvent(QEvent *event);

    EpisodeInfoManager *m_store = nullptr;
    QGraphicsView *m_view = nullptr;
    QGraphicsScene *m_scene = nullptr;
    QPushButton *m_addButton = nullptr;
    QList<SceneTabItem *> m_items;
    SceneTabItem *m_currentItem = nullptr;
    QPointF m_originPos;
    bool m_bOriginKnown = false;
    int m_contentWidth = 0;
    QThread *m_scrollThread = nullptr;
    QScrollBar *m_hScrollBar = nullptr;
    QPointer<QLineEdit> m_nameEdit;
    SceneTabItem *m_editingItem = nullptr;
    QPointer<ScenePatternWidget> m_patternWidget;
    bool m_bAutoRecordActive = false;
};
