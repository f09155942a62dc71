/*
 * Runs the round tool menu: an inner ring, an outer tool ring, pop-outs and a folded form, of
 * which setModel() shows the ones that fit the current model. updateButtons() builds the buttons
 * from the config and hands them to the rings; their clicks change the model and leave through
 * onClicked(). Presses and moves arrive in event(), which drags the window and docks it, folded,
 * at a screen edge. An idle timer folds the menu too. Whenever a child appears, goes or changes
 * size, the window mask is worked out again from the children, so most paths end in updateMask().
 */
#include "CircleBarWidget.h"

#include "AdvanceWidget.h"
#include "ChatNumberWidget.h"
#include "CircleBarPlacement.h"
#include "FollowContainer.h"
#include "HandupHandler.h"
#include "HandupToolButton.h"
#include "InCircleWidget.h"
#include "RubberCircleWidget.h"
#include "ShrinkCircleWidget.h"
#include "ToolBarWidgets/ToolConfig.h"
#include "ToolCircleWidget.h"
#include "VyoFontSector.h"

#include <QDebug>
#include <QMouseEvent>


namespace {

const QString kTrackSelection = QStringLiteral("ClassroomToolbarSelection");

} // namespace

// The order matters: the radii come before the size, the size before the circle path and the
// children, which are centred on rect(), and the children before connectRings(), which connects
// their signals.
CircleBarWidget::CircleBarWidget(double scale, QWidget *parent)
    : QWidget(parent)
    , m_radii(scale)
    , m_hideTimer(this)
{
    m_layout.setRadii(m_radii);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocus(Qt::ActiveWindowFocusReason);
    m_config = new CircleBarConfig(this);
    m_hideTimer.setObjectName(QStringLiteral("hideTimer"));
    connect(&m_hideTimer, &QTimer::timeout, this, &CircleBarWidget::circleHide);
    // One idle minute; event() starts the count again on presses, releases and touches. The timer
    // repeats, so a menu left alone gets circleHide() more than once.
    m_hideTimer.setInterval(60000);
    m_hideTimer.start();
    m_chatNumberWidget = new ChatNumberWidget(
        {QStringLiteral(":/images/CircleBar/red_dot.svg"), QStringLiteral(":/images/CircleBar/red_dot1.svg")}, scale,
        this);
    m_chatNumberWidget->setObjectName(QStringLiteral("chatNumberWidget"));
    setChatNumberShow(false);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setContentsMargins(0, 0, 0, 0);
    // Twice the outermost radius plus 4 px to spare on each side: a radius of 200 gives a square
    // of 408 px.
    const int side = int(2 * m_radii.max + 8);
    resize(side, side);
    m_circlePath.addEllipse(QPointF(rect().center()), m_radii.toolCircle, m_radii.toolCircle);
    m_followContainer = new FollowContainer(this);
    m_followContainer->setObjectName(QStringLiteral("followContainer"));
    createSubWidgets();
    connectRings();
    // The glide has brought the window to an edge, and docking follows here. borderAdjust() goes
    // first because the follow row's position depends on the docked state and side it sets.
    connect(&m_glide, &CircleBarGlide::edgeReached, this, [this](bool toRight) {
        borderAdjust(toRight ? BORDER_RIGHT : BORDER_LEFT);
        adjustFollowWidgetLayout(false);
        adjustFollowWidgetPos();
        updateMask();
    });
    adjustChatNumberPosition();
}

CircleBarWidget::~CircleBarWidget()
{
    // The children outlive this part of the menu: what they send while they
    // hide and go must not reach it.
    for (QObject *child : children()) {
        // The connections to lambdas go as well, since they were made with this object as their
        // receiver. QWidget's destructor deletes the children after this class's own members are
        // gone, so a late Hide event or signal would otherwise work on dead members.
        child->disconnect(this);
        child->removeEventFilter(this);
    }
}

// Makes the children that live as long as the menu. updateSize() resizes the rings and the folded
// ring in place, while buttons and pop-outs are made anew by updateButtons().
void CircleBarWidget::createSubWidgets()
{
    const double s = m_radii.scale;
    m_toolCircle = new ToolCircleWidget(m_radii.toolCircle, m_radii.inCircle, m_radii.max, s, this);
    m_toolCircle->setObjectName(QStringLiteral("toolCircle"));
    centre(m_toolCircle);
    m_toolCircle->installEventFilter(this);
    m_toolCircle->hide();
    setToolCircleMask();
    m_inCircle = new InCircleWidget(m_radii.inCircle, m_radii.center, m_radii.max, s, this);
    m_inCircle->setObjectName(QStringLiteral("inCircle"));
    centre(m_inCircle);
    m_inCircle->installEventFilter(this);
    m_shrinkWidget = new ShrinkCircleWidget(m_radii.center + 10 * s, s, this);
    m_shrinkWidget->setObjectName(QStringLiteral("shrinkWidget"));
    m_handupHandler = new HandupHandler(this);
    m_handupHandler->setObjectName(QStringLiteral("handupHandler"));
    m_advanceWidget = new AdvanceWidget(s, this);
    m_advanceWidget->setObjectName(QStringLiteral("advanceWidget"));
    m_advanceWidget->setShowText(m_showText);
    m_advanceWidget->installEventFilter(this);
}

void CircleBarWidget::connectRings()
{
    connect(m_toolCircle, &ToolCircleWidget::mouseInToolCircle, this,
            [this](const QString &name) { updateActiveSelectButton(name); });
    connect(m_shrinkWidget, &ShrinkCircleWidget::showToolbar, this, [this](bool hasChat) {
        emit trackSignal(kTrackSelection, QStringLiteral("恢复圆盘大小"));
        // Undocks before choosing the model, because updateModel() may find its model already set
        // and then leaves the border flag alone.
        setIsBorder(false);
        updateModel();
        VyoSectorToolButton *chat = button(ToolConfig::ButtonChat);
        if (hasChat && chat && chat->isEnabled()) {
            // Emitting the button's own signal runs the handlers from createConnect(), so opening
            // the chat from the folded menu reaches listeners as onClicked(), just like a click on
            // the button.
            emit chat->clicked(true);
            chat->changeChecked(true);
            chat->setPressedLook(false);
        }
    });
    connect(m_shrinkWidget, &ShrinkCircleWidget::animationFinish, this, [this] {
        updateMask();
        update();
    });
    connect(m_handupHandler, &HandupHandler::handupState, this, [this](bool handUp) {
        if (handUp)
            emit trackSignal(kTrackSelection, QStringLiteral("举手"));
        emit changeHandUpState(handUp);
    });
    connect(m_advanceWidget, &AdvanceWidget::redo, this, [this] { emit onClicked(true, ToolConfig::ButtonAdvance); });
    connect(m_advanceWidget, &AdvanceWidget::hideAdvance, this, [this] {
        setCircleShow(SHOW_NORMAL);
        m_advanceWidget->hide();
    });
    connect(m_inCircle, &InCircleWidget::mouseInInCircle, this, [this](const QString &name) {
        // Hovering the replace button leaves the advance panel open, as that button is the one
        // that opens it; other names close the panel.
        if (name == ToolConfig::ButtonReplace)
            return;
        m_advanceWidget->hide();
        updateActiveSelectButton(name);
    });
    connect(m_inCircle, &InCircleWidget::changeCircleShow, this, [this] {
        emit trackSignal(kTrackSelection, QStringLiteral("最小化圆盘"));
        // From the expanded or folded form this goes back to the model of the checked tool. From
        // the normal form it opens the tool ring, unless that ring has no buttons and would open
        // empty.
        if (m_circleShow != SHOW_NORMAL)
            updateModel();
        else if (!m_buttonSet.toolRing().isEmpty())
            setModel(MODEL_TOOL);
    });
}

// Works in whole pixels: in a menu of 408 px a child of 200 px goes to 203 - 99 = 104, which
// leaves 104 px on both sides.
void CircleBarWidget::centre(QWidget *child) const
{
    child->move(rect().center() - child->rect().center());
}

// Limits the tool ring to an ellipse 4 px wider than its radius all round. A radius of 150 gives a
// 308 px square that starts 154 px left of and above the centre.
void CircleBarWidget::setToolCircleMask()
{
    const int r = int(m_radii.toolCircle);
    const QPoint corner = m_toolCircle->rect().center() - QPoint(r + 4, r + 4);
    m_toolCircle->setMaskRegion(QRegion(QRect(corner, QSize(2 * r + 8, 2 * r + 8)), QRegion::Ellipse));
}

// Applies a new scale in the constructor's order: radii, size, path, then the rings that are
// centred on the new rectangle. It makes no new buttons or pop-outs; that is left to
// updateButtons().
void CircleBarWidget::updateSize(double scale)
{
    m_radii = CircleBarRadii(scale);
    m_layout.setRadii(m_radii);
    const int side = int(2 * m_radii.max + 8);
    resize(side, side);
    // addEllipse() appends to a path, so the old circle would stay in it without this reset.
    m_circlePath = QPainterPath();
    m_circlePath.addEllipse(QPointF(rect().center()), m_radii.toolCircle, m_radii.toolCircle);
    m_toolCircle->updateSize(m_radii.toolCircle, m_radii.inCircle, m_radii.max, scale);
    centre(m_toolCircle);
    setToolCircleMask();
    m_inCircle->updateSize(m_radii.inCircle, m_radii.center, m_radii.max, scale);
    centre(m_inCircle);
    m_shrinkWidget->updateSize(m_radii.center + 10 * scale, scale);
}

// Connects by the button's name, not by the sector it sits in. The handler that changes the model
// is connected before the general onClicked() at the end, and Qt calls slots in the order of
// connection, so listeners hear of a click when the model has already changed.
void CircleBarWidget::createConnect(VyoSectorToolButton *target, const QString &name)
{
    if (name == ToolConfig::ButtonReplace) {
        connect(target, &VyoSectorToolButton::clicked, this, [this, target](bool checked) {
            if (!checked)
                return;
            // Puts the panel's right edge 5 scaled px to the right of the button's outer point and
            // its top 5 px above it. At scale 1 a panel 300 px wide starts 295 px left of that
            // point.
            const QPoint corner = rect().center() + target->outerPoint()
                - QPoint(int(m_advanceWidget->width() - 5 * m_radii.scale), int(5 * m_radii.scale));
            m_advanceWidget->move(corner);
            m_advanceWidget->showDelayed();
            setModel(MODEL_ADVANCE);
        });
    } else if (name == ToolConfig::ButtonRubber || name == ToolConfig::ButtonChalk) {
        const CIRCLEBAR_MODEL own = name == ToolConfig::ButtonRubber ? MODEL_RUBBER : MODEL_CHALK;
        // A checked click on the tool whose model is already open closes its pop-out again: in the
        // normal model chalk opens the chalk model, and the next checked click returns to normal.
        // Unchecking leaves the model alone.
        connect(target, &VyoSectorToolButton::clicked, this, [this, own](bool checked) {
            if (checked)
                setModel(m_model == own ? MODEL_NORMAL : own);
        });
    } else if (name == ToolConfig::ButtonFile) {
        // The file button speaks for the cloud disk: one click is reported first as
        // ButtonCloudDisk, then under its own name by the general connection below.
        connect(target, &VyoSectorToolButton::clicked, this,
                [this](bool checked) { emit onClicked(checked, ToolConfig::ButtonCloudDisk); });
    } else if (name == ToolConfig::ButtonNone || name == ToolConfig::ButtonSelect) {
        connect(target, &VyoSectorToolButton::clicked, this, [this](bool checked) {
            if (checked)
                setModel(MODEL_NORMAL);
        });
    }
    connect(target, &VyoSectorToolButton::clicked, this, [this, name](bool checked) { emit onClicked(checked, name); });
}

// The name decides what the button does and its picture and text; geometryName decides the sector,
// radii, offset, text colour and enabled state. The two differ only when switchButton() puts one
// button in another's place.
VyoSectorToolButton *CircleBarWidget::makeButton(const QString &name, const QString &geometryName)
{
    const CircleBarButtonConfig info = m_config->getButtonInfo(name);
    const double start = m_layout.startAngle(geometryName);
    const double end = start + m_layout.perAngle(geometryName);
    const QPainterPath path = m_layout.sectorPath(geometryName);
    VyoSectorToolButton *made = nullptr;
    // The hand-up button gets its own class and is given to the handler, whose handupState signal
    // is what the menu passes on as changeHandUpState().
    if (name == ToolConfig::ButtonHandup && m_buttonSet.isBase(name)) {
        auto *handup = new HandupToolButton(tr("Handup"), start, end, path, m_radii.scale, true, this);
        m_handupHandler->setButton(handup);
        made = handup;
    } else {
        made = new VyoSectorToolButton(name, start, end, path, m_radii.scale, info.text, this);
    }
    // Fully transparent, written as alpha, red, green and blue, so the sector gets no visible
    // border or fill colour.
    const QColor clear(QStringLiteral("#00000000"));
    made->setBorderColors(clear, clear);
    made->setFillColors(clear, clear);
    made->setTextColors(m_layout.textColor(geometryName), QColor(QStringLiteral("#FFFFFF")));
    const QPoint offset = m_layout.buttonOffset(geometryName, m_config->getCircleType());
    made->setOffset(offset.x(), offset.y());
    made->setShowText(m_showText);
    made->setImage(info.images);
    made->setDescription(info.text);
    made->setMomentary(info.isMomentary);
    made->setKeepChecked(info.isKeepChecked);
    made->setRadii(m_layout.insideRadius(geometryName), m_layout.outsideRadius(geometryName));
    if (m_buttonSet.isBase(geometryName))
        made->setEnabled(m_buttonSet.baseEnabled(geometryName));
    createConnect(made, name);
    return made;
}

void CircleBarWidget::placeButton(const QString &name, VyoSectorToolButton *made)
{
    m_buttonSet.place(name, made, m_layout.isOutside(name), m_layout.isInside(name));
}

void CircleBarWidget::createBaseButtons()
{
    // A copy, so the loop holds even if placing a button changes the set. The bool of each entry
    // isn't tested here: a base button is made either way, and makeButton() sets whether it is
    // enabled.
    const QMap<QString, bool> base = m_buttonSet.baseAllowed();
    for (auto it = base.begin(); it != base.end(); ++it)
        placeButton(it.key(), makeButton(it.key(), it.key()));
}

void CircleBarWidget::createPainterButtons()
{
    const QStringList painter = m_buttonSet.painterAllowed();
    for (const QString &name : painter)
        placeButton(name, makeButton(name, name));
}

// Needs the buttons in place, because the eraser ring is given the rubber button. The pop-outs are
// new on each call and the old connections died with the old ones, so connecting again doesn't
// double a signal.
void CircleBarWidget::createSubWidget()
{
    m_popOuts.rebuild(this, m_radii, m_config->getCircleType(), m_showText, button(ToolConfig::ButtonRubber), this);
    VyoFontSector *font = m_popOuts.font();
    connect(font, &VyoFontSector::fontStyleChanged, this, [this] {
        setFontImage(ToolConfig::ButtonChalk);
        emit fontStyleChanged();
    });
    connect(font, &VyoFontSector::updateUI, this, &CircleBarWidget::updateMask);
    connect(font, &VyoFontSector::showFontWidget, this, [this] { setModel(MODEL_CHALK); });
    connect(font, &VyoFontSector::track, this, &CircleBarWidget::trackDrawingMenuSignal);
    RubberCircleWidget *rubber = m_popOuts.rubber();
    connect(rubber, &RubberCircleWidget::showRubberWidget, this, [this] { setModel(MODEL_RUBBER); });
    connect(rubber, &RubberCircleWidget::rubberChanged, this, &CircleBarWidget::rubberChanged);
    connect(rubber, &RubberCircleWidget::track, this, &CircleBarWidget::trackDrawingMenuSignal);
    connect(m_popOuts.files(), &FileCircleWidget::openFile, this, &CircleBarWidget::openFile);
}

// Builds the menu's buttons anew from the config. Each step feeds the next: the allowed names, the
// layout made from them, the buttons made from the layout, the pop-outs, and last the rings, which
// take the finished buttons.
void CircleBarWidget::updateButtons()
{
    clearButtons();
    m_buttonSet.allow(m_config->getBaseButtonsAllow(), m_config->getPainterButtonsAllow());
    m_layout.refresh(*m_config, m_buttonSet.baseAllowed(), m_buttonSet.painterAllowed());
    createBaseButtons();
    createPainterButtons();
    createSubWidget();
    m_toolCircle->setButtons(m_buttonSet.toolRing());
    m_toolCircle->setActiveImages(m_layout.moreSelectImages());
    const int bottom = m_layout.bottomNames().size();
    // The background depends on how many names sit at the bottom: none gives more_circle2.svg,
    // three give more_circle3_3.svg.
    m_toolCircle->setBackgroundImages(
        {bottom == 0 ? QStringLiteral(":/images/CircleBar/moreCircle/more_circle2.svg")
                     : QStringLiteral(":/images/CircleBar/moreCircle/more_circle3_%1.svg").arg(bottom)});
    m_inCircle->setButtons(m_buttonSet.innerRing(), m_layout.insideNames());
    // One ring at most gets the hand-up handler, with the tool ring first; the other is given null
    // so that it drops a handler from an earlier set of buttons.
    const bool handupOnTool = m_buttonSet.toolRing().contains(ToolConfig::ButtonHandup);
    const bool handupInside = !handupOnTool && m_buttonSet.innerRing().contains(ToolConfig::ButtonHandup);
    m_toolCircle->setHandupHandler(handupOnTool ? m_handupHandler : nullptr);
    m_inCircle->setHandupHandler(handupInside ? m_handupHandler : nullptr);
    adjustChatNumberPosition();
    // Feeds the present count through again, since the new chat button may be missing, disabled or
    // on another ring than the old one.
    chatCountChange(m_chatNumberWidget->getCount());
    updateVisibleState();
    setFontImage(ToolConfig::ButtonChalk);
    setModel(MODEL_NORMAL);
    // setModel() returns early if the menu was already normal, so the mask and the picture are
    // brought up to date here.
    updateMask();
    update();
}

void CircleBarWidget::setCircleType(CIRCLEBAR_TYPE type)
{
    clearButtons();
    // The type has to change before the rebuild, which reads it for the button offsets and the
    // pop-outs.
    m_config->setCircleType(type);
    updateButtons();
}

void CircleBarWidget::clearButtons()
{
    m_buttonSet.clear();
}

void CircleBarWidget::switchButton(const QString &name, const QString &newName)
{
    if (!m_buttonSet.button(name))
        return;
    // The new button takes over the old one's sector. If the layout has no positive start angle
    // for the old name, the new name's sector is used: after A was switched to B in A's place,
    // switching back lands on A's sector when B has none.
    const QString geometryName = m_layout.startAngle(name) <= 0 ? newName : name;
    QPointer<VyoSectorToolButton> replacement = makeButton(newName, geometryName);
    replacement->setEnabled(m_buttonSet.baseEnabled(geometryName));
    const QPointer<VyoSectorToolButton> old = m_buttonSet.replace(name, newName, replacement);
    m_inCircle->switchButton(old, replacement);
    m_toolCircle->switchButton(old, replacement);
    // Deleted last, because both rings are asked to swap the old pointer for the new one and need
    // it alive until then.
    delete old.data();
}

void CircleBarWidget::openFile(int type, bool open)
{
    const QString name = type == 0 ? ToolConfig::ButtonCloudDisk
        : type == 1                ? ToolConfig::ButtonLoadFileImage
                                   : ToolConfig::ButtonLoadImage;
    emit onClicked(open, name);
    updateModel();
    updateActiveSelectButton(QString());
}

void CircleBarWidget::setCircleShow(CIRCLEBAR_SHOW show)
{
    m_circleShow = show;
    // The inner ring knows two states: 1 for normal, and 2 for both expanded and folded.
    m_inCircle->setCircleShow(show == SHOW_NORMAL ? 1 : 2);
}

// The one place where m_model changes. It first settles the show state and the badge, then hides
// what the new model doesn't use, shows what it does, and places the badge last, since that
// depends on the model and on where the folded ring was moved. With bUpdate false the caller has
// to refresh the mask and repaint.
void CircleBarWidget::setModel(CIRCLEBAR_MODEL model, bool bUpdate)
{
    // Even in the same model a tool may have been checked or unchecked, so the pop-outs are
    // matched again. In the normal model, unchecking chalk hides its tab this way.
    if (model == m_model) {
        updateExtendShow();
        return;
    }
    setCircleShow(model == MODEL_TOOL ? SHOW_EXPAND : model == MODEL_SHRINK ? SHOW_SHRINK : SHOW_NORMAL);
    m_model = model;
    // With drawing tools allowed, the badge shows only in the tool and folded models: three unread
    // messages stay unmarked in the normal model and show once the tool ring opens. Without
    // drawing tools the count alone decides.
    if (model != MODEL_TOOL && model != MODEL_SHRINK && !m_buttonSet.painterAllowed().isEmpty())
        setChatNumberShow(false);
    else
        setChatNumberShow(m_chatNumberWidget->getCount() != 0);
    if (model != MODEL_TOOL)
        m_toolCircle->hide();
    m_inCircle->setWidgetShow(model != MODEL_SHRINK);
    m_inCircle->updateMask();
    if (model != MODEL_FILE) {
        if (m_popOuts.files())
            m_popOuts.files()->hide();
        if (VyoSectorToolButton *file = button(ToolConfig::ButtonFile))
            file->changeChecked(false);
    }
    m_shrinkWidget->setVisible(model == MODEL_SHRINK);
    m_shrinkWidget->moveCentreTo(rect().center());
    // A change of model always ends docking, even a change to the folded model. Docking code must
    // therefore set the border after calling setModel().
    m_shrinkWidget->setBorder(false, BORDER_LEFT);
    setIsBorder(false);
    if (model != MODEL_ADVANCE)
        m_advanceWidget->hide();
    if (model == MODEL_CHALK && m_popOuts.font())
        m_popOuts.font()->showSectors();
    else if (model == MODEL_TOOL)
        m_toolCircle->show();
    else if (model == MODEL_SHRINK)
        updateShrinkDetailImage();
    updateExtendShow();
    adjustChatNumberPosition();
    if (bUpdate) {
        updateMask();
        update();
    }
}

void CircleBarWidget::updateExtendShow()
{
    m_popOuts.follow(m_model, button(ToolConfig::ButtonChalk), button(ToolConfig::ButtonRubber));
}

// Picks the model from the checked tool, chalk before rubber. Other tools have no pop-out here and
// give the normal model.
void CircleBarWidget::updateModel()
{
    VyoSectorToolButton *chalk = button(ToolConfig::ButtonChalk);
    VyoSectorToolButton *rubber = button(ToolConfig::ButtonRubber);
    if (chalk && chalk->isChecked())
        setModel(MODEL_CHALK);
    else if (rubber && rubber->isChecked())
        setModel(MODEL_RUBBER);
    else
        setModel(MODEL_NORMAL);
}

// Brings the menu in line with a state set from outside. Base buttons are set directly, drawing
// tools exclude one another, and some names are mirrored on a second button or in the file ring.
void CircleBarWidget::setActionChecked(const QString &name, bool checked)
{
    VyoSectorToolButton *target = button(name);
    if (m_buttonSet.isBase(name) && target) {
        target->changeChecked(checked);
        target->setPressedLook(false);
    }
    if (name == ToolConfig::ButtonScreenshot && m_buttonSet.isBase(ToolConfig::ButtonScanImage)) {
        if (VyoSectorToolButton *scan = button(ToolConfig::ButtonScanImage))
            scan->changeChecked(checked);
    }
    if (isDrawingTool(name)) {
        if (checked) {
            // Drawing tools are exclusive: checking one unchecks the other allowed ones in the
            // same pass.
            for (const QString &tool : m_buttonSet.painterAllowed()) {
                if (VyoSectorToolButton *drawing = button(tool))
                    drawing->changeChecked(tool == name);
            }
            if (name == ToolConfig::ButtonNone || name == ToolConfig::ButtonSelect) {
                setModel(MODEL_NORMAL);
            } else if (name == ToolConfig::ButtonChalk) {
                // A folded menu unfolds to normal, and an open eraser ring gives way to the pen's
                // sectors. In other models chalk leaves the model as it is.
                if (m_model == MODEL_SHRINK)
                    setModel(MODEL_NORMAL);
                else if (m_model == MODEL_RUBBER)
                    setModel(MODEL_CHALK);
                emit onClicked(true, ToolConfig::ButtonChalk);
                if (m_popOuts.rubber() && m_popOuts.rubber()->isVisible())
                    m_popOuts.rubber()->hide();
            } else if (name == ToolConfig::ButtonText) {
                setModel(MODEL_TOOL);
            }
            // The branches above may leave the model unchanged, yet the checked tool is new, so
            // the pop-outs have to be matched to it here.
            updateExtendShow();
            updateMask();
        } else if (target) {
            target->changeChecked(false);
        }
        update();
        updateShrinkDetailImage();
    }
    m_inCircle->update();
    if (m_popOuts.files())
        m_popOuts.files()->setActionChecked(name, checked);
    // The file button reports its clicks as ButtonCloudDisk, so the state of that action is shown
    // on it in turn.
    if (name == ToolConfig::ButtonCloudDisk && m_buttonSet.isBase(ToolConfig::ButtonFile)) {
        if (VyoSectorToolButton *file = button(ToolConfig::ButtonFile))
            file->changeChecked(checked);
    }
    if (checked)
        updateActiveSelectButton(name);
    update();
}

void CircleBarWidget::setActionEnable(const QString &name, bool enable)
{
    if (VyoSectorToolButton *target = button(name))
        target->setEnabled(enable);
    if (m_popOuts.files())
        m_popOuts.files()->setActionEnable(name, enable);
}

void CircleBarWidget::setDisable()
{
    for (const QPointer<VyoSectorToolButton> &target : m_buttonSet.all()) {
        if (target)
            target->setEnabled(false);
    }
}

void CircleBarWidget::resetButtons()
{
    // Works on a copy, because click handlers may change the set while the loop runs; the
    // QPointers tell if a button has been deleted meanwhile. Drawing tools keep their state,
    // whereas resetBaseButtons() goes by isBase() alone.
    const auto all = m_buttonSet.all();
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (it.value() && it.value()->isChecked() && !isDrawingTool(it.key()))
            it.value()->click(false);
    }
}

void CircleBarWidget::resetBaseButtons()
{
    const auto all = m_buttonSet.all();
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (it.value() && it.value()->isChecked() && m_buttonSet.isBase(it.key()))
            it.value()->click(false);
    }
}

void CircleBarWidget::setActionPressed(const QString &name, bool pressed)
{
    if (VyoSectorToolButton *target = button(name))
        target->click(pressed);
}

// Clears the mark on both rings, then looks for the tool to mark. If the name is a drawing tool,
// it is marked only when checked, and other checked tools are unchecked: for chalk, with chalk and
// rubber both checked, chalk is marked and rubber unchecked. For other names the first checked
// tool in the list is marked and nothing is unchecked.
void CircleBarWidget::updateActiveSelectButton(const QString &name)
{
    m_toolCircle->updateActiveSelectButton(QStringLiteral("null"));
    m_inCircle->updateActiveSelectButton(QStringLiteral("null"));
    QString active;
    for (const QString &tool : m_buttonSet.painterAllowed()) {
        VyoSectorToolButton *drawing = button(tool);
        if (!drawing)
            continue;
        if (isDrawingTool(name)) {
            if (tool == name && drawing->isChecked())
                active = name;
            else if (tool != name && drawing->isChecked())
                drawing->changeChecked(false);
        } else if (active.isEmpty() && drawing->isChecked()) {
            active = tool;
        }
    }
    if (active.isEmpty())
        return;
    m_toolCircle->updateActiveSelectButton(active);
    m_inCircle->updateActiveSelectButton(active);
}

// Cuts the window to the area its visible children cover; outside it the menu neither paints nor
// takes the mouse. An empty region keeps the old mask, and maskChange() is sent only when the
// region differs.
void CircleBarWidget::updateMask()
{
    if (!isVisible())
        return;
    const QRegion region = childrenRegion();
    if (region.isNull()) {
        qInfo() << "region is null";
        return;
    }
    if (region != mask()) {
        setMask(region);
        emit maskChange();
    }
}

void CircleBarWidget::setRadio(int radius)
{
    m_radio = radius;
    m_inCircle->setRadio(radius);
    const QPoint c = rect().center();
    // A round mask, which lasts until updateMask() next finds another region under the children.
    setMask(QRegion(QRect(c - QPoint(radius, radius), QSize(2 * radius, 2 * radius)), QRegion::Ellipse));
}

int CircleBarWidget::getShrinkWidgetWidth() const
{
    return m_shrinkWidget ? m_shrinkWidget->shrinkWidth() : 0;
}

bool CircleBarWidget::isChalkExtendShow() const
{
    return m_popOuts.font() && m_popOuts.font()->isColorExtended();
}

QWidget *CircleBarWidget::getGrabWidget() const
{
    return m_inCircle;
}

BoardBrushTool CircleBarWidget::getBrushTool() const
{
    // There is no font sector before the first updateButtons(), so a default brush is returned
    // until then; the font setters below do nothing in that time.
    return m_popOuts.font() ? m_popOuts.font()->brushTool() : BoardBrushTool();
}

void CircleBarWidget::onFontNumberChange(int index)
{
    if (m_popOuts.font())
        m_popOuts.font()->selectShapeIndex(index);
}

void CircleBarWidget::onFontColorChange(int index)
{
    if (m_popOuts.font())
        m_popOuts.font()->selectColorIndex(index);
}

void CircleBarWidget::onFontColorChangeNext()
{
    if (m_popOuts.font())
        m_popOuts.font()->selectNextColor();
}

void CircleBarWidget::onFontColorChangeForward()
{
    if (m_popOuts.font())
        m_popOuts.font()->selectPreviousColor();
}

// Gives the chalk button pictures that match the pen's present choice. Image lists are filled for
// chalk alone, so another name would hand its button empty ones.
void CircleBarWidget::setFontImage(const QString &name)
{
    QStringList normal;
    QStringList checked;
    if (name == ToolConfig::ButtonChalk && m_popOuts.font()) {
        normal = m_popOuts.font()->chalkNormalImages();
        checked = m_popOuts.font()->chalkImages();
    }
    if (VyoSectorToolButton *target = button(name))
        target->setImages(normal, checked, normal);
    update();
}

// Shows the checked drawing tool on the folded ring; chalk uses the pen's current pictures. With
// no tool checked the last picture stays, and an empty tool ring clears it.
void CircleBarWidget::updateShrinkDetailImage()
{
    if (m_buttonSet.toolRing().isEmpty()) {
        m_shrinkWidget->setDetailImages({});
        return;
    }
    for (const QString &tool : m_buttonSet.painterAllowed()) {
        VyoSectorToolButton *drawing = button(tool);
        if (!drawing || !drawing->isChecked())
            continue;
        if (tool != ToolConfig::ButtonChalk)
            m_shrinkWidget->setDetailImages(CircleBarLayout::shrinkDetailImages(tool));
        else if (m_popOuts.font())
            m_shrinkWidget->setDetailImages(m_popOuts.font()->chalkImages());
    }
}

QPoint CircleBarWidget::globalCentre() const
{
    return mapToGlobal(rect().center());
}

QRect CircleBarWidget::getToolbarRect() const
{
    const double r = CircleBarPlacement::toolbarRadius(m_config->getCircleType(), m_model, m_radii);
    // Corner and side are cut to whole pixels separately: a radius of 150.7 starts 150 px from the
    // centre and gives a side of 301.
    return QRect(globalCentre() - QPoint(int(r), int(r)), QSize(int(2 * r), int(2 * r)));
}

QRect CircleBarWidget::getCircleGlobalCenterRect() const
{
    const double r = m_radii.center;
    return QRect(globalCentre() - QPoint(int(r), int(r)), QSize(int(2 * r), int(2 * r)));
}

QSize CircleBarWidget::getVisibleSize() const
{
    const int side = int(2 * CircleBarPlacement::visibleRadius(m_model, m_radii));
    return QSize(side, side);
}

bool CircleBarWidget::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        qDebug() << "=======MouseButtonPress========";
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint fromCentre = mouse->pos() - QPoint(width() / 2, height() / 2);
        if (m_drag.press(fromCentre, mouse->globalPos(), m_radii.inCircle)) {
            qDebug() << "=======MouseButtonPress1========";
            setMoved(false);
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        qDebug() << "=======MouseButtonRelease========";
        m_drag.release();
        break;
    case QEvent::MouseMove: {
        // A docked menu doesn't follow the mouse; it has to be unfolded first, which clears
        // m_isBorder.
        if (!m_drag.isPressed() || m_isBorder)
            break;
        const QPoint global = static_cast<QMouseEvent *>(event)->globalPos();
        if (const std::optional<QPoint> delta = m_drag.step(global, m_isMoved, getScreenRect(), globalCentre())) {
            setMoved(true);
            // Moves the top-level window, which may be a parent of the menu. The centre is read
            // again after the move, so the edge test sees the new position, and docking there ends
            // the drag.
            window()->move(window()->pos() + *delta);
            updateBorderState(globalCentre());
        }
        break;
    }
    case QEvent::Hide:
    // A release outside the menu may never arrive here, so leaving or hiding ends the drag as
    // well.
    case QEvent::Leave:
        m_drag.release();
        break;
    default:
        break;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TouchEnd:
    // Presses, releases and touches count as use and put off folding; plain mouse moves don't.
    case QEvent::TouchCancel: m_hideTimer.start(); break;
    default: break;
    }
    return QWidget::event(event);
}

// Watches the rings, pop-outs, advance panel and follow widgets: when one resizes, shows or hides,
// the follow row and the mask must fit again. The event itself is passed on.
bool CircleBarWidget::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        adjustFollowWidgetPos();
        updateMask();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void CircleBarWidget::setMoved(bool moved)
{
    m_isMoved = moved;
    m_inCircle->setMoved(moved);
    m_shrinkWidget->setMoved(moved);
    if (m_popOuts.rubber())
        m_popOuts.rubber()->setMoved(moved);
}

QRect CircleBarWidget::getScreenRect() const
{
    return CircleBarPlacement::screenRect(globalCentre());
}

void CircleBarWidget::updateBorderState(const QPoint &globalCenter)
{
    if (!isVisible())
        return;
    adjustFollowWidgetPos();
    const QRect s = getScreenRect();
    BORDER_DIRECTION side = BORDER_NONE;
    // Docks once the centre is nearer to an edge than the centre radius. With a radius of 40 on a
    // screen from 0 to 1920, x = 39 docks left and x = 1881 docks right, while 40 and 1880 dock on
    // neither side.
    if (globalCenter.x() < s.x() + m_radii.center)
        side = BORDER_LEFT;
    else if (globalCenter.x() + m_radii.center > s.x() + s.width())
        side = BORDER_RIGHT;
    if (side != BORDER_NONE) {
        if (m_isBorder)
            return;
        borderAdjust(side);
        // The follow widgets stand in a column beside a docked menu. The layout is set before the
        // position, which is worked out from the container's size.
        adjustFollowWidgetLayout(true);
        adjustFollowWidgetPos();
        updateMask();
    } else if (m_isBorder) {
        adjustFollowWidgetLayout(false);
        adjustFollowWidgetPos();
    }
}

void CircleBarWidget::borderAdjust(BORDER_DIRECTION direction)
{
    // Comes first because setModel() clears the border that the next lines set. The side is stored
    // before setIsBorder(), whose signal may lead a listener to ask for positions.
    setModel(MODEL_SHRINK);
    m_shrinkWidget->setBorder(true, direction);
    m_shrinkWidget->setDetailShow(true);
    m_shrinkWidget->setVisible(true);
    m_borderDirection = direction;
    setIsBorder(true);
    m_drag.release();
    const QRect s = getScreenRect();
    QWidget *w = window();
    const QPoint pos = CircleBarPlacement::dockedWindowPos(w->frameGeometry(), s, direction == BORDER_LEFT, width());
    w->move(pos);
    qDebug() << "=====pos=======" << w->pos() << s;
    setMoved(false);
    // setModel() placed the badge before the folded ring was told its edge, or returned early, so
    // it is placed again.
    adjustChatNumberPosition();
}

void CircleBarWidget::setIsBorder(bool border)
{
    if (border == m_isBorder)
        return;
    m_isBorder = border;
    emit showStateChange(border);
}

// Only starts the glide; the menu docks when edgeReached arrives.
void CircleBarWidget::adjustToBorder(bool toRight)
{
    m_glide.toEdge(window(), getScreenRect(), toRight, m_radii);
}

void CircleBarWidget::adjustPositionByPos(const QPoint &pos)
{
    m_glide.toPoint(window(), pos, getScreenRect(), m_radii);
    adjustFollowWidgetLayout(false);
}

// Folds in two steps. The first idle timeout folds the menu, with its detail if the tool ring has
// buttons or messages wait; a later one, with no messages, hides the detail. Waiting messages keep
// the detail shown.
void CircleBarWidget::circleHide()
{
    if (!isVisible())
        return;
    if (m_model == MODEL_SHRINK && m_shrinkWidget->chatCount() == 0) {
        m_shrinkWidget->setDetailShow(false);
        adjustFollowWidgetPos();
        updateMask();
        return;
    }
    m_shrinkWidget->setDetailShow(!(m_buttonSet.toolRing().isEmpty() && m_shrinkWidget->chatCount() == 0));
    setModel(MODEL_SHRINK);
}

// Without a chat button the count is dropped; with a disabled one it is set to zero.
void CircleBarWidget::chatCountChange(int count)
{
    VyoSectorToolButton *chat = button(ToolConfig::ButtonChat);
    if (!chat)
        return;
    if (!chat->isEnabled()) {
        m_shrinkWidget->setChatCount(0);
        m_chatNumberWidget->setCount(0);
        return;
    }
    m_shrinkWidget->setChatCount(count);
    m_chatNumberWidget->setCount(count);
    // The badge is hidden while the ring with the chat button isn't the one in use: with chat on
    // the tool ring, five messages show in the tool and folded models but not in the normal one.
    const bool toolHides = m_buttonSet.toolRing().contains(ToolConfig::ButtonChat) && m_model != MODEL_TOOL
        && m_model != MODEL_SHRINK;
    const bool innerHides = m_buttonSet.innerRing().contains(ToolConfig::ButtonChat) && m_model != MODEL_NORMAL
        && m_model != MODEL_SHRINK;
    setChatNumberShow(!toolHides && !innerHides && count != 0);
    if (count != 0 && m_model == MODEL_SHRINK) {
        // A folded menu may have hidden its detail; with messages waiting, circleHide() takes its
        // second path and shows it again.
        circleHide();
        updateMask();
    }
}

void CircleBarWidget::setChatNumberShow(bool show)
{
    if (m_chatNumberWidget)
        m_chatNumberWidget->setNumberShow(show);
}

// On the folded menu the badge sits at the chat mark's corner, turned into menu coordinates by
// adding the folded ring's position. Otherwise it goes by the chat button's sector, and it stays
// where it is if that button is on neither ring.
void CircleBarWidget::adjustChatNumberPosition()
{
    if (!m_chatNumberWidget)
        return;
    if (m_model == MODEL_SHRINK) {
        const QPoint anchor = m_shrinkWidget->pos() + m_shrinkWidget->chatIconRect().topRight();
        const QPoint at = CircleBarPlacement::shrunkBadgePos(anchor, m_chatNumberWidget->rect(), m_radii.scale);
        qDebug() << "======adjustChatNumberPosition========" << at;
        m_chatNumberWidget->move(at);
        return;
    }
    VyoSectorToolButton *chat = button(ToolConfig::ButtonChat);
    if (!chat) {
        qDebug() << "======not have Chat========";
        return;
    }
    const bool tool = onToolRing(ToolConfig::ButtonChat);
    if (!tool && !onInnerRing(ToolConfig::ButtonChat))
        return;
    const QPoint at = CircleBarPlacement::ringBadgePos(rect().center(), chat->startAngle(), chat->endAngle(), tool,
                                                       m_chatNumberWidget->height(), m_radii);
    if (!tool)
        qDebug() << "======adjustChatNumberPosition   ========" << at;
    m_chatNumberWidget->move(at);
}

void CircleBarWidget::addFollowWidget(QWidget *widget)
{
    if (!m_followContainer || !widget)
        return;
    m_followContainer->addFollowWidget(widget);
    // Runs later from the event loop, and not at all if the menu is destroyed first. Further
    // changes to the widget's size or visibility come through the event filter set below.
    QTimer::singleShot(50, this, &CircleBarWidget::updateMask);
    widget->installEventFilter(this);
}

void CircleBarWidget::adjustFollowWidgetLayout(bool vertical)
{
    if (m_followContainer)
        m_followContainer->setVertical(vertical);
}

QPoint CircleBarWidget::getFollowContainerPos() const
{
    return m_followContainer ? mapToGlobal(m_followContainer->pos()) : QPoint();
}

void CircleBarWidget::adjustFollowWidgetPos()
{
    // Goes before the check for the container, as the hand-up list doesn't depend on it.
    adjustHandupListPos();
    if (!m_followContainer)
        return;
    CircleBarPlacement::Follow follow;
    follow.model = m_model;
    follow.docked = m_isBorder;
    // Keeps the side of the last docking, so it means something only while docked is true.
    follow.dockedLeft = m_borderDirection == BORDER_LEFT;
    follow.chalkExtended = isChalkExtendShow();
    follow.centre = rect().center();
    follow.globalCentre = globalCentre();
    follow.screen = getScreenRect();
    follow.container = m_followContainer->size();
    follow.shrinkWidth = getShrinkWidgetWidth();
    follow.menuRight = rect().right();
    const QPoint at = CircleBarPlacement::followContainerPos(follow, m_radii);
    qDebug() << "=====current=====" << at << m_isBorder << m_borderDirection;
    m_followContainer->move(at);
    // Pop-outs made anew are stacked above older children, so the container is raised over them
    // again. The mask comes last, as the move changes the area the children cover.
    m_followContainer->raise();
    updateMask();
}

void CircleBarWidget::setHandupWidget(QWidget *widget)
{
    m_handupWidget = widget;
}

void CircleBarWidget::adjustHandupListPos()
{
    if (!m_handupWidget)
        return;
    const QRect g = m_handupWidget->geometry();
    const CircleBarPlacement::HandUp anchor = CircleBarPlacement::handUpAnchor(
        m_model, m_isBorder, globalCentre(), getScreenRect(), g.width(), m_radii);
    // Kept for getHandUpPosInfo(), which returns the anchor of the last call and works out nothing
    // itself; the list keeps its own rectangle here.
    m_handUpPos = anchor.pos;
    m_handUpArrow = anchor.arrow;
    m_handupWidget->setGeometry(g);
}

void CircleBarWidget::getHandUpPosInfo(QPoint &pos, Qt::ArrowType &arrow) const
{
    pos = m_handUpPos;
    arrow = m_handUpArrow;
}
