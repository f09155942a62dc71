/*
 * Builds a fixed-size style picker from a size control, optional line-style and shape rows and a
 * colour grid, in a dark or light look. Mouse clicks reach the slots through exclusive button
 * groups or the size control's own signal. A second path steps a mark through the same controls:
 * first the sizes, then the buttons of m_writePadButtons, with m_writePadMark at -1 while the
 * sizes have it. The order in which the constructor adds the rows is therefore also the stepping
 * order. Size control and groups may be null when their section is left out, so readers check them
 * first.
 */
#include "FontBoxInRoom.h"

#include "BackgroundDecoration.h"
#include "BoardToolType.h"
#include "FontBoxParts.h"
#include "FontSizeWidget.h"
#include "ToolBarWidgets/SliderBarWidget.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kFontBoxImages = QStringLiteral(":/images/fontbox/dark");
const QString kLightColorImages = QStringLiteral(":/images/homework/fontbox");
const QString kLightFormBackground = QStringLiteral(":/images/homework/formbackground.svg");
// Indexed by colour id. Four letters match one grid row, so id 0 is Q, id 4 is A and id 8 is Z.
const QString kShortcutLetters = QStringLiteral("QWERASDFZXCV");

// %1 is the image folder and %2 the button id. The current=true rules match the dynamic property
// that setWritePadMarked() sets, and they come after the plain rules so that the marked look wins,
// with a separate rule for a marked button that is also checked.
const QString kLineStyleDark = QStringLiteral(
    "QToolButton{image: url(%1/linestyle_off_%2.svg); background: transparent; border:1px solid "
    "#00FFFFFF;border-radius: 4px;}QToolButton:hover{border: 1px solid #808080;}QToolButton:checked{image: "
    "url(%1/linestyle_on_%2.svg);background: #FF6D6D6D;border: 1px solid #FF6D6D6D;}QToolButton:checked:hover{image: "
    "url(%1/linestyle_on_%2.svg);background: #FF6D6D6D;border: 1px solid #808080;}QToolButton[current=true]{image: "
    "url(%1/linestyle_off_%2.svg); background: transparent; border: 1px solid #808080;border-radius: "
    "4px;}QToolButton[current=true]:checked{image: url(%1/linestyle_on_%2.svg);background: #FF6D6D6D;border: 1px "
    "solid #808080;border-radius: 4px;}QToolButton:disabled{image: "
    "url(%1/linestyle_on_disenable_%2.svg);}QToolButton:disabled:hover{image: url(%1/linestyle_on_disenable_%2.svg);}");
const QString kLineStyleLight = QStringLiteral(
    "QToolButton{image: url(%1/linestyle_off_%2.svg); background: transparent; border:1px solid "
    "#00FFFFFF;border-radius: 4px;}QToolButton:hover{border: 1px solid rgba(58,58, 58, 1);}QToolButton:checked{image: "
    "url(%1/linestyle_on_%2.svg);background: #FF6D6D6D;border: 1px solid #FF6D6D6D;}QToolButton:checked:hover{image: "
    "url(%1/linestyle_on_%2.svg);background: #FF6D6D6D;border: 1px solid rgba(58,58, 58, "
    "1);}QToolButton[current=true]{image: url(%1/linestyle_off_%2.svg); background: transparent; border: 1px solid "
    "#808080;border-radius: 4px;}QToolButton[current=true]:checked{image: url(%1/linestyle_on_%2.svg);background: "
    "#FF6D6D6D;border: 1px solid #808080;border-radius: 4px;}QToolButton:disabled{image: "
    "url(%1/linestyle_on_disenable_%2.svg);}QToolButton:disabled:hover{image: url(%1/linestyle_on_disenable_%2.svg);}");
const QString kShapeDark = QStringLiteral(
    "QToolButton{image: url(%1/shape_off_%2.svg); background: transparent; border:1px solid "
    "#00FFFFFF;}QToolButton:hover{border: 1px solid #808080;border-radius: 4px;}QToolButton:checked{image: "
    "url(%1/shape_on_%2.svg);background: #FF6D6D6D;border:none;border-radius: 4px;}QToolButton[current=true]{image: "
    "url(%1/shape_off_%2.svg); background: transparent;  border: 1px solid #808080;border-radius: "
    "4px;}QToolButton[current=true]:checked{image: url(%1/shape_on_%2.svg);background: #FF6D6D6D;border: 1px solid "
    "#808080;border-radius: 4px;}");
const QString kShapeLight = QStringLiteral(
    "QToolButton{image: url(%1/shape_off_%2.svg); background: transparent; border:1px solid "
    "#00FFFFFF;}QToolButton:hover{border: 1px solid rgba(58,58, 58, 1);border-radius: 4px;}QToolButton:checked{image: "
    "url(%1/shape_on_%2.svg);background: #FF6D6D6D;border:none;border-radius: 4px;}QToolButton[current=true]{image: "
    "url(%1/shape_off_%2.svg); background: transparent;  border: 1px solid rgba(58,58, 58, 1);border-radius: "
    "4px;}QToolButton[current=true]:checked{image: url(%1/shape_on_%2.svg);background: #FF6D6D6D;border: 1px solid "
    "rgba(58,58, 58, 1);border-radius: 4px;}");
const QString kColorDark = QStringLiteral(
    "QToolButton{background:transparent;image: url(%1/color_off_%2.svg) no-repeat center;padding:1px; border:1px "
    "solid #00FFFFFF;}QToolButton:hover{border: 1px solid #808080;border-radius: 4px;}QToolButton:checked{image: "
    "url(%1/color_on_%2.svg);}QToolButton[current=true]{image: url(%1/color_off_%2.svg) no-repeat center; border: 1px "
    "solid #808080;border-radius: 4px;}QToolButton[current=true]:checked{image: url(%1/color_on_%2.svg);border: 1px "
    "solid #808080;border-radius: 4px;}");
const QString kSeparatorDark = QStringLiteral("background-color:#0FFFFFFF; border: none;");
const QString kSeparatorLightAfterSize = QStringLiteral("background-color:rgba(58,58, 58, 0.3);border: none;");
const QString kSeparatorLightAfterRow = QStringLiteral("background-color:rgba(58,58, 58, 0.3); border: none;");

QHBoxLayout *rowLayout(int spacing)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(spacing);
    return row;
}

// The first matching case decides: colours only beats pen, and pen beats the text variants. A pen
// box with line styles is 190 high, 37 more than without; a colours-only box is 120, or 90 when
// compact, since the compact grid has three rows instead of four.
int boxHeight(bool isChalk, bool colorOnly, bool compactColors, bool showLineStyle, bool useFontSizeList)
{
    if (colorOnly)
        return compactColors ? 90 : 120;
    if (isChalk)
        return showLineStyle ? 190 : 153;
    return useFontSizeList ? 144 : 120;
}

} // namespace

FontBoxInRoom::FontBoxInRoom(bool isChalk, bool showShortcutTips, QWidget *parent, bool showShapes, bool colorOnly,
                             bool showLineStyle, bool darkTheme, bool compactColors, bool useFontSizeList)
    : VyoFontWidget(isChalk, kFontBoxImages, parent)
    , m_decoration(new BackgroundDecoration(this, BackgroundDecoration::RoundRectImage, QMargins(6, 6, 6, 6)))
{
    if (!darkTheme)
        m_decoration->setBackgorundImage(kLightFormBackground);
    setIsSupportLineSwitch(showLineStyle);
    // Must be set before the rows are built, because they read it when they set tooltips.
    m_showShortcutTips = showShortcutTips;
    setFixedSize(137, boxHeight(isChalk, colorOnly, compactColors, showLineStyle, useFontSizeList));
    setContentsMargins(6, 9, 6, 8);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (!colorOnly)
        addSizeSection(layout, darkTheme, useFontSizeList);
    if (isChalk && !colorOnly) {
        qRegisterMetaType<BoardToolType::ShapeType>("ShapeType");
        if (showLineStyle)
            addLineStyleRow(layout, darkTheme);
        if (showShapes)
            addShapeRow(layout, darkTheme);
    }
    // The thirteenth colour appears only in the colours-only form that is not compact, which
    // boxHeight() gives the taller 120.
    addColorGrid(layout, darkTheme, colorOnly && !compactColors);
}

// Text mode can use a size list; other cases use the slider. Either way m_sizeControl points at
// the object chosen, so the selection and stepping methods need not know which it is. In
// colours-only mode this is not called, and m_sizeControl has to be null-checked.
void FontBoxInRoom::addSizeSection(QLayout *layout, bool darkTheme, bool useFontSizeList)
{
    // The cast relies on the constructor passing its QVBoxLayout; the helpers below depend on the
    // same.
    auto *box = static_cast<QVBoxLayout *>(layout);
    getSizeGroup()->setExclusive(true);
    // Upper limit for setSize() and for stepping through the sizes, so it has to agree with the
    // number of entries the control offers.
    m_sizeCount = isChalk() ? 4 : 6;
    QWidget *control = nullptr;
    if (!isChalk() && useFontSizeList) {
        m_fontSizeList = new FontSizeWidget(this, getSizes(), darkTheme);
        connect(m_fontSizeList, &FontSizeWidget::sigClickIndex, this, &FontBoxInRoom::onSizeButtonClicked);
        m_sizeControl = m_fontSizeList;
        control = m_fontSizeList;
    } else {
        m_slider = new SliderBarWidget(this, darkTheme);
        m_slider->setCount(m_sizeCount);
        connect(m_slider, &SliderBarWidget::selectFinish, this, &FontBoxInRoom::onSizeButtonClicked);
        m_sizeControl = m_slider;
        control = m_slider;
    }
    box->addWidget(control);
    box->addSpacing(m_fontSizeList ? 6 : 10);
    box->addWidget(FontBoxParts::separator(darkTheme ? kSeparatorDark : kSeparatorLightAfterSize, 0));
    box->addSpacing(6);
}

void FontBoxInRoom::addLineStyleRow(QLayout *layout, bool darkTheme)
{
    m_lineStyleGroup = new QButtonGroup(this);
    connect(m_lineStyleGroup, &QButtonGroup::idClicked, this, &FontBoxInRoom::onLineStyleButtonClicked);
    addToggleRow(layout, {m_lineStyleGroup, 2, QSize(57, 22), 4, 6, darkTheme ? kLineStyleDark : kLineStyleLight,
                          false, darkTheme});
}

void FontBoxInRoom::addShapeRow(QLayout *layout, bool darkTheme)
{
    m_shapeGroup = new QButtonGroup(this);
    connect(m_shapeGroup, &QButtonGroup::idClicked, this, &FontBoxInRoom::onShapeButtonClicked);
    addToggleRow(layout,
                 {m_shapeGroup, 4, QSize(22, 22), 9, 7, darkTheme ? kShapeDark : kShapeLight, true, darkTheme});
}

// Shared by the line-style and shape rows. Ids run from 0, and each button is also appended to
// m_writePadButtons: with both rows present, line styles take marks 0 and 1, shapes 2 to 5, and
// colours start at 6.
void FontBoxInRoom::addToggleRow(QLayout *layout, const ToggleRow &spec)
{
    auto *box = static_cast<QVBoxLayout *>(layout);
    spec.group->setExclusive(true);
    QHBoxLayout *row = rowLayout(spec.spacing);
    for (int id = 0; id < spec.count; ++id) {
        QToolButton *button = FontBoxParts::checkableButton(spec.size, spec.style.arg(getImagePath()).arg(id));
        // Preselects the first button without running the slot, as setChecked() does not emit
        // idClicked.
        button->setChecked(id == 0);
        if (spec.numberedTips && m_showShortcutTips)
            button->setToolTip(QStringLiteral("Alt+%1").arg(id + 1));
        spec.group->addButton(button, id);
        m_writePadButtons.append(button);
        row->addWidget(button);
    }
    box->addLayout(row);
    box->addSpacing(spec.spacingBelow);
    box->addWidget(FontBoxParts::separator(spec.darkTheme ? kSeparatorDark : kSeparatorLightAfterRow, 0));
    box->addSpacing(7);
}

void FontBoxInRoom::addColorGrid(QLayout *layout, bool darkTheme, bool thirteen)
{
    auto *grid = new QGridLayout;
    grid->setContentsMargins(4, 0, 4, 0);
    grid->setHorizontalSpacing(9);
    grid->setVerticalSpacing(4);
    getColorGroup()->setExclusive(true);
    connect(getColorGroup(), &QButtonGroup::idClicked, this, &FontBoxInRoom::onColorButtonClicked);
    const int count = thirteen ? 13 : 12;
    for (int id = 0; id < count; ++id) {
        // The light look takes its colours from a folder of its own, not from getImagePath().
        const QString style = darkTheme ? kColorDark.arg(getImagePath()).arg(id) : FontBoxParts::LightColorStyle.arg(kLightColorImages).arg(id);
        QToolButton *button = FontBoxParts::checkableButton(QSize(22, 22), style);
        // There are twelve letters, so a thirteenth colour, id 12, gets no tooltip; without the
        // size check at() would read past the end.
        if (m_showShortcutTips && id < kShortcutLetters.size())
            button->setToolTip(QStringLiteral("Alt+") + kShortcutLetters.at(id));
        getColorGroup()->addButton(button, id);
        m_writePadButtons.append(button);
        grid->addWidget(button, id / 4, id % 4);
    }
    static_cast<QVBoxLayout *>(layout)->addLayout(grid);
}

void FontBoxInRoom::onTextFontSettingChanged(const std::vector<int> &sizes, int shortcutOffset)
{
    Q_UNUSED(shortcutOffset)
    setActualSizes(sizes);
    // Emitted after the sizes are stored, so a directly connected listener that calls
    // getSelectedSize() gets the new value.
    emit textFontSizeSettingChanged();
}

// The control holds a position, which is looked up in getSizes() for a pen and in getActualSizes()
// for text: position 2 in 12, 16, 20 gives 20. A position outside the list falls back to the first
// entry, and an empty list gives 0.
int FontBoxInRoom::getSelectedSize()
{
    const std::vector<int> sizes = isChalk() ? getSizes() : getActualSizes();
    if (sizes.empty())
        return 0;
    int index = m_sizeControl ? m_sizeControl->getCurrentIndex() : 0;
    if (index < 0 || index >= int(sizes.size()))
        index = 0;
    return sizes[size_t(index)];
}

QStringList FontBoxInRoom::getImages()
{
    if (!isChalk())
        return {QStringLiteral(":/images/fontbox/text_off.svg"), QStringLiteral(":/images/fontbox/text_on.svg"),
                QStringLiteral(":/images/fontbox/text_disabled.svg")};
    // An absent group and a group with nothing checked, whose checkedId() is -1, both count as 0.
    // Unlike the text images, the pen has no disabled path.
    const int shape = m_shapeGroup ? std::max(0, m_shapeGroup->checkedId()) : 0;
    const int line = m_lineStyleGroup ? std::max(0, m_lineStyleGroup->checkedId()) : 0;
    const int color = getSelectedColorIndex();
    const QString pattern = QStringLiteral(":/images/fontbox/chalk/chalk_%1_%2_%3_%4.svg");
    return {pattern.arg(QStringLiteral("off")).arg(shape).arg(color).arg(line),
            pattern.arg(QStringLiteral("on")).arg(shape).arg(color).arg(line)};
}

// Searches getSizes() in both modes, so a text size has to come from that list and not from
// getActualSizes(). An unknown size leaves the selection alone, and of equal entries the first is
// taken.
void FontBoxInRoom::setSelectedSize(int size)
{
    const std::vector<int> sizes = getSizes();
    const auto it = std::find(sizes.begin(), sizes.end(), size);
    if (it != sizes.end() && m_sizeControl)
        m_sizeControl->setCurrenIndex(int(it - sizes.begin()));
}

void FontBoxInRoom::onHide()
{
    if (m_fontSizeList)
        m_fontSizeList->hideFontSelectPopup();
}

void FontBoxInRoom::setLightBackground()
{
    m_decoration->setBackgorundImage(BackgroundDecoration::LightRoundRectImage);
}

// Limits the index at the top: with 4 sizes, 7 becomes 3. A negative index is passed on unchanged.
void FontBoxInRoom::setSize(int index)
{
    if (m_sizeControl)
        m_sizeControl->setCurrenIndex(index + 1 < m_sizeCount ? index : m_sizeCount - 1);
}

// Steps through the sizes while the mark is -1. At the last one, position 3 of 4, the test 3 + 1 <
// 4 fails and the mark moves to button 0. Without a size control the first step goes straight to
// button 0, and at the last button nothing more happens.
void FontBoxInRoom::nextWritePadSelect()
{
    if (m_writePadMark == -1 && m_sizeControl && m_sizeControl->getCurrentWritePadSelect() + 1 < m_sizeCount) {
        m_sizeControl->nextWritePadSelect();
        return;
    }
    if (m_writePadMark + 1 >= m_writePadButtons.size())
        return;
    // The old button is unmarked before the index moves, since setWritePadMarked() acts on the
    // current index. At -1 it finds no button and does nothing.
    setWritePadMarked(false);
    ++m_writePadMark;
    setWritePadMarked(true);
}

void FontBoxInRoom::backWritePadSelect()
{
    if (m_writePadMark == -1) {
        if (m_sizeControl)
            m_sizeControl->backWritePadSelect();
        return;
    }
    setWritePadMarked(false);
    // From button 0 this gives -1, which hands stepping back to the size control. That control was
    // not moved meanwhile, so it carries on from the size where it was left.
    --m_writePadMark;
    setWritePadMarked(true);
}

void FontBoxInRoom::sureWritePadSelect()
{
    if (m_writePadMark == -1) {
        if (m_sizeControl)
            m_sizeControl->sureWritePadSelect();
        return;
    }
    // value() returns null for an index outside the list, where at() would not be allowed.
    QAbstractButton *button = m_writePadButtons.value(m_writePadMark);
    if (!button)
        return;
    // The group runs the same slot, tracking included, as for a mouse click.
    button->setChecked(true);
    // In an exclusive group a click leaves a checked button checked, and it still emits idClicked,
    // so choosing the current button again also runs the slot.
    button->click();
}

void FontBoxInRoom::resetWritePadSelect()
{
    // Has to come before the index is reset, or the marked button could no longer be found and
    // would keep its frame.
    setWritePadMarked(false);
    m_writePadMark = -1;
    if (m_sizeControl)
        m_sizeControl->resetWritePadSelect();
}

void FontBoxInRoom::setWritePadMarked(bool marked)
{
    QAbstractButton *button = m_writePadButtons.value(m_writePadMark);
    if (!button)
        return;
    // A style sheet does not react to a changed dynamic property by itself. Unpolishing and
    // polishing the button makes the style match the current=true rules again.
    button->setProperty("current", marked);
    button->style()->unpolish(button);
    button->style()->polish(button);
    update();
}
