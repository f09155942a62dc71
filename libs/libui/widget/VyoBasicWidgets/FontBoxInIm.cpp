/*
 * Builds a small style picker as a column of optional rows and a colour grid, and paints a
 * stretched background behind it. The constructor picks the rows from its flags, then
 * changeArrowDirection() sets size, margins and the turned image that paintEvent() draws. Each row
 * puts its buttons in an exclusive group whose ids are positions, and clicks go by id to slots of
 * the widget. The shape group stays null when its row is left out, which getImages() allows for.
 */
#include "FontBoxInIm.h"

#include "FontBoxParts.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>
#include <QTransform>
#include <QVBoxLayout>
#include <qdrawutil.h>

#include <algorithm>

namespace {

const QString kImDir = QStringLiteral(":/images/fontbox/light");
const QString kImFormBackground = QStringLiteral(":/images/homework/formbackground.svg");
const QString kImLightSeparator = QStringLiteral("background-color:#EBEBEB; border: none;");

// %1 is the image folder and %2 the button id. Each arg() call fills every occurrence of the
// lowest marker left, so the folder has to be given first.
const QString kImLineStyle = QStringLiteral(
    "QToolButton{image: url(%1/im_linestyle_off_%2.svg); background: transparent; border: none;}"
    "QToolButton:checked{image: url(%1/im_linestyle_on_%2.svg);}"
    "QToolButton:disabled{image: url(%1/im_linestyle_on_disenable_%2.svg);}");
const QString kImShape = QStringLiteral("QToolButton{image: url(%1/shape_off_%2.svg); background: transparent; "
                                        "border:none;}QToolButton:checked{image: url(%1/shape_on_%2.svg);}");
const QString kImDot = QStringLiteral("QToolButton{image: url(%1/dot_off_%2.svg); background: transparent; "
                                      "border:none;}QToolButton:checked{image: url(%1/dot_on_%2.svg);}");
const QString kImNumber = QStringLiteral("QToolButton{image: url(%1/number_off_%2.svg) no-repeat center; "
                                         "border:none;}QToolButton:checked{image: url(%1/number_on_%2.svg);}");
// The row has no parent yet; addLayout() in the caller hands it, and the buttons in it, to the
// widget's layout.
QHBoxLayout *imRow(int left, int right, int spacing)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(left, 0, right, 0);
    row->setSpacing(spacing);
    return row;
}

} // namespace

FontBoxInIm::FontBoxInIm(bool isChalk, Qt::ArrowType arrow, bool showLineStyle, QWidget *parent, bool showShapes,
                         bool colorOnly, bool withTransparent)
    : VyoFontWidget(isChalk, kImDir, parent)
{
    // Must be set before changeArrowDirection(), which reads it to work out the height.
    m_isSupportLineStyle = showLineStyle;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    if (isChalk && !colorOnly) {
        // Registers the enum under this name so that Qt can carry it as a signal argument in
        // queued calls.
        qRegisterMetaType<BoardToolType::ShapeType>("ShapeType");
        if (showLineStyle)
            addLineStyleRow(layout);
        if (showShapes)
            addShapeRow(layout);
    }
    if (!colorOnly)
        addSizeRow(layout);
    // The thirteenth colour needs the colours-only form; withTransparent has no effect otherwise.
    addColorGrid(layout, colorOnly && withTransparent ? 13 : 12);
    changeArrowDirection(arrow, QString());
    // Has to follow changeArrowDirection(), whose setFixedSize() would overwrite this height for
    // the four arrow sides.
    if (colorOnly)
        setFixedHeight(withTransparent ? 120 : 110);
}

void FontBoxInIm::addSeparator(QBoxLayout *layout, const QString &style)
{
    layout->addWidget(FontBoxParts::separator(style, 4));
}

void FontBoxInIm::addLineStyleRow(QBoxLayout *layout)
{
    m_lineStyleGroup = new QButtonGroup(this);
    m_lineStyleGroup->setExclusive(true);
    connect(m_lineStyleGroup, &QButtonGroup::idClicked, this, &FontBoxInIm::onLineStyleButtonClicked);
    QHBoxLayout *row = imRow(2, 2, 16);
    for (int id = 0; id < 2; ++id) {
        QToolButton *button = FontBoxParts::checkableButton(QSize(48, 14), kImLineStyle.arg(getImagePath()).arg(id));
        m_lineStyleGroup->addButton(button, id);
        row->addWidget(button);
    }
    layout->addLayout(row);
    layout->addSpacing(9);
    addSeparator(layout, QStringLiteral("background-color:#0FFFFFFF; border: none;"));
    layout->addSpacing(9);
}

void FontBoxInIm::addShapeRow(QBoxLayout *layout)
{
    QHBoxLayout *row = imRow(4, 4, 16);
    m_shapeGroup = new QButtonGroup(this);
    m_shapeGroup->setExclusive(true);
    connect(m_shapeGroup, &QButtonGroup::idClicked, this, &FontBoxInIm::onShapeButtonClicked);
    for (int id = 0; id < 4; ++id) {
        QToolButton *button = FontBoxParts::checkableButton(QSize(14, 14), kImShape.arg(getImagePath()).arg(id));
        // Preselects the first shape. setChecked() does not emit idClicked, so the slot does not
        // run while the row is being built.
        button->setChecked(id == 0);
        m_shapeGroup->addButton(button, id);
        row->addWidget(button);
    }
    layout->addLayout(row);
    layout->addSpacing(9);
    addSeparator(layout, kImLightSeparator);
    layout->addSpacing(9);
}

// The group id is the index into getSizes(), not the size itself, so the slot receives a position.
void FontBoxInIm::addSizeRow(QBoxLayout *layout)
{
    QHBoxLayout *row = imRow(4, 4, 16);
    getSizeGroup()->setExclusive(true);
    connect(getSizeGroup(), &QButtonGroup::idClicked, this, &FontBoxInIm::onSizeButtonClicked);
    const std::vector<int> sizes = getSizes();
    for (int id = 0; id < int(sizes.size()); ++id) {
        // Pen images are numbered by position and text images by the size value: a size of 14 at
        // position 1 uses number 14, not 1.
        const QString style = isChalk() ? kImDot.arg(getImagePath()).arg(id)
                                        : kImNumber.arg(getImagePath()).arg(sizes[size_t(id)]);
        QToolButton *button = FontBoxParts::checkableButton(QSize(14, 14), style);
        getSizeGroup()->addButton(button, id);
        row->addWidget(button);
    }
    layout->addLayout(row);
    layout->addSpacing(8);
    addSeparator(layout, kImLightSeparator);
    layout->addSpacing(4);
}

void FontBoxInIm::addColorGrid(QBoxLayout *layout, int count)
{
    auto *grid = new QGridLayout;
    grid->setContentsMargins(4, 4, 3, 0);
    grid->setHorizontalSpacing(9);
    grid->setVerticalSpacing(4);
    getColorGroup()->setExclusive(true);
    connect(getColorGroup(), &QButtonGroup::idClicked, this, &FontBoxInIm::onColorButtonClicked);
    for (int id = 0; id < count; ++id) {
        QToolButton *button = FontBoxParts::checkableButton(QSize(21, 21), FontBoxParts::LightColorStyle.arg(getImagePath()).arg(id));
        getColorGroup()->addButton(button, id);
        // Four colours to a row: id 6 lands in row 1, column 2, and id 12, the thirteenth, starts
        // row 3.
        grid->addWidget(button, id / 4, id % 4);
    }
    layout->addLayout(grid);
}

// The image is loaded anew on each call, so turns never add up. A right arrow uses it as it is,
// and the others turn it clockwise by 90 for down, 180 for left and -90 for up. The height is 183
// for a pen, or 183 + 27 = 210 with line styles.
void FontBoxInIm::changeArrowDirection(Qt::ArrowType arrow, const QString &image)
{
    const QImage loaded(image.isEmpty() ? kImFormBackground : image);
    const int h = (isChalk() ? 183 : 150) + (m_isSupportLineStyle ? 27 : 0);
    int rotation = 0;
    switch (arrow) {
    case Qt::UpArrow: rotation = -90; setFixedSize(167, h); setContentsMargins(12, 17, 10, 14); break;
    case Qt::DownArrow: rotation = 90; setFixedSize(167, h); setContentsMargins(15, 15, 10, 15); break;
    case Qt::LeftArrow: rotation = 180; setFixedSize(167, h); setContentsMargins(16, 13, 15, 10); break;
    case Qt::RightArrow: setFixedSize(167, h); setContentsMargins(15, 13, 16, 10); break;
    case Qt::NoArrow: break;
    }
    m_background = rotation == 0 ? loaded : loaded.transformed(QTransform().rotate(rotation), Qt::FastTransformation);
    update();
}

QStringList FontBoxInIm::getImages()
{
    if (!isChalk())
        return {QStringLiteral(":/images/fontbox/text_off.svg"), QStringLiteral(":/images/fontbox/text_green.svg")};
    // The pen image files count shapes from 1. With nothing checked checkedId() is -1, which max()
    // lifts to 0, so the result is 1; checked id 2 gives 3.
    const int shape = m_shapeGroup ? std::max(0, m_shapeGroup->checkedId()) + 1 : 1;
    return {QStringLiteral(":/images/fontbox/chalk_off%1.svg").arg(shape),
            QStringLiteral(":/images/fontbox/chalk_green%1.svg").arg(shape)};
}

void FontBoxInIm::paintEvent(QPaintEvent *event)
{
    VyoFontWidget::paintEvent(event);
    // An image that failed to load stays null through the turn, and then just the base class
    // painting is shown.
    if (m_background.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Keeps the corners at their own size and stretches the parts between them, so one image fits
    // each height. Child buttons are painted after this and stay on top.
    qDrawBorderPixmap(&painter, rect(), QMargins(10, 10, 20, 20), QPixmap::fromImage(m_background));
}
