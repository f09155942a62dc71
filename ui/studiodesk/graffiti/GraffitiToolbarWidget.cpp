#include "GraffitiToolbarWidget.h"

#include "DrawingStyleBox.h"
#include "TextStyleBox.h"
#include "drawingRubberBox.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/ChalkRotateButton.h"

#include "capture/CSaTrack.h"
#include "QCustomToolTip.h"

#include <QDebug>
#include <QHash>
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
const char kEraserIdle[] = ":/res/images/mainwidget/eraser_normal.svg";
const char kEraserActive[] = ":/res/images/mainwidget/eraser_clicked.svg";
const int kBoxGap = 25;

QString buttonSheet(const char *selector, const QString &folder, const QString &normal, const QString &hover,
                    const QString &checked)
{
    return QString::fromLatin1(kButtonSheet).arg(QLatin1String(selector), folder, normal, hover, checked);
}

// The eraser sizes by eraser value; an unknown value gets the middle one.
QSize eraserSizeOf(int type)
{
    switch (type) {
    case 0:
        return QSize(42, 63);
    case 2:
        return QSize(92, 138);
    default:
        return QSize(64, 96);
    }
}

QString numberName(int index)
{
    return index >= 0 ? QStringLiteral("number %1").arg(index + 1) : QString();
}

} // namespace

GraffitiToolbarWidget::GraffitiToolbarWidget(QWidget *parent)
    : QWidget(parent), m_strImageDir(QStringLiteral(":/newtoolbar/resources/newui/newtoolbar"))
{
    setFixedSize(238, 36);
    initStyleBoxes();
    initToolButtons();
    connectHub();
}

GraffitiToolbarWidget::~GraffitiToolbarWidget()
{
    for (QWidget *box : {static_cast<QWidget *>(m_pDrawingStyleBox), static_cast<QWidget *>(m_pTextStyleBox),
                         static_cast<QWidget *>(m_pRubberBox)}) {
        box->close();
        box->deleteLater();
    }
}

void GraffitiToolbarWidget::initStyleBoxes()
{
    const Qt::WindowFlags popup = Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint;
    m_pDrawingStyleBox = new DrawingStyleBox(true, nullptr, true, true, true, false);
    m_pDrawingStyleBox->setAttribute(Qt::WA_TranslucentBackground);
    m_pDrawingStyleBox->setWindowFlags(popup);
    m_pDrawingStyleBox->setLeaveHide(false);
    for (auto changed : {&VyoFontWidget::lineStyleChange, &VyoFontWidget::sizeChanged, &VyoFontWidget::colorChanged,
                         &VyoFontWidget::shapeChanged})
        connect(m_pDrawingStyleBox, changed, this, &GraffitiToolbarWidget::slotChalkChanged);
    m_pDrawingStyleBox->installEventFilter(this);
    m_pDrawingStyleBox->hide();

    m_pTextStyleBox = new TextStyleBox(nullptr);
    connect(m_pTextStyleBox, &TextStyleBox::sizeChanged, this, &GraffitiToolbarWidget::slotTextChanged);
    connect(m_pTextStyleBox, &TextStyleBox::colorChanged, this, &GraffitiToolbarWidget::slotTextChanged);
    m_pTextStyleBox->installEventFilter(this);
    m_pTextStyleBox->hide();

    m_pRubberBox = new drawingRubberBox(0, nullptr);
    m_pRubberBox->setAttribute(Qt::WA_TranslucentBackground);
    m_pRubberBox->setWindowFlags(popup);
    m_pRubberBox->setLeaveHide(false);
    connect(m_pRubberBox, &RubberSelectWidget::rubberChanged, this, &GraffitiToolbarWidget::slotEraserChanged);
    m_pRubberBox->installEventFilter(this);
    m_pRubberBox->hide();
}

void GraffitiToolbarWidget::initToolButtons()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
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
    m_pChalkBtn->setClickWidget(m_pDrawingStyleBox, true);
    m_pChalkBtn->setSettingWidgetOffset(kBoxGap);
    m_pChalkBtn->installEventFilter(this);
    layout->addWidget(m_pChalkBtn);
    connect(m_pChalkBtn, &QToolButton::clicked, this, &GraffitiToolbarWidget::slot_chalkBtnClicked);

    m_pTextBtn = new QToolButton(this);
    m_pTextBtn->setStyleSheet(buttonSheet("QToolButton", m_strImageDir, "text", "text_hover", "text_check"));
    plain(m_pTextBtn, true);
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
    m_pEraserBtn->setClickWidget(m_pRubberBox, true);
    m_pEraserBtn->setSettingWidgetOffset(kBoxGap);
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
    setCheckedTool(ToolPointer);
}

void GraffitiToolbarWidget::connectHub()
{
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
    m_bIsPointerMode = false;
    emit signalBindToolBarToPainter();
    emit BridgeConnector::getInstance()->signalNotifyCursor();
}

void GraffitiToolbarWidget::registerSceneView(const QString &sceneId, VyoPainterBase::VyoGraphicsViewBase *view)
{
    if (!view)
        return;
    if (!m_mapSceneViews.contains(sceneId))
        m_mapSceneViews.insert(sceneId, view);
    m_pCurrentView = view;
    view->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    connect(view, &VyoPainterBase::VyoGraphicsViewBase::currentPaintModeChange, this,
            &GraffitiToolbarWidget::slotToolNewChanged, Qt::UniqueConnection);
    if (m_bIsFirstRegister) {
        m_bIsFirstRegister = false;
        m_pDrawingStyleBox->setSize(2);
        m_pDrawingStyleBox->setColor(4);
    }
    emit BridgeConnector::getInstance()->signalEnableGraffitiPainter(true);
}

void GraffitiToolbarWidget::attachToSceneView(const QString &sceneId, VyoPainterBase::VyoGraphicsViewBase *view)
{
    if (m_iCurrentTool == ToolPointer)
        return;
    registerSceneView(sceneId, view);
    if (!m_pCurrentView)
        return;
    if (m_iCurrentTool == ToolBrush)
        applyBrush();
    else if (m_iCurrentTool == ToolText)
        applyText();
    else if (m_iCurrentTool == ToolEraser)
        applyEraser();
}

void GraffitiToolbarWidget::removeSceneView(const QString &sceneId)
{
    m_mapSceneViews.remove(sceneId);
}

void GraffitiToolbarWidget::selectSceneView(const QString &sceneId)
{
    if (VyoPainterBase::VyoGraphicsViewBase *view = m_mapSceneViews.value(sceneId))
        m_pCurrentView = view;
}

void GraffitiToolbarWidget::slotChalkChanged()
{
    leavePointerMode();
    m_iCurrentTool = ToolBrush;
    const QStringList images = m_pDrawingStyleBox->getImages();
    if (images.size() == 3)
        m_pChalkBtn->setButtonStyle(images.at(0), images.at(2), images.at(1), QString());
    applyBrush();
    if (!m_bSilentBrush)
        trackDrawingTool(QStringLiteral("Brush"));
}

void GraffitiToolbarWidget::slotTextChanged()
{
    leavePointerMode();
    m_iCurrentTool = ToolText;
    applyText();
    trackDrawingTool(QStringLiteral("Text"));
}

void GraffitiToolbarWidget::slotEraserChanged(int type)
{
    leavePointerMode();
    m_iCurrentTool = ToolEraser;
    if (m_pCurrentView) {
        m_eraserSize = eraserSizeOf(type);
        applyEraser();
    }
    trackDrawingTool(QStringLiteral("Erase"));
}

void GraffitiToolbarWidget::applyBrush()
{
    if (!m_pCurrentView)
        return;
    const VyoPainterBase::LineParam param(VyoPainterBase::ItemType(m_pDrawingStyleBox->getSelectedShape()),
                                          m_pDrawingStyleBox->getSelectedColor(),
                                          m_pDrawingStyleBox->getSelectedSize(),
                                          VyoPainterBase::LineStyle(m_pDrawingStyleBox->getLineStyle()));
    m_pCurrentView->setLineParam(param, false);
    if (m_pCurrentView->getCurrentPaintMode() != VyoPainterBase::PaintModeDraw)
        m_pCurrentView->setCurrentPaintMode(VyoPainterBase::PaintModeDraw);
}

void GraffitiToolbarWidget::applyText()
{
    if (!m_pCurrentView)
        return;
    m_pCurrentView->setTextParam(
        VyoPainterBase::TextParam(m_pTextStyleBox->getSelectedColor(), m_pTextStyleBox->getSelectedSize()));
    if (m_pCurrentView->getCurrentPaintMode() != VyoPainterBase::PaintModeText)
        m_pCurrentView->setCurrentPaintMode(VyoPainterBase::PaintModeText);
}

// The eraser goes to mode 4 whatever the mode, so its cursor is set again.
void GraffitiToolbarWidget::applyEraser()
{
    if (!m_pCurrentView)
        return;
    m_pCurrentView->setEraserParam(QSizeF(m_eraserSize));
    m_pCurrentView->setCurrentPaintMode(VyoPainterBase::PaintModeErase);
    m_pCurrentView->setEraserIconSvg(QLatin1String(kEraserIdle), QLatin1String(kEraserActive));
}

// Clear and undo end on the brush without a "Brush" event of their own.
void GraffitiToolbarWidget::selectSilentBrush()
{
    m_bSilentBrush = true;
    slotChalkChanged();
    m_bSilentBrush = false;
    setCheckedTool(ToolBrush);
}

void GraffitiToolbarWidget::slotToolNewChanged(const VyoPainterBase::PaintMode &mode)
{
    if (!m_pCurrentView)
        return;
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
        adjustBoxPos(m_pTextBtn, m_pTextStyleBox);
}

void GraffitiToolbarWidget::slot_eraserBtnClicked()
{
    qInfo() << "AAAAA---slot_eraserBtnClicked";
    slotEraserChanged(m_pRubberBox->getEraserSizeIndex());
}

void GraffitiToolbarWidget::slot_cursorBtnClicked()
{
    qInfo() << "AAAAA---slot_cursorBtnClicked";
    setCheckedTool(ToolPointer);
    uninstallPainter();
    hideStyleBoxes();
    m_bIsPointerMode = true;
    m_iCurrentTool = ToolPointer;
    trackDrawingTool(QStringLiteral("pointer"));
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
    trackDrawingTool(QStringLiteral("clean"));
}

void GraffitiToolbarWidget::slot_undoBtnClicked()
{
    qInfo() << "AAAAA---slot_undoBtnClicked";
    leavePointerMode();
    if (!m_pCurrentView)
        return;
    m_pCurrentView->slotUndo();
    selectSilentBrush();
    trackDrawingTool(QStringLiteral("undo"));
}

void GraffitiToolbarWidget::slot_hotKeyOfBrush()
{
    if (m_bIsPointerMode)
        slot_chalkBtnClicked();
    else
        slot_cursorBtnClicked();
}

void GraffitiToolbarWidget::slotWillHotKeyActivated(int key, Qt::KeyboardModifiers modifier)
{
    if (!m_pCurrentView)
        return;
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
    if (m_iCheckedTool == ToolBrush)
        m_pDrawingStyleBox->applyHotKey(key);
    else if (m_iCheckedTool == ToolText)
        m_pTextStyleBox->applyHotKey(key);
}

void GraffitiToolbarWidget::setCheckedTool(int tool)
{
    m_iCheckedTool = tool;
    m_pCursorBtn->setChecked(tool == ToolPointer);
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
    m_pCurrentView = nullptr;
    m_mapSceneViews.clear();
}

void GraffitiToolbarWidget::hideStyleBoxes()
{
    m_pDrawingStyleBox->hide();
    m_pTextStyleBox->hideBox();
    m_pRubberBox->hide();
}

void GraffitiToolbarWidget::hideToolPopups()
{
    if (m_pCurrentView)
        m_pCurrentView->clearSelectedItems();
    if (m_pDrawingStyleBox->isVisible())
        m_pDrawingStyleBox->hide();
    if (m_pTextStyleBox->isVisible())
        m_pTextStyleBox->hideBox();
    if (m_pRubberBox->isVisible())
        m_pRubberBox->hide();
}

void GraffitiToolbarWidget::adjustBoxPos(QWidget *anchor, QWidget *box)
{
    if (!anchor || !box)
        return;
    box->adjustSize();
    box->show();
    box->raise();
    const QPoint p = anchor->mapToGlobal(QPoint(anchor->width() / 2, 0));
    QRect r = box->geometry();
    r.moveTop(int(p.y() - box->height() - double(kBoxGap)));
    r.moveLeft(int(p.x() - box->width() / 2.0));
    qInfo() << "style box at" << r;
    box->setGeometry(r);
    box->activateWindow();
    box->setFocus();
}

QString GraffitiToolbarWidget::colorNameForTrack(const QString &name)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("#ff0000"), QStringLiteral("red")},    {QStringLiteral("#0097f0"), QStringLiteral("blue")},
        {QStringLiteral("#ffffff"), QStringLiteral("white")},  {QStringLiteral("#ffd400"), QStringLiteral("yellow")},
        {QStringLiteral("#000000"), QStringLiteral("black")},  {QStringLiteral("#ff6e00"), QStringLiteral("orange")},
        {QStringLiteral("#98cd46"), QStringLiteral("green")},  {QStringLiteral("#00d7d1"), QStringLiteral("cyan-blue")},
    };
    return names.value(name, name);
}

void GraffitiToolbarWidget::trackDrawingTool(const QString &toolType)
{
    static const QList<int> widths{1, 2, 4, 8};
    const int lineStyle = int(m_pDrawingStyleBox->getLineStyle());
    EVENTPARAMS params;
    params.insert(QStringLiteral("tool_type"), toolType);
    params.insert(QStringLiteral("brush_size"), numberName(widths.indexOf(m_pDrawingStyleBox->getSelectedSize())));
    params.insert(QStringLiteral("brush_line_type"), lineStyle == 0   ? QStringLiteral("SolidLine")
                                                     : lineStyle == 1 ? QStringLiteral("DottedLine")
                                                                      : QString());
    params.insert(QStringLiteral("brush_color"), colorNameForTrack(m_pDrawingStyleBox->getSelectedColor().name()));
    params.insert(QStringLiteral("text_size"), QString::number(m_pTextStyleBox->getSelectedSize()));
    params.insert(QStringLiteral("text_color"), colorNameForTrack(m_pTextStyleBox->getSelectedColor().name()));
    params.insert(QStringLiteral("erase_size"), numberName(m_pRubberBox->getEraserSizeIndex()));
    CSaTrack::CreateInstance()->track(QStringLiteral("DrawingTool"), params);
}

QString GraffitiToolbarWidget::toolTipText(QObject *button) const
{
    const auto tip = [](const char *label, const char *keys) {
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
    return QString();
}

void GraffitiToolbarWidget::showButtonToolTip(QWidget *button, const QString &text)
{
    if (!button)
        return;
    const QPoint p = button->mapToGlobal(QPoint(button->width() / 2, -35));
    QCustomToolTip::showWidgetToolTip(p, text, button, 3000, 4, true, 8, 4, 8, 4, QColor("#FFFFFF"),
                                      QColor("#1F1F22"), 0.9, 13, 6);
    if (QCustomToolTip *tip = QCustomToolTip::instance())
        tip->move(p.x() - tip->width() / 2, p.y());
}

bool GraffitiToolbarWidget::eventFilter(QObject *watched, QEvent *event)
{
    const bool pickerButton = watched == m_pChalkBtn || watched == m_pTextBtn || watched == m_pEraserBtn;
    const QString tip = toolTipText(watched);
    if (!tip.isEmpty() && event->type() == QEvent::Enter)
        showButtonToolTip(static_cast<QWidget *>(watched), tip);
    else if (!tip.isEmpty()
             && (event->type() == QEvent::Leave || (pickerButton && event->type() == QEvent::MouseButtonPress)))
        QCustomToolTip::hideText();
    const bool box = watched == m_pDrawingStyleBox || watched == m_pTextStyleBox || watched == m_pRubberBox;
    if (box && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Escape closes an open palette; the tool stays chosen.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            hideToolPopups();
            return true;
        }
        if (key->modifiers() == Qt::AltModifier && watched != m_pRubberBox)
            slotWillHotKeyActivated(key->key(), key->modifiers());
    }
    return QWidget::eventFilter(watched, event);
}
