#pragma once

#include <QWidget>

class CSceneShowWidget;
class NewToolbar;

// The studio's central area: the scene show area and, under the current user
// interface, the tool bar right below it, both kept at the largest 16:9 size
// in steps of 64 by 36 that fits, centred. Under the earlier user interface
// there is no tool bar and nothing is placed.
class CSceneShowLayoutWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CSceneShowLayoutWidget(QWidget *parent = nullptr);

    CSceneShowWidget *getSceneShowWidget() const { return m_pSceneShowWidget; }
    // Null under the earlier user interface.
    NewToolbar *getToolbar() const { return m_pToolbar; }
    // One layout pass; the orientation does not change the 16:9 steps.
    void resizeSceneAreaAndToolbar(bool portrait, bool fromSignal);

signals:
    // Declared for the main controller's wiring; the tool bar's own signals
    // of these names carry the record requests.
    void signal_recordStart();
    void signal_recordStop();
    void signal_pauseRecord();
    void signal_continueRecord(QString videoOutput);
    void signal_toolBarResized();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static int toolbarHeight();

    CSceneShowWidget *m_pSceneShowWidget = nullptr;
    NewToolbar *m_pToolbar = nullptr;
};
