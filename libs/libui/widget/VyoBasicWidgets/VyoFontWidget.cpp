/*
 * Holds the choice of size, colour, shape and line style for a chalk or text tool and mirrors it
 * on a related button. The checked id of each button group is an index into the matching table, so
 * groups and tables must keep the same order. A click handler reports the choice to the track
 * function, emits the change signal and then restyles the related button. setShape, setSize and
 * setColor check a button and run the same handler with tracking off, while the setSelected
 * methods and updateTool only check a button. The related button is watched by an event filter
 * that adds a small colour mark when it paints.
 */
#include "VyoFontWidget.h"

#include <QCursor>
#include <QEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

// The position is the id in m_colorGroup. Reordering the list also changes getStoredTextColor,
// which takes entry 4, and the step back in setForwardColor, which relies on entry 11.
const std::vector<QColor> VyoFontWidget::colors = {
    QColor("#CDD1D3"), QColor("#9b9b9b"), QColor("#2e3037"), QColor("#000000"), QColor("#F33B1F"),
    QColor("#FF6E00"), QColor("#f9bd10"), QColor("#98CD46"), QColor("#00D7D1"), QColor("#0097F0"),
    QColor("#8B6DC2"), QColor("#FF9B9E"), QColor(Qt::transparent),
};

// Shared by all instances; while it is empty, track() reports nothing.
VyoFontWidget::TrackFunction VyoFontWidget::m_track;

namespace {

const std::vector<int> kChalkSizes = {1, 2, 4, 8};
const std::vector<int> kTextSizes = {10, 14, 18, 24, 48, 64};

// Stepping back from the first colour (or from none) lands on the twelfth,
// also in boxes that offer the transparent thirteenth.
constexpr int kLastOpaqueColor = 11;

} // namespace

// The widget filters its own events so that eventFilter can stop clicks on the background. The
// shape order given here sets the ids: 0 Traceline, 1 SimpleLine, 2 Ellipse, 3 Rectangle. A chalk
// box starts with no actual sizes, a text box with all six.
VyoFontWidget::VyoFontWidget(bool isChalk, const QString &imageDir, QWidget *parent)
    : QWidget(parent)
    , m_isChalk(isChalk)
    , m_imageDir(imageDir)
    , m_sizeGroup(this)
    , m_sizes(isChalk ? kChalkSizes : kTextSizes)
    , m_colorGroup(this)
    , m_shapes{BoardToolType::Traceline, BoardToolType::SimpleLine, BoardToolType::Ellipse, BoardToolType::Rectangle}
    , m_actualSizes(isChalk ? std::vector<int>() : kTextSizes)
{
    installEventFilter(this);
}

// Shows only the size buttons whose size is in m_actualSizes, so setActualSizes must run first; it
// changes no button by itself. sizes[i] has to be the size of the button with id i.
void VyoFontWidget::onTextFontSettingChanged(const std::vector<int> &sizes, int shortcutOffset)
{
    for (int i = 0; i < int(sizes.size()); ++i) {
        QAbstractButton *button = m_sizeGroup.button(i);
        if (!button)
            continue;
        const bool allowed = std::find(m_actualSizes.begin(), m_actualSizes.end(), sizes[i]) != m_actualSizes.end();
        button->setVisible(allowed);
        // The offset shifts the numbering to the first size on offer: button 2 with an offset of 2
        // gets "Alt+1".
        if (allowed && m_showShortcutTips)
            button->setToolTip(QStringLiteral("Alt+") + QString::number(i + 1 - shortcutOffset));
    }
    if (m_sizeGroup.checkedId() == 4 && m_sizeGroup.button(3))
        m_sizeGroup.button(3)->setChecked(true);
    emit textFontSizeSettingChanged();
}

int VyoFontWidget::getSelectedSize()
{
    // The id is -1 while nothing is checked; the first size is returned then, 1 from the chalk
    // table or 10 from the text table.
    const int id = m_sizeGroup.checkedId();
    if (id >= 0 && id < int(m_sizes.size()))
        return m_sizes[id];
    return m_sizes.empty() ? 0 : m_sizes.front();
}

// A size outside the table leaves the choice as it was. Unlike setSize, this does not itself emit
// sizeChanged or restyle the related button.
void VyoFontWidget::setSelectedSize(int size)
{
    const auto it = std::find(m_sizes.begin(), m_sizes.end(), size);
    if (it == m_sizes.end())
        return;
    if (QAbstractButton *button = m_sizeGroup.button(int(it - m_sizes.begin())))
        button->setChecked(true);
}

void VyoFontWidget::onHide()
{
    hide();
}

BoardToolType::ShapeType VyoFontWidget::getSelectedShape() const
{
    const int id = m_shapeGroup ? m_shapeGroup->checkedId() : -1;
    if (id < 0 || id >= int(m_shapes.size()))
        return BoardToolType::Traceline;
    return m_shapes[id];
}

QColor VyoFontWidget::getSelectedColor() const
{
    // With nothing checked the result is an invalid colour, which paintColorMark takes as a sign
    // to draw nothing.
    const int id = m_colorGroup.checkedId();
    if (id < 0 || id >= int(colors.size()))
        return QColor();
    return colors[id];
}

// Id 0 is solid and id 1 dotted, matching setSelectedLineStyle. A box without line style support
// or without the group reports solid.
BoardToolType::LineStyle VyoFontWidget::getLineStyle() const
{
    if (m_isSupportLineStyle && m_lineStyleGroup && m_lineStyleGroup->checkedId() != 0)
        return BoardToolType::DottedLine;
    return BoardToolType::SolidLine;
}

int VyoFontWidget::getSelectedShapeIndex() const
{
    // A missing group gives 0, but a group with nothing checked gives -1, so callers must be ready
    // for both.
    return m_shapeGroup ? m_shapeGroup->checkedId() : 0;
}

int VyoFontWidget::getSelectedSizeIndex() const
{
    return m_sizeGroup.checkedId();
}

int VyoFontWidget::getSelectedColorIndex() const
{
    return m_colorGroup.checkedId();
}

int VyoFontWidget::getSelectLineStyleIndex() const
{
    return m_lineStyleGroup ? m_lineStyleGroup->checkedId() : 0;
}

// A fixed default and no saved value: entry 4 is #F33B1F.
QColor VyoFontWidget::getStoredTextColor()
{
    return colors[4];
}

int VyoFontWidget::getStoredTextSize()
{
    return 10;
}

void VyoFontWidget::setActualSizes(const std::vector<int> &sizes)
{
    m_actualSizes = sizes;
}

void VyoFontWidget::setSelectedColor(const QColor &color)
{
    // QColor equality also compares alpha and the colour model, so an HSV colour that looks the
    // same as an entry is not found and the choice stays.
    const auto it = std::find(colors.begin(), colors.end(), color);
    if (it == colors.end())
        return;
    if (QAbstractButton *button = m_colorGroup.button(int(it - colors.begin())))
        button->setChecked(true);
}

void VyoFontWidget::setSelectedLineStyle(BoardToolType::LineStyle style)
{
    if (!m_lineStyleGroup)
        return;
    if (QAbstractButton *button = m_lineStyleGroup->button(style == BoardToolType::SolidLine ? 0 : 1))
        button->setChecked(true);
}

void VyoFontWidget::updateTool(const BoardToolType::ShapeType &shape)
{
    if (!m_shapeGroup)
        return;
    const auto it = std::find(m_shapes.begin(), m_shapes.end(), shape);
    if (it == m_shapes.end())
        return;
    if (QAbstractButton *button = m_shapeGroup->button(int(it - m_shapes.begin())))
        button->setChecked(true);
}

// An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for the loop
// and then restored. Afterwards the checked id is -1, and the repaint drops the colour mark.
void VyoFontWidget::resetColor()
{
    m_colorGroup.setExclusive(false);
    for (QAbstractButton *button : m_colorGroup.buttons())
        button->setChecked(false);
    m_colorGroup.setExclusive(true);
    if (m_relatedButton)
        m_relatedButton->update();
}

// Only enables or disables the buttons; the checked style stays and getLineStyle goes on returning
// it.
void VyoFontWidget::setIsSupportLineSwitch(bool enabled)
{
    if (!m_lineStyleGroup)
        return;
    for (QAbstractButton *button : m_lineStyleGroup->buttons())
        button->setEnabled(enabled);
}

void VyoFontWidget::setValueToLocal(bool save)
{
    m_saveToLocal = save;
}

void VyoFontWidget::setLeaveHide(bool leaveHide)
{
    m_leaveHide = leaveHide;
}

void VyoFontWidget::setRelatedButton(QAbstractButton *button, bool paintColorMark)
{
    // A button set earlier keeps the filter, but eventFilter compares with the current one and
    // paints no mark on it. Null just ends the relation.
    m_relatedButton = button;
    m_paintColorMark = paintColorMark;
    if (!button)
        return;
    updateButtonImages();
    button->installEventFilter(this);
}

void VyoFontWidget::updateButtonImages()
{
    if (!m_relatedButton)
        return;
    // Any button that is not a QToolButton is styled as a QPushButton; a class derived from
    // neither would not match the selector and would show no image.
    const QString selector = qobject_cast<QToolButton *>(m_relatedButton.data()) ? QStringLiteral("QToolButton")
                                                                                  : QStringLiteral("QPushButton");
    const QStringList images = getImages();
    // Shorter lists fall back step by step. With only a and b, normal, disabled, hover and
    // checked-disabled use a, while checked and checked-hover use b.
    const auto at = [&images](int i, const QString &fallback) { return i < images.size() ? images.at(i) : fallback; };
    const QString normal = at(0, QString());
    const QString checked = at(1, normal);
    const QString disabled = at(2, normal);
    const QString hover = at(3, normal);
    const QString checkedHover = at(4, checked);
    const QString checkedDisabled = at(5, disabled);
    const QMargins m = m_relatedButton->contentsMargins();
    // The string placeholders follow the order of the rules, not of the image list: hover is %2
    // but comes from index 3. The margins fill %8 to %11 in the order a style sheet expects: top,
    // right, bottom, left.
    m_relatedButton->setStyleSheet(
        QStringLiteral("%7{background: transparent; margin: %8px %9px %10px %11px; border-radius: 2px; "
                       "image:url(%1);}%7:hover{image:url(%2);}%7:disabled{image:url(%3);}%7:checked{image:url(%4);}"
                       "%7:checked:hover{image:url(%5);}%7:checked:disabled{image:url(%6);}")
            .arg(normal, hover, disabled, checked, checkedHover, checkedDisabled, selector)
            .arg(m.top())
            .arg(m.right())
            .arg(m.bottom())
            .arg(m.left()));
}

void VyoFontWidget::setTrackFunction(TrackFunction track)
{
    m_track = std::move(track);
}

void VyoFontWidget::onLineStyleButtonClicked(int id)
{
    track(id == 0 ? QStringLiteral("实线") : QStringLiteral("虚线"));
    emit lineStyleChange();
    refreshRelatedButton(true);
}

void VyoFontWidget::onShapeButtonClicked(int id)
{
    QString item;
    if (id >= 0 && id < int(m_shapes.size())) {
        switch (m_shapes[id]) {
        case BoardToolType::Traceline: item = QStringLiteral("追踪线"); break;
        case BoardToolType::Rectangle: item = QStringLiteral("矩形"); break;
        case BoardToolType::Ellipse: item = QStringLiteral("椭圆"); break;
        case BoardToolType::SimpleLine: item = QStringLiteral("直线"); break;
        default: break;
        }
    }
    track(item);
    emit shapeChanged();
    refreshRelatedButton(false);
}

void VyoFontWidget::onSizeButtonClicked(int id)
{
    // Ids count from 0 and the reported number from 1, so id 2 is reported as size 3. An id above
    // 5 is reported as an empty item.
    track(id >= 0 && id <= 5 ? QStringLiteral("%1号大小").arg(id + 1) : QString());
    emit sizeChanged();
    refreshRelatedButton(true);
}

void VyoFontWidget::onColorButtonClicked(int id)
{
    const QColor color = id >= 0 && id < int(colors.size()) ? colors[id] : QColor();
    // name() gives lower case digits, so entry 6 is reported as "#F9BD10".
    track(color.name().toUpper());
    emit colorChanged();
    refreshRelatedButton(true);
}

// The button is checked before the handler runs, so that slots of shapeChanged already read the
// new shape. The flag silences track() but not the signal. The handler runs even if no button has
// this index; setSize and setColor work the same way.
void VyoFontWidget::setShape(int index)
{
    m_programmaticChange = true;
    if (m_shapeGroup && m_shapeGroup->button(index))
        m_shapeGroup->button(index)->setChecked(true);
    onShapeButtonClicked(index);
    m_programmaticChange = false;
}

void VyoFontWidget::setSize(int index)
{
    m_programmaticChange = true;
    if (QAbstractButton *button = m_sizeGroup.button(index))
        button->setChecked(true);
    onSizeButtonClicked(index);
    m_programmaticChange = false;
}

void VyoFontWidget::setColor(int index)
{
    m_programmaticChange = true;
    if (QAbstractButton *button = m_colorGroup.button(index))
        button->setChecked(true);
    onColorButtonClicked(index);
    m_programmaticChange = false;
}

void VyoFontWidget::setNextColor()
{
    const int checked = m_colorGroup.checkedId();
    // The step wraps to 0 when there is no button with the next id: from 11 it goes to 12 in a box
    // that offers the transparent entry and to 0 in one that does not. With nothing checked it
    // also starts at 0.
    const int next = checked >= 0 && m_colorGroup.button(checked + 1) ? checked + 1 : 0;
    setColor(next);
}

void VyoFontWidget::setForwardColor()
{
    const int checked = m_colorGroup.checkedId();
    // From 5 it goes to 4; from 0 there is no button -1, so it goes to 11.
    const int back = checked >= 0 && m_colorGroup.button(checked - 1) ? checked - 1 : kLastOpaqueColor;
    setColor(back);
}

bool VyoFontWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        // Clicks on the pop-up's background go no further.
        event->accept();
        return true;
    }
    // Only paint events touch the related button: the events a button gets
    // while it is being destroyed must not reach it as a button.
    if (event->type() == QEvent::Paint && m_paintColorMark && m_relatedButton && watched == m_relatedButton)
        paintColorMark(m_relatedButton);
    return QWidget::eventFilter(watched, event);
}

void VyoFontWidget::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    // A widget without a cursor of its own shows that of its parent, such as a drawing cursor.
    setCursor(Qt::ArrowCursor);
}

void VyoFontWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // A leave event can arrive with the pointer still inside, for instance when another window
    // opens on top; the position check ignores it. Once the timer is started, coming back within
    // the 10 ms does not stop the hiding. With this as receiver, nothing is called after the
    // widget is destroyed.
    if (m_leaveHide && !rect().contains(mapFromGlobal(QCursor::pos())))
        QTimer::singleShot(10, this, &QWidget::hide);
}

void VyoFontWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // onHide calls hide() again, which returns at once on a widget already hidden explicitly, so
    // this does not recurse without end. When the parent was what hid it, the call makes the
    // hiding explicit and the box does not return with the parent.
    onHide();
}

void VyoFontWidget::track(const QString &item) const
{
    if (m_programmaticChange || !m_track)
        return;
    m_track(QStringLiteral("标准"), m_isChalk ? QStringLiteral("画笔") : QStringLiteral("文字"), item);
}

void VyoFontWidget::refreshRelatedButton(bool repaint)
{
    updateButtonImages();
    // The mark is drawn only while the button paints, so a new colour needs a repaint even if the
    // images are the same.
    if (repaint && m_relatedButton)
        m_relatedButton->update();
}

void VyoFontWidget::paintColorMark(QAbstractButton *button) const
{
    const QColor color = getSelectedColor();
    // The transparent entry is a valid colour and passes this check, but filling with it leaves no
    // visible mark.
    if (!color.isValid())
        return;
    const QRect contents = button->contentsRect();
    QPainter painter(button);
    // QRect::right() and bottom() are the last pixels inside. For contents of 28 x 28 at 0,0 both
    // are 27, so the 4 x 4 mark starts at x 23, y 20 and ends at x 26, y 23.
    painter.fillRect(QRect(contents.right() - 4, contents.bottom() - 4 - 3, 4, 4), color);
}
