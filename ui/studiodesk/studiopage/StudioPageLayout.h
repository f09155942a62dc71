#pragma once

class AnimationWidget;
class CSceneShowLayoutWidget;
class QHBoxLayout;
class QString;
class QVBoxLayout;
class QWidget;

// The studio page's panes as they are built: the row of the left and right
// panes, the left pane with the logo over its page stack, the right pane's
// column with the title bar and the scene area. Widgets only; the page makes
// their connections.
class StudioPageLayout
{
public:
    static QHBoxLayout *pageRow(QWidget *page);
    // The fixed-width white pane with its right border.
    static QWidget *leftPane(QWidget *page);
    static QWidget *rightPane(QWidget *page);
    // The logo row, then an empty page stack, which stack receives.
    static QVBoxLayout *fillLeftPane(QWidget *leftPane, const QString &resourceDir, AnimationWidget **stack);
    static QVBoxLayout *rightColumn(QWidget *rightPane);
    static CSceneShowLayoutWidget *sceneArea(QWidget *rightPane);
};
