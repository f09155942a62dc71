/*
 * Creates the three style boxes once and keeps them hidden until a tool bar places one with
 * adjustBoxPos. The apply methods read the current choice out of a box and push it into a board
 * view, parameters first and paint mode second. trackDrawingTool reads the same boxes for its
 * usage event, so an event reports what the boxes hold at that moment, not what a view was last
 * given.
 */
#include "DrawingToolKit.h"

#include "studiodesk/graffiti/drawingRubberBox.h"
#include "studiodesk/graffiti/DrawingStyleBox.h"
#include "studiodesk/graffiti/TextStyleBox.h"

#include "capture/CSaTrack.h"
#include "QCustomToolTip.h"

#include <QDebug>
#include <QHash>

namespace {

const char kEraserIdle[] = ":/res/images/mainwidget/eraser_normal.svg";
const char kEraserActive[] = ":/res/images/mainwidget/eraser_clicked.svg";

// Turns a zero-based position into a one-based label: 0 becomes "number 1". The -1 of a failed
// search becomes an empty string.
QString numberName(int index)
{
    return index >= 0 ? QStringLiteral("number %1").arg(index + 1) : QString();
}

} // namespace

DrawingToolKit::DrawingToolKit()
{
    const Qt::WindowFlags popup = Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint;
    // Chalk mode with the size, line style and shape sections, but without the transparent colour.
    m_pDrawingStyleBox = new DrawingStyleBox(true, nullptr, true, true, true, false);
    m_pDrawingStyleBox->setAttribute(Qt::WA_TranslucentBackground);
    m_pDrawingStyleBox->setWindowFlags(popup);
    m_pDrawingStyleBox->setLeaveHide(false);
    m_pDrawingStyleBox->hide();

    m_pTextStyleBox = new TextStyleBox(nullptr);
    m_pTextStyleBox->hide();

    m_pRubberBox = new drawingRubberBox(0, nullptr);
    m_pRubberBox->setAttribute(Qt::WA_TranslucentBackground);
    m_pRubberBox->setWindowFlags(popup);
    m_pRubberBox->setLeaveHide(false);
    m_pRubberBox->hide();
}

// The owner is being destroyed: its filter must not see the closing.
DrawingToolKit::~DrawingToolKit()
{
    for (QWidget *box : {static_cast<QWidget *>(m_pDrawingStyleBox), static_cast<QWidget *>(m_pTextStyleBox),
                         static_cast<QWidget *>(m_pRubberBox)}) {
        if (m_pFilter)
            box->removeEventFilter(m_pFilter);
        box->close();
        // The boxes have no parent that would delete them. Deferring the deletion lets a box
        // finish an event it is still handling.
        box->deleteLater();
    }
}

void DrawingToolKit::installEventFilter(QObject *filter)
{
    // Remembered so that the destructor can take the same filter off the boxes again.
    m_pFilter = filter;
    m_pDrawingStyleBox->installEventFilter(filter);
    m_pTextStyleBox->installEventFilter(filter);
    m_pRubberBox->installEventFilter(filter);
}

void DrawingToolKit::applyBrush(VyoPainterBase::VyoGraphicsViewBase *view) const
{
    if (!view)
        return;
    // The box returns plain numbers for shape and line style, and they are cast directly, so the
    // button ids must stay in step with the view's enum values.
    const VyoPainterBase::LineParam param(VyoPainterBase::ItemType(m_pDrawingStyleBox->getSelectedShape()),
                                          m_pDrawingStyleBox->getSelectedColor(), m_pDrawingStyleBox->getSelectedSize(),
                                          VyoPainterBase::LineStyle(m_pDrawingStyleBox->getLineStyle()));
    view->setLineParam(param, false);
    // The mode is entered only when it differs, so a change of colour or width does not enter the
    // drawing mode a second time.
    if (view->getCurrentPaintMode() != VyoPainterBase::PaintModeDraw)
        view->setCurrentPaintMode(VyoPainterBase::PaintModeDraw);
}

void DrawingToolKit::applyText(VyoPainterBase::VyoGraphicsViewBase *view) const
{
    if (!view)
        return;
    view->setTextParam(VyoPainterBase::TextParam(m_pTextStyleBox->getSelectedColor(), m_pTextStyleBox->getSelectedSize()));
    if (view->getCurrentPaintMode() != VyoPainterBase::PaintModeText)
        view->setCurrentPaintMode(VyoPainterBase::PaintModeText);
}

// The eraser goes to mode 4 whatever the mode, so its cursor is set again.
void DrawingToolKit::applyEraser(VyoPainterBase::VyoGraphicsViewBase *view, QSize size) const
{
    if (!view)
        return;
    view->setEraserParam(QSizeF(size));
    view->setCurrentPaintMode(VyoPainterBase::PaintModeErase);
    // Set after the mode is entered, because the cursor belongs to the eraser mode.
    view->setEraserIconSvg(QLatin1String(kEraserIdle), QLatin1String(kEraserActive));
}

QSize DrawingToolKit::eraserSizeOf(int type)
{
    // Each size keeps a width to height ratio of 2 to 3. Value 1 has no case of its own and gets
    // 64 by 96 through the default.
    switch (type) {
    case 0:
        return QSize(42, 63);
    case 2:
        return QSize(92, 138);
    default:
        return QSize(64, 96);
    }
}

void DrawingToolKit::hideBoxes()
{
    m_pDrawingStyleBox->hide();
    // The text box is closed through its own hideBox, not through a plain hide like the other two.
    m_pTextStyleBox->hideBox();
    m_pRubberBox->hide();
}

void DrawingToolKit::hideOpenBoxes()
{
    if (m_pDrawingStyleBox->isVisible())
        m_pDrawingStyleBox->hide();
    if (m_pTextStyleBox->isVisible())
        m_pTextStyleBox->hideBox();
    if (m_pRubberBox->isVisible())
        m_pRubberBox->hide();
}

void DrawingToolKit::adjustBoxPos(QWidget *anchor, QWidget *box)
{
    if (!anchor || !box)
        return;
    // The size must be settled first, since the position below is worked out from the box's height
    // and width.
    box->adjustSize();
    box->show();
    box->raise();
    // The top centre of the anchor in screen coordinates. For a 40 px wide anchor at (500, 800)
    // this is (520, 800); a box of 200 by 120 then gets its top at 800 - 120 - 25 = 655 and its
    // left at 520 - 100 = 420.
    const QPoint p = anchor->mapToGlobal(QPoint(anchor->width() / 2, 0));
    QRect r = box->geometry();
    r.moveTop(int(p.y() - box->height() - double(kBoxGap)));
    r.moveLeft(int(p.x() - box->width() / 2.0));
    qInfo() << "style box at" << r;
    box->setGeometry(r);
    // The box takes activation and keyboard focus, so key presses go to it and its event filter
    // sees them.
    box->activateWindow();
    box->setFocus();
}

QString DrawingToolKit::colorNameForTrack(const QString &name)
{
    // The keys are lower case because QColor::name() returns that form and the lookup is exact. A
    // colour without an entry is reported by its own "#rrggbb" text.
    static const QHash<QString, QString> names{
        {QStringLiteral("#ff0000"), QStringLiteral("red")},    {QStringLiteral("#0097f0"), QStringLiteral("blue")},
        {QStringLiteral("#ffffff"), QStringLiteral("white")},  {QStringLiteral("#ffd400"), QStringLiteral("yellow")},
        {QStringLiteral("#000000"), QStringLiteral("black")},  {QStringLiteral("#ff6e00"), QStringLiteral("orange")},
        {QStringLiteral("#98cd46"), QStringLiteral("green")},  {QStringLiteral("#00d7d1"), QStringLiteral("cyan-blue")},
    };
    return names.value(name, name);
}

void DrawingToolKit::trackDrawingTool(const QString &toolType) const
{
    // The position in this list gives the reported size: width 4 is at index 2 and is sent as
    // "number 3", while a width not listed is sent as an empty string.
    static const QList<int> widths{1, 2, 4, 8};
    const int lineStyle = int(m_pDrawingStyleBox->getLineStyle());
    EVENTPARAMS params;
    params.insert(QStringLiteral("tool_type"), toolType);
    params.insert(QStringLiteral("brush_size"), numberName(widths.indexOf(m_pDrawingStyleBox->getSelectedSize())));
    // A line style other than 0 or 1 is sent as an empty string.
    params.insert(QStringLiteral("brush_line_type"), lineStyle == 0   ? QStringLiteral("SolidLine")
                                                     : lineStyle == 1 ? QStringLiteral("DottedLine")
                                                                      : QString());
    params.insert(QStringLiteral("brush_color"), colorNameForTrack(m_pDrawingStyleBox->getSelectedColor().name()));
    params.insert(QStringLiteral("text_size"), QString::number(m_pTextStyleBox->getSelectedSize()));
    params.insert(QStringLiteral("text_color"), colorNameForTrack(m_pTextStyleBox->getSelectedColor().name()));
    params.insert(QStringLiteral("erase_size"), numberName(m_pRubberBox->getEraserSizeIndex()));
    CSaTrack::CreateInstance()->track(QStringLiteral("DrawingTool"), params);
}

void DrawingToolKit::showButtonToolTip(QWidget *button, const QString &text, int rise, int durationMs)
{
    if (!button)
        return;
    // A negative y lies above the button's top edge, so a larger rise puts the tip higher.
    const QPoint p = button->mapToGlobal(QPoint(button->width() / 2, -rise));
    QCustomToolTip::showWidgetToolTip(p, text, button, durationMs, 4, true, 8, 4, 8, 4, QColor("#FFFFFF"),
                                      QColor("#1F1F22"), 0.9, 13, 6);
    // The tip is centred only after it is shown, because its width depends on the text. With p.x()
    // at 520, a tip 80 px wide starts at 480.
    if (QCustomToolTip *tip = QCustomToolTip::instance())
        tip->move(p.x() - tip->width() / 2, p.y());
}
