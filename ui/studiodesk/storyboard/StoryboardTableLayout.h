#pragma once

#include "studiodesk/storyboard/CurrentSceneStoryboardChannel.h"

#include <QObject>
#include <QRect>

class StoryboardTableFrameOverlay;
class QPushButton;
class QTableWidget;
class QWidget;

// The storyboard editor's table area: the table with its content-area header,
// the rounded frame drawn over it and the add-segment button on its last row,
// and how the columns share the width. A click on a content-area header's
// settings leaves as a signal. Interface thread.
class StoryboardTableLayout : public QObject
{
    Q_OBJECT

public:
    // Builds the area as a child of panel; the caller puts it into its layout.
    explicit StoryboardTableLayout(QWidget *panel, QObject *parent = nullptr);

    QWidget *tableArea() const { return m_tableArea; }
    QTableWidget *table() const { return m_table; }
    QPushButton *addRowButton() const { return m_addRowButton; }

    // Headers and widths for the segment column, the content areas in table
    // order, the narration and the post-pause columns.
    void layoutColumns(const QList<CurrentSceneStoryboardChannel> &columns);
    // The table fitted to its area, then the columns and narration blocks.
    void relayout(const QList<CurrentSceneStoryboardChannel> &columns);
    // False while the table has no rows yet.
    bool placeAddRowButtonAndFrame();

signals:
    // section counts from the table's first column.
    void headerSettingsRequested(int section, const QRect &anchorGlobalRect);

private:
    QWidget *m_tableArea = nullptr;
    QTableWidget *m_table = nullptr;
    StoryboardTableFrameOverlay *m_frameOverlay = nullptr;
    QPushButton *m_addRowButton = nullptr;
};
