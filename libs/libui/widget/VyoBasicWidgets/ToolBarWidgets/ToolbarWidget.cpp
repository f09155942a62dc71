/*
 * Builds the bar from a list of tool keys and keeps it in step with the host. create or
 * createByTypes sets the list, and initUI tears down the old buttons and makes new ones, using the
 * form, the show direction and the drawing-mode list chosen before. Later calls find a button by
 * key through buttonOf and do nothing if it is gone. User clicks leave as onClick, while the
 * write-pad methods move a highlight through the buttons in build order. Whatever was set on a
 * button, such as pop-ups, images or the enabled state, is lost with a rebuild and must be set
 * again.
 */
#include "ToolbarWidget.h"

#include "ToolBarButton.h"
#include "ToolConfig.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDebug>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace {

// The layout of each bar form: widget margins, layout margins, spacing.
struct ToolBarForm
{
    QBoxLayout::Direction direction;
    QMargins widgetMargins;
    QMargins layoutMargins;
    int spacing;
};

// A value outside the enum gets the vertical form. There a 28 wide button plus 6 on either side
// makes a bar 40 wide, so the capsule in paintEvent gets a radius of 20.
ToolBarForm formOf(ToolbarWidget::ToolBarType type)
{
    switch (type) {
    case ToolbarWidget::Horizontal: return {QBoxLayout::LeftToRight, {}, {}, 4};
    case ToolbarWidget::HorizontalWide: return {QBoxLayout::LeftToRight, {}, {}, 12};
    case ToolbarWidget::Vertical: break;
    }
    return {QBoxLayout::TopToBottom, QMargins(0, 16, 0, 16), QMargins(6, 0, 6, 0), 4};
}

// Split may appear more than once because initUI turns it into a separator that has no map entry.
// Other keys must be unique in a list, as m_buttons holds one button per key.
QStringList defaultKeys(ToolbarWidget::ToolBarType type)
{
    switch (type) {
    case ToolbarWidget::Vertical:
        return {ToolConfig::ButtonNone,       ToolConfig::ButtonSelect,     ToolConfig::ButtonChalk,
                ToolConfig::ButtonRubber,     ToolConfig::ButtonText,       ToolConfig::ButtonScreenshot,
                ToolConfig::ButtonLaser,      ToolConfig::ButtonSplit,      ToolConfig::ButtonCloudDisk,
                ToolConfig::ButtonMiniToolbox, ToolConfig::ButtonSplit,     ToolConfig::ButtonChat,
                ToolConfig::ButtonRoster};
    case ToolbarWidget::Horizontal:
        return {ToolConfig::ButtonSelect, ToolConfig::ButtonChalk, ToolConfig::ButtonRubber, ToolConfig::ButtonText,
                ToolConfig::ButtonScreenshot};
    case ToolbarWidget::HorizontalWide:
        return {ToolConfig::ButtonNone, ToolConfig::ButtonSelect, ToolConfig::ButtonChalk, ToolConfig::ButtonRubber,
                ToolConfig::ButtonText};
    }
    return {};
}

} // namespace

ToolbarWidget::ToolbarWidget(QWidget *parent)
    : QWidget(parent)
{
}

ToolbarWidget::~ToolbarWidget() = default;

// Until one of the two callers has run, the list is empty and a build puts no button into the
// exclusive group.
void ToolbarWidget::setGroupButtonTypes()
{
    m_groupButtonTypes = QStringList{ToolConfig::ButtonNone, ToolConfig::ButtonSelect, ToolConfig::ButtonChalk,
                          ToolConfig::ButtonRubber, ToolConfig::ButtonText};
}

void ToolbarWidget::setToolBarType(ToolBarType type)
{
    m_toolBarType = type;
    // The type overwrites the direction, so a host that wants another one must call
    // setWidgetShowDirection after setToolBarType.
    if (type == Vertical)
        m_showDirection = ShowLeft;
    else if (type == Horizontal || type == HorizontalWide)
        m_showDirection = ShowTop;
    setGroupButtonTypes();
}

void ToolbarWidget::setWidgetShowDirection(WidgetShowDirection direction)
{
    m_showDirection = direction;
    setGroupButtonTypes();
}

void ToolbarWidget::create()
{
    // For a type outside the three, the list set earlier is kept and built again.
    if (m_toolBarType == Vertical || m_toolBarType == Horizontal || m_toolBarType == HorizontalWide)
        setButtonTypes(defaultKeys(m_toolBarType));
    initUI();
}

void ToolbarWidget::createByTypes(QStringList types)
{
    setButtonTypes(types);
    initUI();
}

void ToolbarWidget::initUI()
{
    m_buttons.clear();
    m_writePadButtons.clear();
    delete m_buttonGroup.data();
    m_buttonGroup = new QButtonGroup(this);
    // Deleting a layout does not delete the widgets it places, so buttons and separators are taken
    // out and deleted one by one. The old layout must go too, because a widget that still has a
    // layout does not accept another.
    if (m_boxLayout) {
        while (QLayoutItem *item = m_boxLayout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        delete m_boxLayout.data();
    }
    const ToolBarForm form = formOf(m_toolBarType);
    setContentsMargins(form.widgetMargins);
    m_boxLayout = new QBoxLayout(form.direction, this);
    m_boxLayout->setObjectName(QStringLiteral("toolbarLayout"));
    m_boxLayout->setContentsMargins(form.layoutMargins);
    m_boxLayout->setSpacing(form.spacing);
    m_boxLayout->setAlignment(Qt::AlignHCenter);
    for (const QString &key : qAsConst(m_buttonTypes)) {
        if (key == ToolConfig::ButtonSplit)
            addSeparator();
        else
            addButton(key);
    }
}

// The colour is written as alpha, red, green, blue: alpha 0x40 is 64 of 255, about a quarter
// opaque. WA_StyledBackground asks for the style sheet's background to be painted on this plain
// widget.
void ToolbarWidget::addSeparator()
{
    auto *line = new QWidget(this);
    line->setFixedSize(28, 1);
    line->setStyleSheet(QStringLiteral(
        "QWidget{background:#406D6D6D;border:none;padding:0px;margin:0px 4px 0px 4px;}"));
    line->setAttribute(Qt::WA_StyledBackground);
    m_boxLayout->addWidget(line);
    line->show();
}

void ToolbarWidget::addButton(const QString &key)
{
    // Drawing modes get uncheckOnHide false: they are unchecked by choosing another mode in the
    // group, not by a pop-up that hides.
    const bool inGroup = m_groupButtonTypes.contains(key);
    const ToolButtonConfig config = ToolConfig::getInstance()->getConfig(key);
    auto *button = new ToolBarButton(!inGroup, this);
    button->setFixedSize(28, 28);
    // The flag is read at build time, so setShowToolTip has to come before create or
    // createByTypes.
    if (m_showToolTip)
        button->setToolTip(config.text);
    button->setCheckable(true);
    const QString normal = config.images.value(0);
    const QString checked = config.images.value(1);
    // Missing images fall back to the normal one. A record with two images a and b gives normal a,
    // checked b, hover a and disabled a; an empty third image is treated like a missing one.
    const QString disabled = config.images.value(2, normal);
    button->setImages(normal, checked, normal, disabled.isEmpty() ? normal : disabled);
    button->show();
    m_boxLayout->addWidget(button);
    m_buttons.insert(key, button);
    m_writePadButtons.append(key);
    // The key is captured by value, since the reference points into a list that a later build
    // replaces. clicked is emitted for user clicks but not by setChecked, which keeps the host's
    // own changes out of onClick.
    connect(button, &QToolButton::clicked, this, [this, key](bool state) { emit onClick(key, state); });
    if (inGroup)
        m_buttonGroup->addButton(button);
}

// Tells sureWritePadSelect whether to ask for the opposite state or only to switch the tool on.
// Screenshot is switched on only, although it is outside the exclusive group.
bool ToolbarWidget::isSwitchButton(QString key)
{
    return key != ToolConfig::ButtonChalk && key != ToolConfig::ButtonText && key != ToolConfig::ButtonRubber
        && key != ToolConfig::ButtonScreenshot;
}

// The widget owns the effect and deletes the previous one when a new one is set, so repeated calls
// do not pile up effects.
void ToolbarWidget::setOpacity(QWidget *widget, double opacity)
{
    auto *effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(opacity);
    widget->setGraphicsEffect(effect);
}

// Null both for an unknown key and for a button that was destroyed elsewhere, as the map holds
// guarded pointers.
ToolBarButton *ToolbarWidget::buttonOf(const QString &key) const
{
    return m_buttons.value(key).data();
}

QToolButton *ToolbarWidget::getButton(const QString &key) const
{
    return buttonOf(key);
}

void ToolbarWidget::setEnable(const QString &key, bool enable)
{
    ToolBarButton *button = buttonOf(key);
    if (!button)
        return;
    button->setEnabled(enable);
    setOpacity(button, enable ? 1.0 : 0.7);
}

void ToolbarWidget::setToolTip(const QString &key, const QString &text)
{
    ToolBarButton *button = buttonOf(key);
    if (m_showToolTip && button)
        button->setToolTip(text);
}

void ToolbarWidget::updateButtonImages(const QString &key, const QString &normal, const QString &checked,
                                       const QString &disabled)
{
    if (ToolBarButton *button = buttonOf(key))
        button->setImages(normal, checked, normal, disabled);
}

void ToolbarWidget::setButtonChecked(const QString &key, const bool &checked)
{
    if (!m_buttons.contains(key)) {
        qInfo() << "==not contains==" << key;
        return;
    }
    ToolBarButton *button = buttonOf(key);
    if (!button) {
        qInfo() << "==button is null==" << key;
        return;
    }
    // Unchecking the checked button of the exclusive group has no effect in Qt; check another mode
    // to move the choice on.
    if (button->isChecked() != checked)
        button->setChecked(checked);
}

void ToolbarWidget::installRightClickWidget(const QString &key, QWidget *popup, const bool &focus)
{
    ToolBarButton *button = buttonOf(key);
    if (popup && button)
        button->installRightClickWidget(popup, focus);
}

void ToolbarWidget::installClickWidget(const QString &key, QWidget *popup, const bool &focus)
{
    ToolBarButton *button = buttonOf(key);
    if (popup && button)
        button->installClickWidget(popup, focus);
}

void ToolbarWidget::installHoverWidget(const QString &key, QWidget *popup, const bool &focus)
{
    ToolBarButton *button = buttonOf(key);
    if (popup && button)
        button->installHoverWidget(popup, focus);
}

void ToolbarWidget::adjustWidgetPosition()
{
    for (const QPointer<ToolBarButton> &button : qAsConst(m_buttons)) {
        if (button)
            button->adjustWidgetPosition();
    }
}

void ToolbarWidget::removeButton(const QString &key)
{
    ToolBarButton *button = buttonOf(key);
    if (!m_boxLayout || !button)
        return;
    // The map entry goes along with the button, but the key stays in m_writePadButtons, so the
    // write-pad methods have to expect a null button.
    m_boxLayout->removeWidget(button);
    m_buttons.remove(key);
    delete button;
}

void ToolbarWidget::installFilterDecorate(QObject *filter, const QString &key)
{
    if (ToolBarButton *button = buttonOf(key))
        button->installEventFilter(filter);
}

void ToolbarWidget::setCurrentWritePadSelectState(bool state)
{
    if (m_writePadIndex < 0 || m_writePadIndex >= m_writePadButtons.size())
        return;
    const QString key = m_writePadButtons.at(m_writePadIndex);
    ToolBarButton *button = buttonOf(key);
    if (!button) {
        qInfo() << "===btn is null" << key;
        return;
    }
    // A style sheet rule that selects on a dynamic property is not evaluated again when the
    // property changes; unpolish and polish force that.
    button->setProperty("current", state);
    button->style()->unpolish(button);
    button->style()->polish(button);
}

// The index starts at -1, meaning no highlight. With three buttons the calls go 0, 1, 2 and then
// stay at 2; there is no wrap. The old button must lose its highlight before the index moves, as
// the state setter works on the current index.
void ToolbarWidget::nextWritePadSelect()
{
    if (m_writePadIndex + 1 >= m_writePadButtons.size())
        return;
    setCurrentWritePadSelectState(false);
    ++m_writePadIndex;
    setCurrentWritePadSelectState(true);
}

void ToolbarWidget::backWritePadSelect()
{
    // Stops at the first button, so only resetWritePadSelect removes the highlight altogether.
    if (m_writePadIndex <= 0)
        return;
    setCurrentWritePadSelectState(false);
    --m_writePadIndex;
    setCurrentWritePadSelectState(true);
}

void ToolbarWidget::resetWritePadSelect()
{
    setCurrentWritePadSelectState(false);
    m_writePadIndex = -1;
}

void ToolbarWidget::sureWritePadSelect(QString &key, bool &checked)
{
    // Without a highlight both arguments keep the caller's values, so the caller has to initialise
    // them.
    if (m_writePadIndex < 0 || m_writePadIndex >= m_writePadButtons.size())
        return;
    key = m_writePadButtons.at(m_writePadIndex);
    ToolBarButton *button = buttonOf(key);
    if (!button)
        return;
    checked = !button->isChecked();
    button->setChecked(isSwitchButton(key) ? !button->isChecked() : true);
}

void ToolbarWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // The row forms paint no background of their own; only the column gets the capsule.
    if (m_toolBarType == Horizontal || m_toolBarType == HorizontalWide || !isVisible())
        return;
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF r(rect());
    const double radius = r.width() / 2;
    const int side = int(2 * radius);
    // The outline runs up the right edge, over the top half circle from 0 to 180 degrees, down the
    // left edge and round the bottom from 180 back to the right. For a bar 40 wide and 300 high,
    // the straight edges span y 20 to 280.
    QPainterPath path(QPointF(r.right(), r.bottom() - radius));
    path.lineTo(r.right(), r.top() + radius);
    path.arcTo(QRectF(r.left(), r.top(), side, side), 0, 180);
    path.lineTo(r.left(), r.bottom() - radius);
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * radius, side, side), 180, 180);
    path.moveTo(r.right(), r.bottom() - radius);
    const QColor capsule(QStringLiteral("#F2404040"));
    painter.setPen(capsule);
    painter.fillPath(path, capsule);
}
