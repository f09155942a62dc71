/*
 * Turns clicks, list picks and forwarded hot keys into two stored positions, one in textColors and
 * one in textSizes. Colour clicks and hot keys meet in onColorButtonClicked, size picks in
 * onSizeChanged. Both store the position before they emit, and the signals carry no value, so a
 * receiver calls the getters and already finds the new choice.
 */
#include "TextStyleBox.h"

#include "studiodesk/graffiti/GraffitiPanelLook.h"
#include "vyocommonlib/widgets/CustomShadowCombox.h"

#include <QButtonGroup>
#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

// A colour's position is at once its button id, its place in the grid, the number in its picture's
// file name and the index of its letter in ColorKeys. Insert or move a colour and the letters and
// pictures must follow.
const QVector<QColor> TextStyleBox::textColors = {
    QColor("#ffffff"), QColor("#9b9b9b"), QColor("#2e3037"), QColor("#000000"), QColor("#FF0000"), QColor("#FF6E00"),
    QColor("#FFD400"), QColor("#98CD46"), QColor("#00D7D1"), QColor("#0097F0"), QColor("#8B6DC2"), QColor("#FF9B9E"),
};
const QVector<int> TextStyleBox::textSizes = {18, 24, 48, 64, 96, 128};
// Four letters for each grid row, laid out as on a QWERTY keyboard: QWER, ASDF, ZXCV. A is at
// position 4, which is #FF0000, the starting colour.
const QString TextStyleBox::ColorKeys = QStringLiteral("QWERASDFZXCV");

TextStyleBox::TextStyleBox(QWidget *parent)
    : BaseMoveDialog(parent, false, true, true)
    , m_strImageDir(QStringLiteral(":/graffiti/resources/graffiti/fontbox"))
{
    // The sizes add up: 136 less the side margins leaves 116, which is 24 + 8 + 84 in the size row
    // and 4 * 20 + 3 * 12 in the grid. Changing a button size or a spacing means changing this
    // too.
    setFixedSize(136, 150);
    // The box filters its own events, so that eventFilter sees its WindowDeactivate.
    installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 12, 10, 13);
    layout->setSpacing(12);
    layout->addWidget(m_pSizeRow = buildSizeRow());
    layout->addWidget(GraffitiPanelLook::separator(this));
    layout->addWidget(m_pColorGrid = buildColorGrid());
}

QWidget *TextStyleBox::buildSizeRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *mark = new QLabel(row);
    mark->setFixedSize(24, 24);
    mark->setStyleSheet(QStringLiteral(
        "QLabel{ background:transparent; image:url(:/graffiti/resources/graffiti/fontbox/AA.svg);}"));
    layout->addWidget(mark, 0, Qt::AlignVCenter);
    m_pSizeCombox = new CustomShadowCombox(true, row);
    m_pSizeCombox->setObjectName(QStringLiteral("textSizeBox"));
    m_pSizeCombox->setFixedSize(84, 28);
    m_pSizeCombox->setHeaderStyle(QStringLiteral(
        "QWidget#%1{background:#FFFFFF; border:1px solid #DFDFDF; border-radius:4px;} \n"
        "QWidget#%1:hover{background:#F4F4F4; border:1px solid #DFDFDF; border-radius:4px;}"));
    for (int size : textSizes)
        m_pSizeCombox->addSmallStyleItem(QString::number(size));
    // Set after the items exist and before the connection, so the starting size is not announced
    // as a change.
    m_pSizeCombox->setCurrentIndex(m_iSizePosition);
    connect(m_pSizeCombox, &CustomShadowCombox::currentIndexChanged, this, &TextStyleBox::onSizeChanged);
    connect(m_pSizeCombox, &CustomShadowCombox::signalPopWidHideWhenClickOtherPos, this,
            &TextStyleBox::hideWhenCursorOutside);
    layout->addWidget(m_pSizeCombox, 0, Qt::AlignVCenter);
    return row;
}

QWidget *TextStyleBox::buildColorGrid()
{
    auto *grid = new QWidget(this);
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(6);
    m_pColorGroup = new QButtonGroup(grid);
    m_pColorGroup->setObjectName(QStringLiteral("textColorGroup"));
    m_pColorGroup->setExclusive(true);
    const QString sheet = QStringLiteral(
        "QToolButton{background:transparent; border:none; border-radius:4px; padding:1px; image:url(%1/color_off_%2.svg);}"
        "\nQToolButton:hover{border:1px solid #EBEBEB; border-radius:4px;}"
        "\nQToolButton:checked{image:url(%1/color_on_%2.svg);}");
    // Position 6 gets the tool tip Alt+D, the pictures color_off_6 and color_on_6, and row 1,
    // column 2.
    for (int id = 0; id < textColors.size(); ++id) {
        auto *button = new QToolButton(grid);
        button->setCheckable(true);
        button->setFixedSize(20, 20);
        button->setToolTip(QStringLiteral("Alt+") + ColorKeys.at(id));
        button->setStyleSheet(sheet.arg(m_strImageDir).arg(id));
        button->setChecked(id == m_iColorPosition);
        m_pColorGroup->addButton(button, id);
        layout->addWidget(button, id / 4, id % 4);
    }
    connect(m_pColorGroup, &QButtonGroup::idClicked, this, &TextStyleBox::onColorButtonClicked);
    return grid;
}

QColor TextStyleBox::getSelectedColor() const
{
    // A position outside the list falls back to the starting colour; getSelectedSize does the same
    // with 48.
    return textColors.value(m_iColorPosition, textColors.at(4));
}

int TextStyleBox::getSelectedSize() const
{
    return textSizes.value(m_iSizePosition, textSizes.at(2));
}

void TextStyleBox::onColorButtonClicked(int id)
{
    // Unlike onSizeChanged, this lets the current position through: clicking the chosen colour
    // again emits colorChanged again.
    if (id < 0 || id >= textColors.size())
        return;
    m_iColorPosition = id;
    emit colorChanged();
}

void TextStyleBox::onSizeChanged(int index)
{
    if (index == m_iSizePosition || index < 0 || index >= textSizes.size())
        return;
    m_iSizePosition = index;
    emit sizeChanged();
}

void TextStyleBox::hideBox()
{
    if (m_pSizeCombox->isActive())
        m_pSizeCombox->hidePopup();
    hide();
}

void TextStyleBox::applyHotKey(int key)
{
    // The portable key name is one character for a plain letter. Longer names such as F1 are
    // dropped, and so is an empty one, which indexOf would otherwise find at position 0. Qt::Key_D
    // gives "D", position 6, #FFD400.
    const QString text = QKeySequence(key).toString();
    const int position = text.size() == 1 ? ColorKeys.indexOf(text, 0, Qt::CaseSensitive) : -1;
    if (position < 0)
        return;
    // setChecked moves the mark but does not raise idClicked, so the slot is called by hand; that
    // makes one colorChanged for each accepted key.
    m_pColorGroup->button(position)->setChecked(true);
    onColorButtonClicked(position);
}

// The list closed because of a click elsewhere: a click inside the box keeps it.
void TextStyleBox::hideWhenCursorOutside()
{
    // Compared in screen coordinates, because QCursor::pos() is global.
    if (!QRect(mapToGlobal(QPoint(0, 0)), size()).contains(QCursor::pos()))
        hide();
}

bool TextStyleBox::eventFilter(QObject *watched, QEvent *event)
{
    // While the size list is active, losing activation must not close the box under it;
    // hideWhenCursorOutside then decides when the list closes.
    if (watched == this && event->type() == QEvent::WindowDeactivate && !m_pSizeCombox->isActive())
        hide();
    return BaseMoveDialog::eventFilter(watched, event);
}

void TextStyleBox::paintEvent(QPaintEvent *event)
{
    // The panel goes first, so whatever the base class paints lies on top of it.
    GraffitiPanelLook::paintPanel(this);
    BaseMoveDialog::paintEvent(event);
}
