#pragma once

#include "studiodesk/graffiti/DrawingToolKit.h"

#include "VyoPainterBase/VyoGraphicsViewBase.h"

#include <QMap>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

class ChalkRotateButton;
class CustomToolButton;
class DrawingStyleBox;
class QPushButton;
class QToolButton;
class TextStyleBox;
class drawingRubberBox;
class GraffitiToolbarTestAccess;

// The drawing tool bar at the left of the main tool bar: pointer, brush,
// text, eraser, clear and undo, with the brush, text and eraser boxes it
// owns. Leaving the pointer asks for the current scene's board view through
// signalBindToolBarToPainter; the views belong to the scene show, so the bar
// keeps guarded pointers only. Tool changes are recorded as "DrawingTool"
// usage events. Main thread only.
class GraffitiToolbarWidget : public QWidget
{
    Q_OBJECT

public:
    enum Tool { ToolPointer = 0, ToolBrush = 1, ToolText = 2, ToolEraser = 3 };

    explicit GraffitiToolbarWidget(QWidget *parent = nullptr);

    // Binds a scene's view: the first view kept for a scene stays its view.
    void registerSceneView(const QString &sceneId, VyoPainterBase::VyoGraphicsViewBase *view);
    // A newly current scene: bound with the current tool, unless the pointer is.
    void attachToSceneView(const QString &sceneId, VyoPainterBase::VyoGraphicsViewBase *view);
    void removeSceneView(const QString &sceneId);
    void selectSceneView(const QString &sceneId);
    // Hides the boxes that are open.
    void hideToolPopups();
    // Returns every registered view to the mouse and forgets them.
    void uninstallPainter();
    // Shows box centred 25 px above anchor, activated.
    void adjustBoxPos(QWidget *anchor, QWidget *box) { DrawingToolKit::adjustBoxPos(anchor, box); }

    DrawingStyleBox *brushBox() const { return m_kit.brushBox(); }
    TextStyleBox *textBox() const { return m_kit.textBox(); }
    drawingRubberBox *eraserBox() const { return m_kit.eraserBox(); }
    // The eraser size last applied; invalid before.
    QSize eraserSize() const { return m_eraserSize; }

    // The usage-event name of a colour, from its lower-case "#rrggbb" name.
    static QString colorNameForTrack(const QString &name) { return DrawingToolKit::colorNameForTrack(name); }

signals:
    void signalBindToolBarToPainter();

public slots:
    void slot_cursorBtnClicked();
    void slot_chalkBtnClicked();
    void slot_textBtnClicked();
    void slot_eraserBtnClicked();
    void slot_clearBtnClicked();
    void slot_undoBtnClicked();
    void slotChalkChanged();
    void slotTextChanged();
    void slotEraserChanged(int type);
    void slotWillHotKeyActivated(int key, Qt::KeyboardModifiers modifier);
    void slot_hotKeyOfBrush();
    // The board decides which button shows checked after a mode change.
    void slotToolNewChanged(const VyoPainterBase::PaintMode &mode);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class ::GraffitiToolbarTestAccess;

    void hideStyleBoxes() { m_kit.hideBoxes(); }
    void initStyleBoxes();
    void initToolButtons();
    void connectHub();
    void leavePointerMode();
    void setCheckedTool(int tool);
    void selectSilentBrush();
    QString toolTipText(QObject *button) const;

    DrawingToolKit m_kit;
    QPushButton *m_pCursorBtn = nullptr;
    ChalkRotateButton *m_pChalkBtn = nullptr;
    QToolButton *m_pTextBtn = nullptr;
    CustomToolButton *m_pEraserBtn = nullptr;
    QPushButton *m_pClearBtn = nullptr;
    QPushButton *m_pUndoBtn = nullptr;
    QPointer<VyoPainterBase::VyoGraphicsViewBase> m_pCurrentView;
    QMap<QString, QPointer<VyoPainterBase::VyoGraphicsViewBase>> m_mapSceneViews;
    QString m_strImageDir;
    bool m_bIsFirstRegister = true;
    bool m_bIsPointerMode = true;
    int m_iCurrentTool = ToolPointer;
    QSize m_eraserSize;
    bool m_bTextBtnClicked = false;
    bool m_bSilentBrush = false;
    int m_iCheckedTool = ToolPointer;
};
