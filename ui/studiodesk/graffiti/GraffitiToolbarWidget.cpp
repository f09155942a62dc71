/*
 * Turns button clicks, hub signals and hot keys into a drawing tool set on the current scene's
 * board. The brush, text and eraser routes end in slotChalkChanged(), slotTextChanged() and
 * slotEraserChanged(), which first leave pointer mode, then pass the boxes' settings through m_kit
 * to m_pCurrentView. Leaving pointer mode can bind a view, so m_pCurrentView must be read after
 * that call, not before. m_iCurrentTool holds the tool asked for and m_iCheckedTool the button
 * shown, which mostly follows the board's mode signal. Going back to the pointer releases the
 * registered views, so the next tool has to bind one again.
 */
#include "GraffitiToolbarWidget.h"

#include "studiodesk/graffiti/drawingRubberBox.h"
#include "studiodesk/graffiti/DrawingStyleBox.h"
#include "studiodesk/graffiti/TextStyleBox.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/ChalkRotateButton.h"

#include "QCustomToolTip.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QToolButton>

namespace {

const char kButtonSheet[] =
    "%1{border:none; border-radius:0px; background:transparent; image:url(%2/%3.svg);} \n"
    "%1:hover{border:none; border-radius:0px; background:transparent; image:url(%2/%4.svg);} \n"
    "%1:checked{border:none; border-radius:0px; background:transparent; image:url(%2/%5.svg);}";
const char kPlainChalk[] = ":/newtoolbar/resources/newui/newtoolbar/chalk.svg";
const char kPlainChalkHover[] = ":/newtoolbar/resources/newui/newtoolbar/chalk_hover.svg";
const char kPlainChalkChecked[] = ":/newtoolbar/resources/newui/newtoolbar/chalk_check.svg";
const int kBoxGap = DrawingToolKit::kBoxGap;

QString buttonSheet(const char *selector, const QString &folder, const QString &normal, const QString &hover,
                    const QString &checked)
{
    // All five values go in with one arg() call, so a percent sign inside a value is not taken for
    // a placeholder. With "QPushButton" and "undo_hover" as the hover name, the second rule starts
    // with QPushButton:hover and loads undo_hover.svg from the folder.
    return QString::fromLatin1(kButtonSheet).arg(QLatin1String(selector), folder, normal, hover, checked);
}

} // namespace

GraffitiToolbarWidget::GraffitiToolbarWidget(QWidget *parent)
    : QWidget(parent), m_strImageDir(QStringLiteral(":/newtoolbar/resources/newui/newtoolbar"))
{
    // Five of the six buttons are fixed at 36 px, 180 in all, which leaves 58 of the 238 px for
    // the brush button, whose size is not set here.
    setFixedSize(238, 36);
    initStyleBoxes();
    initToolButtons();
    connectHub();
}

void GraffitiToolbarWidget::initStyleBoxes()
{
    // The four signals must share one signature, or the braced list has no common type and does
    // not compile. The slot takes no arguments: it reads the whole brush state from the box, so it
    // does not matter which setting changed.
    for (auto changed : {&VyoFontWidget::lineStyleChange, &VyoFontWidget::sizeChanged, &VyoFontWidget::colorChanged,
                         &VyoFontWidget::shapeChanged})
        connect(m_kit.brushBox(), changed, this, &GraffitiToolbarWidget::slotChalkChanged);
    connect(m_kit.textBox(), &TextStyleBox::sizeChanged, this, &GraffitiToolbarWidget::slotTextChanged);
    connect(m_kit.textBox(), &TextStyleBox::colorChanged, this, &GraffitiToolbarWidget::slotTextChanged);
    connect(m_kit.eraserBox(), &RubberSelectWidget::rubberChanged, this, &GraffitiToolbarWidget::slotEraserChanged);
    // The boxes get the filter before the buttons exist. That works because the button pointers
    // start as nullptr and so match no watched object.
    m_kit.installEventFilter(this);
}

void GraffitiToolbarWidget::initToolButtons()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Shared set-up for every button but the brush one, which is set up by hand below. The event
    // filter installed here is what gives a button its tool tip.
    const auto plain = [this, layout](QAbstractButton *button, bool checkable) {
        button->setFixedSize(36, 36);
        button->setCheckable(checkable);
        button->setCursor(Qt::PointingHandCursor);
        button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
        button->installEventFilter(this);
        layout->addWidget(button);
    };
    m_pCursorBtn = new QPushButton(this);
    m_pCursorBtn->setStyleSheet(buttonSheet("QPushButton", m_strImageDir, "cursor", "cursor_hover", "cursor_check"));
    plain(m_pCursorBtn, true);
    m_pCursorBtn->setChecked(true);
    connect(m_pCursorBtn, &QPushButton::clicked, this, &GraffitiToolbarWidget::slot_cursorBtnClicked);

    m_pChalkBtn = new ChalkRotateButton(true, this);
    m_pChalkBtn->setCheckable(true);
    m_pChalkBtn->setClickWidget(m_kit.brushBox(), true);
    m_pChalkBtn->setSettingWidgetOffset(kBoxGap);
    m_pChalkBtn->installEventFilter(this);
    layout->addWidget(m_pChalkBtn);
    connect(m_pChalkBtn, &QToolButton::clicked, this, &GraffitiToolbarWidget::slot_chalkBtnClicked);

    m_pTextBtn = new QToolButton(this);
    m_pTextBtn->setStyleSheet(buttonSheet("QToolButton", m_strImageDir, "text", "text_hover", "text_check"));
    plain(m_pTextBtn, true);
    // A click on a checkable button toggles it, so clicking the text button while it is already
    // chosen would uncheck it; the first step checks it again. The flag is up only during this
    // call, which lets slot_textBtnClicked() tell a mouse click, which opens the text box, from a
    // hub signal or hot key, which does not.
    connect(m_pTextBtn, &QToolButton::clicked, this, [this](bool checked) {
        if (!checked)
            m_pTextBtn->setChecked(true);
        m_bTextBtnClicked = true;
        slot_textBtnClicked();
        m_bTextBtnClicked = false;
    });

    m_pEraserBtn = new CustomToolButton(false, this, SettingWidgetTop);
    m_pEraserBtn->setStyleSheet(buttonSheet("CustomToolButton", m_strImageDir, "eraser", "eraser_hover", "eraser_check"));
    plain(m_pEraserBtn, true);
    m_pEraserBtn->setClickWidget(m_kit.eraserBox(), true);
    m_pEraserBtn->setSettingWidgetOffset(kBoxGap);
    // The same re-check as for the text button. No flag is needed, since the box was handed to the
    // button with setClickWidget() and the slot never opens it.
    connect(m_pEraserBtn, &QToolButton::clicked, this, [this](bool checked) {
        if (!checked)
            m_pEraserBtn->setChecked(true);
        slot_eraserBtnClicked();
    });

    m_pClearBtn = new QPushButton(this);
    m_pClearBtn->setStyleSheet(buttonSheet("QPushButton", m_strImageDir, "clear", "clear_hover", "clear_hover"));
    plain(m_pClearBtn, false);
    connect(m_pClearBtn, &QPushButton::clicked, this, &GraffitiToolbarWidget::slot_clearBtnClicked);

    m_pUndoBtn = new QPushButton(this);
    m_pUndoBtn->setStyleSheet(buttonSheet("QPushButton", m_strImageDir, "undo", "undo_hover", "undo_hover"));
    plain(m_pUndoBtn, false);
    connect(m_pUndoBtn, &QPushButton::clicked, this, &GraffitiToolbarWidget::slot_undoBtnClicked);
    // Must stay last: setCheckedTool() uses the pointer, brush, text and eraser buttons without
    // null checks.
    setCheckedTool(ToolPointer);
}

void GraffitiToolbarWidget::connectHub()
{
    // The hub's signals reach the same slots as the buttons, so both routes change the same state
    // and record the same usage events. The text signal goes straight to the slot, past the
    // button's lambda, and so leaves the text box closed.
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalSwitchPainterClose, this, &GraffitiToolbarWidget::slot_cursorBtnClicked);
    connect(hub, &BridgeConnector::signalSwitchPainterPen, this, &GraffitiToolbarWidget::slot_chalkBtnClicked);
    connect(hub, &BridgeConnector::signalSwitchPainterText, this, &GraffitiToolbarWidget::slot_textBtnClicked);
    connect(hub, &BridgeConnector::signalSwitchPainterEraser, this, &GraffitiToolbarWidget::slot_eraserBtnClicked);
    connect(hub, &BridgeConnector::signalClearPainter, this, &GraffitiToolbarWidget::slot_clearBtnClicked);
    connect(hub, &BridgeConnector::signalExecutePainterUndo, this, &GraffitiToolbarWidget::slot_undoBtnClicked);
    connect(hub, &BridgeConnector::signalWillPainterHotKeyActivated, this,
            &GraffitiToolbarWidget::slotWillHotKeyActivated);
    connect(hub, &BridgeConnector::signalBrushSetByHotKey, this, &GraffitiToolbarWidget::slot_hotKeyOfBrush);
}

// The binding chain registers the current scene's view before the emit returns.
void GraffitiToolbarWidget::leavePointerMode()
{
    if (!m_bIsPointerMode)
        return;
    // Cleared before the emit, so a slot that runs during it and comes back here returns at once
    // instead of asking for a view a second time.
    m_bIsPointerMode = false;
    emit signalBindToolBarToPainter();
    emit BridgeConnector::getInstance()->signalNotifyCursor();
}

void GraffitiToolbarWidget::registerSceneView(const QString &sceneId, VyoPainterBase::VyoGraphicsViewBase *view)
{
    if (!view)
        return;
    // Only the map keeps the first view; m_pCurrentView takes the one passed in, even when the
    // scene already has an entry.
    if (!m_mapSceneViews.contains(sceneId))
        m_mapSceneViews.insert(sceneId, view);
    m_pCurrentView = view;
    view->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    // A scene can be registered many times. The unique connection keeps one link per view, so a
    // mode change is not handled twice.
    connect(view, &VyoPainterBase::VyoGraphicsViewBase::currentPaintModeChange, this,
            &GraffitiToolbarWidget::slotToolNewChanged, Qt::UniqueConnection);
    // The starting brush is set for the first view only; later scenes keep what the user has
    // chosen since.
    if (m_bIsFirstRegister) {
        m_bIsFirstRegister = false;
        m_kit.brushBox()->setSize(2);
        m_kit.brushBox()->setColor(4);
    }
    emit BridgeConnector::getInstance()->signalEnableGraffitiPainter(true);
}

void GraffitiToolbarWidget::attachToSceneView(const QString &sceneId, VyoPainterBase::VyoGraphicsViewBase *view)
{
    // With the pointer chosen the new board is left unbound, so it keeps letting the mouse through
    // to what lies below.
    if (m_iCurrentTool == ToolPointer)
        return;
    registerSceneView(sceneId, view);
    if (!m_pCurrentView)
        return;
    // Brush and text settings come from their boxes, but the eraser uses m_eraserSize, the size
    // last applied, so changing scene does not alter it.
    if (m_iCurrentTool == ToolBrush)
        m_kit.applyBrush(m_pCurrentView);
    else if (m_iCurrentTool == ToolText)
        m_kit.applyText(m_pCurrentView);
    else if (m_iCurrentTool == ToolEraser)
        m_kit.applyEraser(m_pCurrentView, m_eraserSize);
}

void GraffitiToolbarWidget::removeSceneView(const QString &sceneId)
{
    // Only the map entry goes. m_pCurrentView may still point to this view, and being a QPointer
    // it turns null when the view is destroyed.
    m_mapSceneViews.remove(sceneId);
}

void GraffitiToolbarWidget::selectSceneView(const QString &sceneId)
{
    // An unknown scene, or one whose view has been destroyed, gives a null pointer here, and the
    // former view stays current. The tool is not applied again; attachToSceneView() does that.
    if (VyoPainterBase::VyoGraphicsViewBase *view = m_mapSceneViews.value(sceneId))
        m_pCurrentView = view;
}

void GraffitiToolbarWidget::slotChalkChanged()
{
    leavePointerMode();
    m_iCurrentTool = ToolBrush;
    const QStringList images = m_kit.brushBox()->getImages();
    // The third image goes second because setButtonStyle() takes its arguments in the order
    // setCheckedTool() shows: plain, checked, hover. A list of another length leaves the icon as
    // it is.
    if (images.size() == 3)
        m_pChalkBtn->setButtonStyle(images.at(0), images.at(2), images.at(1), QString());
    m_kit.applyBrush(m_pCurrentView);
    if (!m_bSilentBrush)
        m_kit.trackDrawingTool(QStringLiteral("Brush"));
}

void GraffitiToolbarWidget::slotTextChanged()
{
    leavePointerMode();
    m_iCurrentTool = ToolText;
    m_kit.applyText(m_pCurrentView);
    m_kit.trackDrawingTool(QStringLiteral("Text"));
}

void GraffitiToolbarWidget::slotEraserChanged(int type)
{
    leavePointerMode();
    m_iCurrentTool = ToolEraser;
    // The size is stored only when there is a board to apply it to, so eraserSize() stays invalid
    // until the first real use.
    if (m_pCurrentView) {
        m_eraserSize = DrawingToolKit::eraserSizeOf(type);
        m_kit.applyEraser(m_pCurrentView, m_eraserSize);
    }
    m_kit.trackDrawingTool(QStringLiteral("Erase"));
}

// Clear and undo end on the brush without a "Brush" event of their own.
void GraffitiToolbarWidget::selectSilentBrush()
{
    m_bSilentBrush = true;
    slotChalkChanged();
    m_bSilentBrush = false;
    // Set directly, because the board may already have been in draw mode and then need not report
    // a change. The icon slotChalkChanged() has just set survives, as the plain one is put back
    // for other tools only.
    setCheckedTool(ToolBrush);
}

void GraffitiToolbarWidget::slotToolNewChanged(const VyoPainterBase::PaintMode &mode)
{
    if (!m_pCurrentView)
        return;
    // Other modes, such as the view mode set by uninstallPainter(), match no branch and leave the
    // checked button alone.
    if (mode == VyoPainterBase::PaintModeDraw)
        setCheckedTool(ToolBrush);
    else if (mode == VyoPainterBase::PaintModeText)
        setCheckedTool(ToolText);
    else if (mode == VyoPainterBase::PaintModeErase)
        setCheckedTool(ToolEraser);
}

void GraffitiToolbarWidget::slot_chalkBtnClicked()
{
    qInfo() << "AAAAA---slot_chalkBtnClicked";
    slotChalkChanged();
}

void GraffitiToolbarWidget::slot_textBtnClicked()
{
    qInfo() << "AAAAA---slot_textBtnClicked";
    slotTextChanged();
    if (m_bTextBtnClicked)
        adjustBoxPos(m_pTextBtn, m_kit.textBox());
}

void GraffitiToolbarWidget::slot_eraserBtnClicked()
{
    qInfo() << "AAAAA---slot_eraserBtnClicked";
    // The click carries no size, so the index chosen in the box is read and the path is the same
    // as for a change made there.
    slotEraserChanged(m_kit.eraserBox()->getEraserSizeIndex());
}

void GraffitiToolbarWidget::slot_cursorBtnClicked()
{
    qInfo() << "AAAAA---slot_cursorBtnClicked";
    setCheckedTool(ToolPointer);
    uninstallPainter();
    // Needed although uninstallPainter() hides the boxes too: that method returns early when no
    // view is bound.
    hideStyleBoxes();
    // Arms leavePointerMode() again, so the next tool asks for a view to replace the ones just
    // forgotten.
    m_bIsPointerMode = true;
    m_iCurrentTool = ToolPointer;
    m_kit.trackDrawingTool(QStringLiteral("pointer"));
}

// Clear and undo need a bound board; without one they change nothing and
// report nothing. Clearing deletes everything in one command, so one undo
// brings it back.
void GraffitiToolbarWidget::slot_clearBtnClicked()
{
    qInfo() << "AAAAA---slot_clearBtnClicked";
    leavePointerMode();
    if (!m_pCurrentView)
        return;
    m_pCurrentView->setCurrentPaintMode(VyoPainterBase::PaintModeDraw);
    m_pCurrentView->slotSelectAll();
    m_pCurrentView->slotDeleteSelected();
    selectSilentBrush();
    m_kit.trackDrawingTool(QStringLiteral("clean"));
}

void GraffitiToolbarWidget::slot_undoBtnClicked()
{
    qInfo() << "AAAAA---slot_undoBtnClicked";
    leavePointerMode();
    if (!m_pCurrentView)
        return;
    m_pCurrentView->slotUndo();
    selectSilentBrush();
    m_kit.trackDrawingTool(QStringLiteral("undo"));
}

void GraffitiToolbarWidget::slot_hotKeyOfBrush()
{
    // One key toggles between brush and pointer: from text or eraser it goes to the pointer, and
    // only a second press brings the brush.
    if (m_bIsPointerMode)
        slot_chalkBtnClicked();
    else
        slot_cursorBtnClicked();
}

void GraffitiToolbarWidget::slotWillHotKeyActivated(int key, Qt::KeyboardModifiers modifier)
{
    if (!m_pCurrentView)
        return;
    // Modifiers are compared as a whole, so Ctrl+Shift+P does nothing. Ctrl with an unlisted key
    // stops at the return below and never reaches the Alt part.
    if (modifier == Qt::ControlModifier) {
        if (key == Qt::Key_P)
            slot_chalkBtnClicked();
        else if (key == Qt::Key_T)
            slot_textBtnClicked();
        else if (key == Qt::Key_O)
            slot_eraserBtnClicked();
        return;
    }
    if (modifier != Qt::AltModifier)
        return;
    // Alt keys follow the button that shows checked, not the tool last asked for. The eraser and
    // the pointer have no Alt keys here.
    if (m_iCheckedTool == ToolBrush)
        m_kit.brushBox()->applyHotKey(key);
    else if (m_iCheckedTool == ToolText)
        m_kit.textBox()->applyHotKey(key);
}

void GraffitiToolbarWidget::setCheckedTool(int tool)
{
    m_iCheckedTool = tool;
    // setChecked() emits toggled() but not clicked(), so none of the tool slots run from here. For
    // ToolText the four calls give false, false, true, false.
    m_pCursorBtn->setChecked(tool == ToolPointer);
    // A brush that is not in use shows the plain icon; slotChalkChanged() puts the chosen brush's
    // own images back.
    if (tool != ToolBrush) {
        m_pChalkBtn->setButtonStyle(QLatin1String(kPlainChalk), QLatin1String(kPlainChalkChecked),
                                    QLatin1String(kPlainChalkHover), QString());
    }
    m_pChalkBtn->setChecked(tool == ToolBrush);
    m_pTextBtn->setChecked(tool == ToolText);
    m_pEraserBtn->setChecked(tool == ToolEraser);
}

void GraffitiToolbarWidget::uninstallPainter()
{
    if (!m_pCurrentView)
        return;
    qInfo() << "draw over";
    hideStyleBoxes();
    // Every registered board is reset, not just the current one, since each was opened to the
    // mouse when it was bound. Views destroyed meanwhile are null and skipped.
    for (const QPointer<VyoPainterBase::VyoGraphicsViewBase> &view : qAsConst(m_mapSceneViews)) {
        if (!view)
            continue;
        view->setCurrentPaintMode(VyoPainterBase::PaintModeView);
        view->clearSelectedItems();
        view->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        disconnect(view, &VyoPainterBase::VyoGraphicsViewBase::currentPaintModeChange, this,
                   &GraffitiToolbarWidget::slotToolNewChanged);
    }
    emit BridgeConnector::getInstance()->signalEnableGraffitiPainter(false);
    // From here the tool slots find no board until a new one is registered.
    m_pCurrentView = nullptr;
    m_mapSceneViews.clear();
}

void GraffitiToolbarWidget::hideToolPopups()
{
    if (m_pCurrentView)
        m_pCurrentView->clearSelectedItems();
    m_kit.hideOpenBoxes();
}

QString GraffitiToolbarWidget::toolTipText(QObject *button) const
{
    const auto tip = [](const char *label, const char *keys) {
        // NativeText writes the keys the platform's way, so "Ctrl+P" appears with the Command sign
        // on macOS.
        return tr(label) + QLatin1Char(' ') + QKeySequence(QLatin1String(keys)).toString(QKeySequence::NativeText);
    };
    if (button == m_pCursorBtn)
        return tip("Pointer", "Ctrl+G");
    if (button == m_pChalkBtn)
        return tip("Brush", "Ctrl+P");
    if (button == m_pTextBtn)
        return tip("Text", "Ctrl+T");
    if (button == m_pEraserBtn)
        return tip("Eraser", "Ctrl+O");
    if (button == m_pClearBtn)
        return tip("Clear", "Ctrl+E");
    if (button == m_pUndoBtn)
        return tip("Undo", "Ctrl+Z");
    // An empty text tells eventFilter() that the object is not one of the six buttons.
    return QString();
}

bool GraffitiToolbarWidget::eventFilter(QObject *watched, QEvent *event)
{
    const bool pickerButton = watched == m_pChalkBtn || watched == m_pTextBtn || watched == m_pEraserBtn;
    const QString tip = toolTipText(watched);
    // The cast is sound because only the bar's own buttons have a tip text. A press hides the tip
    // on the three picker buttons, while clear and undo keep theirs until the pointer leaves.
    if (!tip.isEmpty() && event->type() == QEvent::Enter)
        DrawingToolKit::showButtonToolTip(static_cast<QWidget *>(watched), tip, 35, 3000);
    else if (!tip.isEmpty()
             && (event->type() == QEvent::Leave || (pickerButton && event->type() == QEvent::MouseButtonPress)))
        QCustomToolTip::hideText();
    const bool box = watched == m_kit.brushBox() || watched == m_kit.textBox() || watched == m_kit.eraserBox();
    if (box && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Escape closes an open palette; the tool stays chosen.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            // Returning true keeps Escape from the box itself, so it is handled once.
            hideToolPopups();
            return true;
        }
        // Focus is in the box while it is open, so its Alt keys are passed on from here. The event
        // is not consumed and still reaches the box.
        if (key->modifiers() == Qt::AltModifier && watched != m_kit.eraserBox())
            slotWillHotKeyActivated(key->key(), key->modifiers());
    }
    return QWidget::eventFilter(watched, event);
}
