/*
 * Runs a drawing bar that is either one round button or, after an animated widening, a panel of
 * tools. Spreading first asks for a board with signalBindToolBarToPainter, and attachView() stores
 * it in m_pCurrentView; the tool slots then pass the boxes' settings to it through m_kit. Closing
 * releases the board before the bar narrows. m_bIsSpread says which state the bar is in or heading
 * for, and m_bIsAnimating makes paintEvent() draw a bar of changing width. The brush is applied
 * only when the spreading animation ends, so a view must be attached by then for it to take
 * effect.
 */
#include "SketchToolBarWidget.h"

#include "studiodesk/graffiti/drawingRubberBox.h"
#include "studiodesk/graffiti/DrawingStyleBox.h"
#include "studiodesk/graffiti/TextStyleBox.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/ChalkRotateButton.h"
#include "studiodesk/CloseAnimationButton.h"

#include "QCustomToolTip.h"
#include "SettingsDataManager.h"

#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QToolButton>

namespace {

const QSize kSpreadSize(212, 40);
const QSize kCollapsedSize(40, 40);
// Equal to the corner radius used in initBackgroundImages(), so a cap holds a whole rounded end
// and the part between can be a plain fill. Two caps also make up the collapsed width of 40
// exactly.
const int kCapWidth = 20;
const QColor kSketchBarColour(0xEB, 0xEC, 0xED);
// The animation writes this property and paintEvent() reads it by the same name; the two must
// match or the bar is painted with a wrong width.
const char kPaintWidth[] = "paintWidth";
const int kToolTipRise = 42;
const int kToolTipMs = 60000;

// The panel buttons' look: round, transparent, lighter under the pointer, white when checked.
QString panelSheet(const char *selector, const QString &folder, const QString &normal, const QString &active,
                   bool checkedRule)
{
    // Hover and checked share the active image: for the text button the plain state loads text.svg
    // and both others textblue.svg.
    QString sheet = QStringLiteral("%1{border:none; border-radius:16px; background:transparent; image:url(%2/%3.svg);} \n"
                                   "%1:hover{border:none; border-radius:16px; background:#F9F9FA; image:url(%2/%4.svg);}")
                        .arg(QLatin1String(selector), folder, normal, active);
    // Added last on purpose: a checked button under the pointer matches both rules, which weigh
    // the same, and the later one wins, so it stays white.
    if (checkedRule) {
        sheet += QStringLiteral(" \n%1:checked{border:none; border-radius:16px; background:#FFFFFF; image:url(%2/%3.svg);}")
                     .arg(QLatin1String(selector), folder, active);
    }
    return sheet;
}

QString brushHotKey()
{
    // Read at each call, so a tool tip shows the hot key as it is set now.
    return SettingsDataManager::Instance()->getBrushSetHotKey();
}

} // namespace

SketchToolBarWidget::SketchToolBarWidget(QWidget *parent)
    : QWidget(parent), m_strImageDir(QStringLiteral(":/draw/resources/surface/painter"))
{
    initBackgroundImages();
    initLayout();
    // Running evenly for 300 ms over 172 px, the width is 126 at half time. Every new value only
    // asks for a repaint; the widget itself is resized outside the animation.
    m_pWidthAnimation = new QPropertyAnimation(this, kPaintWidth, this);
    m_pWidthAnimation->setDuration(300);
    m_pWidthAnimation->setEasingCurve(QEasingCurve::Linear);
    connect(m_pWidthAnimation, &QPropertyAnimation::valueChanged, this, &SketchToolBarWidget::slotAnimating);
    connect(m_pWidthAnimation, &QPropertyAnimation::finished, this, &SketchToolBarWidget::slotAnimationFinished);
    updateFixedSize();
    connectHub();
}

void SketchToolBarWidget::initBackgroundImages()
{
    // The images do not depend on the bar's state, so they are made once and a second call does
    // nothing.
    if (!m_imgBackground.isNull())
        return;
    m_imgBackground = QImage(kSpreadSize, QImage::Format_RGBA8888);
    // A new QImage holds undefined pixels, so without this fill the corners outside the rounded
    // shape could show garbage.
    m_imgBackground.fill(Qt::transparent);
    QPainter painter(&m_imgBackground);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath bar;
    bar.addRoundedRect(QRectF(QPointF(0, 0), kSpreadSize), 20, 20, Qt::AbsoluteSize);
    painter.fillPath(bar, kSketchBarColour);
    // Painting ends before the caps are cut out, so the copies are taken from the finished
    // picture. The right cap starts at x = 192, which is 212 less 20.
    painter.end();
    m_imgLeftCap = m_imgBackground.copy(0, 0, kCapWidth, kSpreadSize.height());
    m_imgRightCap = m_imgBackground.copy(kSpreadSize.width() - kCapWidth, 0, kCapWidth, kSpreadSize.height());
}

void SketchToolBarWidget::initLayout()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pSpreadBtn = new ChalkRotateButton(true, this);
    m_pSpreadBtn->installEventFilter(this);
    connect(m_pSpreadBtn, &QToolButton::clicked, this, &SketchToolBarWidget::slotSpreadToolBar);
    layout->addWidget(m_pSpreadBtn);

    // Any change in the brush box runs the same slot, which reads the full state from the box. The
    // loop compiles only while the four signals have one signature.
    for (auto changed : {&VyoFontWidget::lineStyleChange, &VyoFontWidget::sizeChanged, &VyoFontWidget::colorChanged,
                         &VyoFontWidget::shapeChanged})
        connect(m_kit.brushBox(), changed, this, &SketchToolBarWidget::slotChalkChanged);
    connect(m_kit.textBox(), &TextStyleBox::sizeChanged, this, &SketchToolBarWidget::slotTextChanged);
    connect(m_kit.textBox(), &TextStyleBox::colorChanged, this, &SketchToolBarWidget::slotTextChanged);
    connect(m_kit.eraserBox(), &RubberSelectWidget::rubberChanged, this, &SketchToolBarWidget::slotEraserChanged);
    m_kit.installEventFilter(this);

    // The panel must exist before initToolPanel(), which makes it the parent of the tool buttons.
    // It stays hidden until the bar is spread.
    m_pToolPanel = new QWidget(this);
    initToolPanel();
    layout->addWidget(m_pToolPanel);
    m_pToolPanel->hide();
    // Takes up the spare width, so the visible button or panel stays at the left while the widget
    // is wider than its content.
    layout->addStretch();
}

void SketchToolBarWidget::initToolPanel()
{
    auto *layout = new QHBoxLayout(m_pToolPanel);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);
    const auto place = [this, layout](QAbstractButton *button, bool checkable) {
        button->setFixedSize(32, 32);
        button->setCheckable(checkable);
        // Checkable buttons under one parent exclude each other. Checking one therefore unchecks
        // the last, and clicking the checked one leaves it checked, so the slots need no code for
        // either case.
        button->setAutoExclusive(checkable);
        button->setCursor(Qt::PointingHandCursor);
        button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
        button->installEventFilter(this);
        layout->addWidget(button);
    };
    // Set up apart from place(), so its size and checkable state are not set here. It is hidden
    // until slotSpreadToolBar() shows it and starts its rotation.
    m_pChalkBtn = new ChalkRotateButton(false, m_pToolPanel);
    m_pChalkBtn->setClickWidget(m_kit.brushBox(), true);
    m_pChalkBtn->setSettingWidgetOffset(DrawingToolKit::kBoxGap);
    m_pChalkBtn->installEventFilter(this);
    layout->addWidget(m_pChalkBtn);
    m_pChalkBtn->hide();
    connect(m_pChalkBtn, &QToolButton::clicked, this, &SketchToolBarWidget::slotChalkClicked);

    m_pTextBtn = new QToolButton(m_pToolPanel);
    m_pTextBtn->setStyleSheet(panelSheet("QToolButton", m_strImageDir, QStringLiteral("text"),
                                         QStringLiteral("textblue"), true));
    place(m_pTextBtn, true);
    connect(m_pTextBtn, &QToolButton::clicked, this, &SketchToolBarWidget::slotTextClicked);

    m_pEraserBtn = new CustomToolButton(false, m_pToolPanel, SettingWidgetTop);
    m_pEraserBtn->setStyleSheet(panelSheet("CustomToolButton", m_strImageDir, QStringLiteral("rubber"),
                                           QStringLiteral("rubberblue"), true));
    place(m_pEraserBtn, true);
    m_pEraserBtn->setClickWidget(m_kit.eraserBox(), true);
    m_pEraserBtn->setSettingWidgetOffset(DrawingToolKit::kBoxGap);
    connect(m_pEraserBtn, &QToolButton::clicked, this, &SketchToolBarWidget::slotEraserButtonClicked);

    m_pClearBtn = new QPushButton(m_pToolPanel);
    m_pClearBtn->setStyleSheet(panelSheet("QPushButton", m_strImageDir, QStringLiteral("clear"),
                                          QStringLiteral("clearblue"), true));
    place(m_pClearBtn, false);
    connect(m_pClearBtn, &QPushButton::clicked, this, &SketchToolBarWidget::clearPainter);

    m_pUndoBtn = new QPushButton(m_pToolPanel);
    m_pUndoBtn->setStyleSheet(panelSheet("QPushButton", m_strImageDir, QStringLiteral("undo"),
                                         QStringLiteral("undoblue"), false));
    place(m_pUndoBtn, false);
    connect(m_pUndoBtn, &QPushButton::clicked, this, &SketchToolBarWidget::undoPainter);

    layout->addSpacing(8);
    auto *line = new QFrame(m_pToolPanel);
    // The style sheet selects by this name, so the border applies to this frame alone.
    line->setObjectName(QStringLiteral("line"));
    line->setFixedSize(1, 14);
    line->setStyleSheet(QStringLiteral("QFrame#line \n{\n   border:none; \n   border-right:1px solid #B2C9FF; \n}"));
    layout->addWidget(line);
    layout->addSpacing(4);
    m_pCloseBtn = new CloseAnimationButton(m_pToolPanel);
    m_pCloseBtn->installEventFilter(this);
    layout->addWidget(m_pCloseBtn);
    connect(m_pCloseBtn, &QPushButton::clicked, this, &SketchToolBarWidget::slotCloseToolBar);
}

void SketchToolBarWidget::connectHub()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalBrushSetByHotKey, this, &SketchToolBarWidget::slot_hotKeyOfBrush);
    connect(hub, &BridgeConnector::signalClearPainter, this, &SketchToolBarWidget::clearPainter);
    connect(hub, &BridgeConnector::signalExecutePainterUndo, this, &SketchToolBarWidget::undoPainter);
    connect(hub, &BridgeConnector::signalWillPainterHotKeyActivated, this,
            &SketchToolBarWidget::slotWillHotKeyActivated);
}

void SketchToolBarWidget::updateFixedSize()
{
    // Depends on m_bIsSpread, so the flag has to be changed before the call.
    setFixedSize(m_bIsSpread ? kSpreadSize : kCollapsedSize);
}

void SketchToolBarWidget::attachView(VyoPainterBase::VyoGraphicsViewBase *view)
{
    if (!view)
        return;
    m_pCurrentView = view;
    view->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    // Attaching the same view again adds no second connection, so each mode change is handled
    // once.
    connect(view, &VyoPainterBase::VyoGraphicsViewBase::currentPaintModeChange, this,
            &SketchToolBarWidget::slotToolNewChanged, Qt::UniqueConnection);
    // Size and colour get their starting values with the first view only; a later spread keeps the
    // user's choice.
    if (m_bIsFirstRegister) {
        m_kit.brushBox()->setSize(2);
        m_kit.brushBox()->setColor(4);
        m_bIsFirstRegister = false;
    }
    // The view is bound but has no tool yet; slotAnimationFinished() applies the brush.
    emit BridgeConnector::getInstance()->signalEnableGraffitiPainter(true);
}

void SketchToolBarWidget::slotSpreadToolBar()
{
    // Comes first, so that a directly connected receiver can attach the board before any tool is
    // used.
    emit signalBindToolBarToPainter();
    m_bIsSpread = true;
    // The widget takes its full 212 px at once and paintEvent() draws only the part reached so
    // far. Growing it afterwards would clip the animated bar.
    updateFixedSize();
    m_pSpreadBtn->hide();
    m_pToolPanel->show();
    m_pChalkBtn->setChecked(true);
    m_pChalkBtn->show();
    m_pChalkBtn->startRotateAnimation();
    startWidthAnimation();
}

void SketchToolBarWidget::slotCloseToolBar()
{
    if (!m_pWidthAnimation)
        return;
    // The size is left alone here: the widget has to stay wide while the bar is drawn shrinking,
    // and slotAnimationFinished() makes it narrow.
    m_bIsSpread = false;
    // The board is released at once, not after the animation, so the mouse passes through it again
    // straight away.
    uninstallPainter();
    m_pChalkBtn->hide();
    m_pToolPanel->hide();
    m_pSpreadBtn->show();
    m_pSpreadBtn->startRotateAnimation();
    startWidthAnimation();
}

void SketchToolBarWidget::startWidthAnimation()
{
    if (!m_pWidthAnimation)
        return;
    // Set before start(), so the first repaint already draws the moving bar instead of the full or
    // the collapsed look.
    m_bIsAnimating = true;
    if (m_bIsSpread) {
        m_pWidthAnimation->setStartValue(kCollapsedSize.width());
        m_pWidthAnimation->setEndValue(kSpreadSize.width());
    } else {
        m_pChalkBtn->hide();
        m_pSpreadBtn->show();
        m_pWidthAnimation->setStartValue(kSpreadSize.width());
        m_pWidthAnimation->setEndValue(kCollapsedSize.width());
    }
    m_pWidthAnimation->start();
}

void SketchToolBarWidget::slotAnimating()
{
    update();
}

// Spreading always ends on the brush with its box open.
void SketchToolBarWidget::slotAnimationFinished()
{
    // After closing, this is where the widget really drops to 40 px; after spreading the size is
    // already right. The flag is cleared before the repaint, so the final look is drawn.
    updateFixedSize();
    m_bIsAnimating = false;
    update();
    if (m_bIsSpread) {
        slotChalkChanged();
        adjustBoxPos(m_pChalkBtn, m_kit.brushBox());
    }
    // Sent after spreading and after closing alike.
    emit BridgeConnector::getInstance()->signalNotifyCursor();
}

void SketchToolBarWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (m_bIsAnimating) {
        const int w = property(kPaintWidth).toInt();
        painter.drawImage(0, 0, m_imgLeftCap);
        // At the starting width of 40 the middle is 40 - 2 * 20 = 0 wide and the caps touch. At
        // 126 it is 86 wide and the right cap begins at 106; at 212 the result matches the full
        // image.
        painter.fillRect(QRect(kCapWidth, 0, w - 2 * kCapWidth, height()), kSketchBarColour);
        painter.drawImage(w - kCapWidth, 0, m_imgRightCap);
    } else if (m_bIsSpread) {
        painter.drawImage(rect(), m_imgBackground);
    } else {
        // A transparent fill in the default composition mode changes no pixels, so the collapsed
        // bar shows just its button.
        painter.fillRect(rect(), Qt::transparent);
    }
    // Only one painter may be active on a widget, so this one ends before the base class gets the
    // event.
    painter.end();
    QWidget::paintEvent(event);
}

void SketchToolBarWidget::slotChalkClicked()
{
    slotChalkChanged();
}

void SketchToolBarWidget::slotChalkChanged()
{
    const QStringList images = m_kit.brushBox()->getImages();
    // The images are passed as first, third, second to suit setButtonStyle(). If the box gives
    // another number of them, the button keeps its present icon.
    if (images.size() == 3)
        m_pChalkBtn->setButtonStyle(images.at(0), images.at(2), images.at(1), QString());
    m_kit.applyBrush(m_pCurrentView);
    m_kit.trackDrawingTool(QStringLiteral("Brush"));
}

void SketchToolBarWidget::slotSelectBtnClicked()
{
    // Select mode has no button of its own: slotToolNewChanged() ignores it, so the last tool
    // stays checked.
    if (m_pCurrentView)
        m_pCurrentView->setCurrentPaintMode(VyoPainterBase::PaintModeSelect);
}

void SketchToolBarWidget::slotTextClicked()
{
    // The tool is applied before the box opens. Ctrl+T comes through here too, so the key opens
    // the box just as a click does.
    slotTextChanged();
    adjustBoxPos(m_pTextBtn, m_kit.textBox());
}

void SketchToolBarWidget::slotTextChanged()
{
    m_kit.applyText(m_pCurrentView);
    m_kit.trackDrawingTool(QStringLiteral("Text"));
}

void SketchToolBarWidget::slotEraserButtonClicked()
{
    // Reuses the size index last chosen in the box, so a click and a change of size share one
    // path.
    slotEraserChanged(m_kit.eraserBox()->getEraserSizeIndex());
}

void SketchToolBarWidget::slotEraserChanged(int type)
{
    // The box reports an index, which eraserSizeOf() turns into the size the board needs.
    m_kit.applyEraser(m_pCurrentView, DrawingToolKit::eraserSizeOf(type));
    m_kit.trackDrawingTool(QStringLiteral("Erase"));
}

// Clearing ends on the brush; its "Brush" event is the only one sent.
void SketchToolBarWidget::clearPainter()
{
    if (!m_pCurrentView)
        return;
    m_pCurrentView->clearAll(false);
    slotChalkChanged();
    // Clear can come from the hub while text or eraser is chosen, so the brush button is checked
    // by hand to match the tool just applied.
    m_pChalkBtn->setChecked(true);
}

void SketchToolBarWidget::undoPainter()
{
    if (!m_pCurrentView)
        return;
    // Unlike clearing, undo leaves the chosen tool and the checked button as they are.
    m_pCurrentView->slotUndo();
    m_kit.trackDrawingTool(QStringLiteral("undo"));
}

void SketchToolBarWidget::slotToolNewChanged(const VyoPainterBase::PaintMode &mode)
{
    if (!m_pCurrentView)
        return;
    // Checking one button is enough, as exclusivity unchecks the others. Modes without a button,
    // such as view and select, change nothing.
    if (mode == VyoPainterBase::PaintModeDraw)
        m_pChalkBtn->setChecked(true);
    else if (mode == VyoPainterBase::PaintModeText)
        m_pTextBtn->setChecked(true);
    else if (mode == VyoPainterBase::PaintModeErase)
        m_pEraserBtn->setChecked(true);
}

void SketchToolBarWidget::slotWillHotKeyActivated(int key, Qt::KeyboardModifiers modifier)
{
    if (!m_pCurrentView)
        return;
    // An exact match: Ctrl together with Shift is ignored. The return below ends all Ctrl
    // combinations, so they never act as Alt keys.
    if (modifier == Qt::ControlModifier) {
        if (key == Qt::Key_P)
            slotChalkClicked();
        else if (key == Qt::Key_T)
            slotTextClicked();
        else if (key == Qt::Key_O)
            slotEraserButtonClicked();
        return;
    }
    if (modifier != Qt::AltModifier)
        return;
    // The checked button decides whose box handles the key. With the eraser checked, an Alt key
    // does nothing.
    if (m_pChalkBtn->isChecked())
        m_kit.brushBox()->applyHotKey(key);
    else if (m_pTextBtn->isChecked())
        m_kit.textBox()->applyHotKey(key);
}

void SketchToolBarWidget::slot_hotKeyOfBrush()
{
    // Both slots show or hide the panel at once, so its visibility already tells the new state
    // while the animation is still running.
    if (m_pToolPanel->isVisible())
        slotCloseToolBar();
    else
        slotSpreadToolBar();
}

void SketchToolBarWidget::uninstallPainter()
{
    if (!m_pCurrentView)
        return;
    qInfo() << "draw over";
    m_kit.hideBoxes();
    // The signal is still connected here, but view mode matches no branch in slotToolNewChanged(),
    // so no button changes.
    m_pCurrentView->setCurrentPaintMode(VyoPainterBase::PaintModeView);
    m_pCurrentView->clearSelectedItems();
    m_pCurrentView->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    emit BridgeConnector::getInstance()->signalEnableGraffitiPainter(false);
    // Has to come before the pointer is cleared, since it needs the view. After that, mode changes
    // on this board no longer touch the bar.
    disconnect(m_pCurrentView, &VyoPainterBase::VyoGraphicsViewBase::currentPaintModeChange, this,
               &SketchToolBarWidget::slotToolNewChanged);
    m_pCurrentView = nullptr;
}

void SketchToolBarWidget::hideToolPopups()
{
    // Drops the board's selection as well as the boxes, but keeps the paint mode, so the tool
    // stays in use.
    if (m_pCurrentView)
        m_pCurrentView->clearSelectedItems();
    m_kit.hideOpenBoxes();
}

QString SketchToolBarWidget::toolTipText(QObject *button) const
{
    const auto tip = [](const char *label, const QString &keys) {
        return tr(label) + QLatin1Char(' ') + keys;
    };
    // Fixed keys are turned into the platform's own notation, while the brush hot key is shown
    // just as the settings give it.
    const auto fixed = [](const char *keys) {
        return QKeySequence(QLatin1String(keys)).toString(QKeySequence::NativeText);
    };
    if (button == m_pSpreadBtn)
        return tip("Paintbrush", brushHotKey());
    if (button == m_pChalkBtn)
        return tip("Brush", fixed("Ctrl+P"));
    if (button == m_pTextBtn)
        return tip("Text", fixed("Ctrl+T"));
    if (button == m_pEraserBtn)
        return tip("Eraser", fixed("Ctrl+O"));
    if (button == m_pClearBtn)
        return tip("Clear", fixed("Ctrl+E"));
    if (button == m_pUndoBtn)
        return tip("Undo", fixed("Ctrl+Z"));
    if (button == m_pCloseBtn)
        return tip("Disable Paintbrush", brushHotKey());
    // Empty for the style boxes, which share the event filter but have no tip.
    return QString();
}

bool SketchToolBarWidget::eventFilter(QObject *watched, QEvent *event)
{
    const bool pickerButton = watched == m_pChalkBtn || watched == m_pTextBtn || watched == m_pEraserBtn;
    const QString tip = toolTipText(watched);
    // Only the bar's own buttons have a tip text, which is what makes the cast valid. Pressing a
    // picker button hides its tip at once, so the tip does not stay up beside an opening box.
    if (!tip.isEmpty() && event->type() == QEvent::Enter)
        DrawingToolKit::showButtonToolTip(static_cast<QWidget *>(watched), tip, kToolTipRise, kToolTipMs);
    else if (!tip.isEmpty()
             && (event->type() == QEvent::Leave || (pickerButton && event->type() == QEvent::MouseButtonPress)))
        QCustomToolTip::hideText();
    // The eraser box is left out because it has no Alt keys.
    const bool box = watched == m_kit.brushBox() || watched == m_kit.textBox();
    if (box && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Passes Alt keys on while a box has the focus. The event is not consumed, so the box
        // receives it as well.
        if (key->modifiers() == Qt::AltModifier)
            slotWillHotKeyActivated(key->key(), key->modifiers());
    }
    return QWidget::eventFilter(watched, event);
}
