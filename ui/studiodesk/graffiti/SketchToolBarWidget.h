#pragma once

#include "studiodesk/graffiti/DrawingToolKit.h"

#include "VyoPainterBase/VyoGraphicsViewBase.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

class ChalkRotateButton;
class CloseAnimationButton;
class CustomToolButton;
class QPropertyAnimation;
class QPushButton;
class QToolButton;
class SketchToolBarTestAccess;

// The collapsible drawing tool bar of the earlier main tool bar: collapsed a
// paintbrush button of 40 x 40, it spreads in 300 ms into a grey rounded bar
// of 212 x 40 with brush, text, eraser, clear, undo and close. Spreading asks
// its host for a board view (signalBindToolBarToPainter, answered with
// attachView before the emit returns) and starts the brush; closing returns
// the view to the mouse. It shares the drawing tool bar's boxes, eraser
// sizes, tool tips and usage event. Main thread only.
class SketchToolBarWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SketchToolBarWidget(QWidget *parent = nullptr);

    void attachView(VyoPainterBase::VyoGraphicsViewBase *view);
    void hideToolPopups();
    // Returns the view to mode 0 and the mouse, and forgets it.
    void uninstallPainter();
    void adjustBoxPos(QWidget *anchor, QWidget *box) { DrawingToolKit::adjustBoxPos(anchor, box); }

    bool isAnimating() const { return m_bIsAnimating; }

signals:
    void signalBindToolBarToPainter();

public slots:
    void slotSpreadToolBar();
    void slotAnimating();
    void slotAnimationFinished();
    void slotCloseToolBar();
    void slotChalkClicked();
    void slotChalkChanged();
    void slotSelectBtnClicked();
    void slotTextClicked();
    void slotTextChanged();
    void slotEraserButtonClicked();
    void slotEraserChanged(int type);
    void slotWillHotKeyActivated(int key, Qt::KeyboardModifiers modifier);
    void slot_hotKeyOfBrush();
    void slotToolNewChanged(const VyoPainterBase::PaintMode &mode);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ::SketchToolBarTestAccess;

    void initBackgroundImages();
    void initLayout();
    void initToolPanel();
    void connectHub();
    void updateFixedSize();
    void startWidthAnimation();
    void clearPainter();
    void undoPainter();
    QString toolTipText(QObject *button) const;

    DrawingToolKit m_kit;
    ChalkRotateButton *m_pSpreadBtn = nullptr;
    QWidget *m_pToolPanel = nullptr;
    ChalkRotateButton *m_pChalkBtn = nullptr;
    QToolButton *m_pTextBtn = nullptr;
    CustomToolButton *m_pEraserBtn = nullptr;
    QPushButton *m_pClearBtn = nullptr;
    QPushButton *m_pUndoBtn = nullptr;
    CloseAnimationButton *m_pCloseBtn = nullptr;
    bool m_bIsSpread = false;
    QPropertyAnimation *m_pWidthAnimation = nullptr;
    QImage m_imgBackground;
    bool m_bIsAnimating = false;
    QImage m_imgLeftCap;
    QImage m_imgRightCap;
    bool m_bIsFirstRegister = true;
    QString m_strImageDir;
    QPointer<VyoPainterBase::VyoGraphicsViewBase> m_pCurrentView;
};
