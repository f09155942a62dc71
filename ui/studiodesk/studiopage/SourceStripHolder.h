#pragma once

#include "studiodesk/FloatSourceContainer.h"
#include "studiodesk/toolbar/NewToolbar.h"

#include <QObject>
#include <QPointer>

class QWidget;
class SourceManagerWidget2;

// The studio page's way to the source strips: one floating source container
// over the bottom edge of the scene area, directly above the tool bar, as
// wide as the scene area, holding the source list. The tool bar's
// current-source bar folds and unfolds it; it starts folded. The list follows
// the shown scene and the area selected in the left pane.
class SourceStripHolder : public QObject
{
    Q_OBJECT

public:
    static constexpr int kContainerHeight = 193;

    // sceneArea and toolbar are siblings in one parent, which holds the container.
    SourceStripHolder(QWidget *sceneArea, NewToolbar *toolbar, QObject *parent);
    ~SourceStripHolder() override;

    // Every area's current media position or page into the store, before it is saved.
    void saveSourceStatus();
    void setFolded(bool folded);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    void connectPage();
    void addAreaAt(int sceneIndex, int channelIndex);

    QPointer<QWidget> m_pSceneArea;
    // A plain widget pointer: the tool bar's own face is reached through a
    // cast, which fails while the tool bar is being destroyed and still
    // sends its last events through this filter.
    QPointer<QWidget> m_pToolbar;
    QPointer<FloatSourceContainer> m_pContainer;
    SourceManagerWidget2 *m_pSourceList = nullptr;
};
