/*
 * Builds the brush pop-up from optional size, line style and shape sections and a colour section
 * that is present in every box. Clicks go from the slider and button groups straight to the base
 * picker's handlers, while the setters and the initial checks move the controls silently. Hot keys
 * take the same handlers by an explicit call. A section that was left out keeps its pointers null,
 * and the readers and setters test for that.
 */
#include "DrawingStyleBox.h"

#include "studiodesk/graffiti/GraffitiPanelLook.h"
#include "vyocommonlib/widgets/CustomSliderBarWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char kFontBoxFolder[] = ":/graffiti/resources/graffiti/fontbox";
const char kChalkFolder[] = ":/newtoolbar/resources/newui/newtoolbar/chalk";
// The tool tips read one letter of ColorKeys for each of these positions, so the count must not
// exceed the length of that string.
const int kOpaqueColors = 12;
// Keys 1 to 4 in applyHotKey map onto these positions; with fewer buttons the surplus keys do
// nothing.
const int kShapeCount = 4;
const int kWidthSteps = 4;
// The pen a new box holds: 4 px in chalk mode, #F33B1F.
const int kStartWidthPosition = 2;
const int kStartColorPosition = 4;

// In these three sheets %1 is the picture folder and %2 the button's id, both filled in by
// pickerButton. Position 4 therefore shows color_off_4.svg, and color_on_4.svg while checked.
const char kColorButtonSheet[] =
    "QToolButton{background:transparent; border:none; border-radius:4px; padding:1px; image:url(%1/color_off_%2.svg);}"
    "\nQToolButton:hover{border:1px solid #EBEBEB; border-radius:4px;}"
    "\nQToolButton:checked{image:url(%1/color_on_%2.svg);}";
const char kLineStyleButtonSheet[] =
    "QToolButton{background:transparent; border:none; border-radius:4px; image:url(%1/linestyle_off_%2.svg);}"
    "\nQToolButton:hover{border:1px solid #EBEBEB; border-radius:4px;}"
    "\nQToolButton:checked{background:#EBEBEB; border:1px solid #EBEBEB; image:url(%1/linestyle_on_%2.svg);}";
const char kShapeButtonSheet[] =
    "QToolButton{background:transparent; border:none; border-radius:4px; image:url(%1/shape_off_%2.svg);}"
    "\nQToolButton:hover{border:1px solid #EBEBEB; border-radius:4px;}"
    "\nQToolButton:checked{background:#EBEBEB; image:url(%1/shape_on_%2.svg);}";

QToolButton *pickerButton(QWidget *parent, const QSize &size, const char *sheet, const QString &folder, int id)
{
    auto *button = new QToolButton(parent);
    button->setCheckable(true);
    button->setFixedSize(size);
    button->setStyleSheet(QString::fromLatin1(sheet).arg(folder).arg(id));
    return button;
}

} // namespace

// The index of a letter is its colour position: Q is 0, A is 4 and V is 11. The order follows the
// rows of four in the colour grid, so reordering it moves the hot keys and their tool tips
// together.
const QString DrawingStyleBox::ColorKeys = QStringLiteral("QWERASDFZXCV");

DrawingStyleBox::DrawingStyleBox(bool isChalk, QWidget *parent, bool showSize, bool showLineStyle, bool showShape,
                                 bool withTransparentColor)
    : VyoFontWidget(isChalk, QLatin1String(kFontBoxFolder), parent)
    , m_showSize(showSize)
    , m_showLineStyle(showLineStyle)
    , m_showShape(showShape)
    , m_withTransparentColor(withTransparentColor)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 14, 10, 10);
    layout->setSpacing(6);
    if (m_showSize)
        layout->addWidget(m_sizeSection = buildSizeSection());
    // Told to the base picker in both cases, so it also learns when there is no line style
    // section.
    setIsSupportLineSwitch(m_showLineStyle);
    if (m_showLineStyle)
        layout->addWidget(m_lineStyleSection = buildLineStyleSection());
    if (m_showShape)
        layout->addWidget(m_shapeSection = buildShapeSection());
    layout->addWidget(m_colorSection = buildColorSection());
}

QWidget *DrawingStyleBox::buildSizeSection()
{
    auto *section = new QWidget(this);
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    m_widthSlider = new CustomSliderBarWidget(section);
    m_widthSlider->setCount(kWidthSteps);
    // Placed before the connection below, so setting the start position cannot be taken for a
    // choice by the user.
    m_widthSlider->setCurrenIndex(kStartWidthPosition);
    connect(m_widthSlider, &CustomSliderBarWidget::selectFinish, this, &VyoFontWidget::onSizeButtonClicked);
    layout->addWidget(m_widthSlider);
    layout->addWidget(GraffitiPanelLook::separator(section));
    return section;
}

QWidget *DrawingStyleBox::buildLineStyleSection()
{
    m_lineStyleGroup = new QButtonGroup(this);
    QWidget *section = buildButtonRow(m_lineStyleGroup, 2, QSize(55, 20), 6, kLineStyleButtonSheet, false);
    connect(m_lineStyleGroup, &QButtonGroup::idClicked, this, &VyoFontWidget::onLineStyleButtonClicked);
    return section;
}

QWidget *DrawingStyleBox::buildShapeSection()
{
    m_shapeGroup = new QButtonGroup(this);
    QWidget *section = buildButtonRow(m_shapeGroup, kShapeCount, QSize(20, 20), 12, kShapeButtonSheet, true);
    connect(m_shapeGroup, &QButtonGroup::idClicked, this, &VyoFontWidget::onShapeButtonClicked);
    return section;
}

// A row of exclusive buttons, the first checked, over a separator.
QWidget *DrawingStyleBox::buildButtonRow(QButtonGroup *group, int count, const QSize &size, int spacing,
                                         const char *sheet, bool digitTips)
{
    auto *section = new QWidget(this);
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    group->setExclusive(true);
    for (int id = 0; id < count; ++id) {
        QToolButton *button = pickerButton(section, size, sheet, getImagePath(), id);
        if (digitTips)
            button->setToolTip(QStringLiteral("Alt+%1").arg(id + 1));
        group->addButton(button, id);
        row->addWidget(button);
    }
    // Checking a button in code does not emit idClicked, so the first choice is shown without
    // being announced. The group must hold a button 0, which means count must be at least 1.
    group->button(0)->setChecked(true);
    layout->addLayout(row);
    layout->addWidget(GraffitiPanelLook::separator(section));
    return section;
}

QWidget *DrawingStyleBox::buildColorSection()
{
    auto *section = new QWidget(this);
    auto *grid = new QGridLayout(section);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    // The group belongs to the base picker; this box only fills it, and the ids given here are the
    // colour positions used everywhere else.
    QButtonGroup *group = getColorGroup();
    group->setExclusive(true);
    // The transparent colour, when wanted, takes position 12, after the opaque ones. It has no
    // letter in ColorKeys and so gets no hot key tip.
    const int count = kOpaqueColors + (m_withTransparentColor ? 1 : 0);
    for (int id = 0; id < count; ++id) {
        QToolButton *button = pickerButton(section, QSize(20, 20), kColorButtonSheet, getImagePath(), id);
        if (id < kOpaqueColors)
            button->setToolTip(QStringLiteral("Alt+") + ColorKeys.at(id));
        group->addButton(button, id);
        // Four buttons to a row: id 6 lands in row 1, column 2, and the transparent id 12 starts
        // row 3 alone.
        grid->addWidget(button, id / 4, id % 4);
    }
    // Checked without a signal: the owner reads a real colour before any pick.
    group->button(kStartColorPosition)->setChecked(true);
    connect(group, &QButtonGroup::idClicked, this, &VyoFontWidget::onColorButtonClicked);
    return section;
}

int DrawingStyleBox::getSelectedSize()
{
    const std::vector<int> widths = getSizes();
    if (widths.empty())
        return 0;
    if (!m_widthSlider)
        return widths.front();
    // The slider position is limited to the list, so a shorter width list yields its last entry
    // instead of a read past the end. With widths 1, 2, 4, 8 position 2 gives 4.
    const int position = qBound(0, m_widthSlider->getCurrentIndex(), int(widths.size()) - 1);
    return widths[size_t(position)];
}

QStringList DrawingStyleBox::getImages()
{
    // Outside chalk mode there are no brush pictures, and the caller gets an empty list.
    if (!isChalk())
        return {};
    const QString image = QStringLiteral("%1/chalk_on_%2.svg").arg(QLatin1String(kChalkFolder)).arg(getSelectedColorIndex());
    return {image, image, image};
}

void DrawingStyleBox::setSelectedSize(int size)
{
    if (!m_widthSlider)
        return;
    const std::vector<int> widths = getSizes();
    // Bounded by both the list and the slider, so a width that has no slider position is never
    // selected.
    for (int position = 0; position < int(widths.size()) && position < m_widthSlider->getCount(); ++position) {
        if (widths[size_t(position)] == size) {
            m_widthSlider->setCurrenIndex(position);
            return;
        }
    }
}

void DrawingStyleBox::setSize(int index)
{
    if (!m_widthSlider)
        return;
    // Out-of-range values go to the nearest end: with four steps, -1 becomes 0 and 9 becomes 3.
    m_widthSlider->setCurrenIndex(qBound(0, index, m_widthSlider->getCount() - 1));
}

void DrawingStyleBox::applyHotKey(int key)
{
    // Digits are finished here whether or not a shape button exists, so they never reach the
    // colour lookup. Key 3 gives position 2.
    if (key >= Qt::Key_1 && key <= Qt::Key_4) {
        const int position = key - Qt::Key_1;
        if (m_shapeGroup && m_shapeGroup->button(position)) {
            m_shapeGroup->button(position)->setChecked(true);
            // setChecked does not emit idClicked, so the handler is called by hand; this is what
            // announces the choice, once per key.
            onShapeButtonClicked(position);
        }
        return;
    }
    // The key's text is looked up among the colour letters: W gives 1 and D gives 6. The length
    // test below is needed because an empty text would be found at position 0 and pick the first
    // colour.
    const int position = ColorKeys.indexOf(QKeySequence(key).toString(), 0, Qt::CaseSensitive);
    if (position < 0 || QKeySequence(key).toString().size() != 1 || !getColorGroup()->button(position))
        return;
    getColorGroup()->button(position)->setChecked(true);
    onColorButtonClicked(position);
}

void DrawingStyleBox::paintEvent(QPaintEvent *event)
{
    // The panel goes first, since whatever the base class paints afterwards lies on top of it.
    GraffitiPanelLook::paintPanel(this);
    VyoFontWidget::paintEvent(event);
}
