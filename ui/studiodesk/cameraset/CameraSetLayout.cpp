/*
 * Builds the fixed parts of the camera settings window from plain Qt widgets and style sheets.
 * makeBody stacks the rows in the window's column, and the fill functions install a layout on the
 * row or page they are given and hand back the widgets the window has to connect. The controls
 * over the preview belong to no layout: makePreviewControls creates them and placePreviewControls
 * moves them to coordinates that depend on makeBody's margins and row heights. No state is kept
 * between calls, so what is made is held by its Qt parent or by the caller. A widget takes one
 * layout, so a row or page is filled once.
 */
#include "CameraSetLayout.h"

#include "VyoConfirmDialog.h"
#include "vyocommonlib/widgets/CustomPictureBtn.h"
#include "vyocommonlib/widgets/CustomShadowCombox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Looks the text up under CameraSetWindow, the context the page captions use too. A text with no
// entry there comes back as written, because QCoreApplication::translate falls back to its source
// text.
QString windowText(const char *text)
{
    return QCoreApplication::translate("CameraSetWindow", text);
}

// The arrow buttons and the page areas get zero height, which leaves a strip 5 pixels wide with
// just the handle in it.
const char kScrollStyle[] =
    "QScrollArea{border:none; background:#ffffff;}"
    "QScrollBar:vertical{width:5px; background:#ffffff; margin:0px; border:none;}"
    "QScrollBar::handle:vertical{background:rgba(0,0,0,0.1); min-height:5px; border-radius:2px; border:none;}"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical{height:0px;}"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical{height:0px; background:none;}";

const char kCameraCancelStyle[] = "QPushButton{background:#FFFFFF; border:1px solid #D9D9D9; border-radius:4px;"
                            " font-size:14px; color:#222222;}"
                            "QPushButton:hover{background:#F4F4F4;}"
                            "QPushButton:pressed{background:#EBECED;}";
const char kCameraOkStyle[] = "QPushButton{background:#4B66EB; border:none; border-radius:4px; font-size:14px;"
                        " color:#FFFFFF;}"
                        "QPushButton:hover{background:#6778FF;}"
                        "QPushButton:pressed{background:#3B4EE5;}";

// Makes one button of the bottom row. Its height of 32 equals the height makeBody gives that row,
// and fillButtonRow adds no margins, so a taller button would not fit without changing the row as
// well.
QPushButton *rowButton(const QString &caption, const QString &name, const char *style, QWidget *row)
{
    auto *button = new QPushButton(caption, row);
    button->setObjectName(name);
    button->setFixedSize(88, 32);
    button->setCursor(Qt::PointingHandCursor);
    // Without this the layout uses the rectangle the native style reports, which on macOS can
    // differ from the widget's own and shift the spacing around the button.
    button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    button->setStyleSheet(QLatin1String(style));
    return button;
}

// Makes a button of the line over the preview. The 16 pixel picture sits 5 below the top, which
// centres it in a height of 26 (5 + 16 + 5). It ends at x 24, so a caption rectangle starting at
// 28 leaves a gap of 4.
CustomPictureBtn *previewButton(QWidget *window, const QSize &size, const QString &caption, const QRect &textRect,
                                const char *picture, const QFont &font)
{
    auto *button = new CustomPictureBtn(window);
    button->setFixedSize(size);
    // A click on a button over the preview leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFont(font);
    button->setCustomText(caption, textRect);
    button->setCustomImg(QLatin1String(picture), QRect(8, 5, 16, 16));
    return button;
}

} // namespace

// Installs the window's layout and makes the empty rows. The heights add up from the top: margin 4
// and title 34 reach 38, the gap of 16 puts the preview at 54, and its 314 pixels end at 368.
// placePreviewControls uses fixed window coordinates inside that span, so a change to the margins,
// the title or the preview height has to be carried over there.
CameraSetLayout::BodyRows CameraSetLayout::makeBody(QWidget *window)
{
    auto *column = new QVBoxLayout(window);
    column->setSpacing(0);
    column->setContentsMargins(24, 4, 24, 16);
    // A height of 0 leaves the row free to grow; any positive height fixes it.
    const auto row = [window](int height) {
        auto *widget = new QWidget(window);
        if (height > 0)
            widget->setFixedHeight(height);
        return widget;
    };
    BodyRows rows;
    rows.title = row(34);
    rows.preview = row(314);
    rows.tabs = row(18);
    auto *separator = new QLabel(window);
    separator->setFixedHeight(1);
    separator->setStyleSheet(QStringLiteral("QLabel{background:#F4F4F4;}"));
    // The one row without a fixed height, so it takes the space the others leave when the window's
    // height changes.
    rows.pages = row(0);
    rows.buttons = row(32);
    column->addWidget(rows.title);
    column->addSpacing(16);
    column->addWidget(rows.preview);
    column->addSpacing(12);
    column->addWidget(rows.tabs);
    column->addSpacing(12);
    column->addWidget(separator);
    column->addWidget(rows.pages);
    column->addSpacing(12);
    column->addWidget(rows.buttons);
    return rows;
}

// Fills the title row. The top margin of 14 and the 20 pixel widgets add up to the 34 pixels
// makeBody gives the row. The title label stays with the row and is not handed back, so its text
// is settled here.
CameraSetLayout::TitleRow CameraSetLayout::fillTitleRow(QWidget *row, bool chinese)
{
    TitleRow made;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 14, 0, 0);
    layout->setSpacing(0);
    auto *title = new QLabel(windowText("Camera settings"), row);
    QFont font = title->font();
    font.setPixelSize(16);
    font.setWeight(QFont::DemiBold);
    // The font is set on the label and not in its style sheet, so the metrics below measure the
    // same font that is drawn. A text 120 pixels wide, for example, gives a label of 122 instead
    // of 116.
    title->setFont(font);
    // A font wider than the one the width was made for still shows the whole title.
    const int width = std::max(chinese ? 80 : 116, QFontMetrics(font).horizontalAdvance(title->text()) + 2);
    title->setFixedSize(width, 20);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    title->setStyleSheet(QStringLiteral("QLabel{color:#111111; line-height:20px; background:transparent;}"));
    made.subtitle = new QLabel(row);
    made.subtitle->setFixedSize(200, 20);
    made.subtitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    made.subtitle->setStyleSheet(QStringLiteral(
        "QLabel{color:#1F1F22; font-size:12px; line-height:17px; font-weight:normal; background:transparent;}"));
    // A hidden widget takes no room in a layout, so the stretch starts right after the title until
    // the subtitle is shown.
    made.subtitle->hide();
    made.close = new QPushButton(row);
    made.close->setObjectName(QStringLiteral("cameraSetClose"));
    made.close->setFixedSize(20, 20);
    made.close->setCursor(Qt::PointingHandCursor);
    made.close->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    made.close->setStyleSheet(QStringLiteral(
        "QPushButton{border:none; background:transparent;"
        " border-image:url(:/surface/resources/surface/common/close.png);}"
        "QPushButton:hover{border-image:url(:/surface/resources/surface/common/close_hover.png);}"));
    layout->addWidget(title);
    layout->addWidget(made.subtitle);
    layout->addStretch();
    layout->addWidget(made.close);
    return made;
}

// Creates the controls as direct children of the window, outside its layout, so they can lie over
// the preview row. They have sizes but no useful position until placePreviewControls has run.
CameraSetLayout::PreviewControls CameraSetLayout::makePreviewControls(QWidget *window, bool chinese)
{
    PreviewControls made;
    made.mask = new QLabel(window);
    made.mask->setFixedSize(560, 60);
    // The strip covers part of the preview, so mouse events have to pass through it to what lies
    // below.
    made.mask->setAttribute(Qt::WA_TransparentForMouseEvents);
    made.mask->setStyleSheet(
        QStringLiteral("QLabel{border-image:url(:/res/resources/newui/cameraset/handlerectmask.png);}"));
    QFont font;
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    const QString transparent = QStringLiteral("QPushButton{background:transparent; border:none;}");
    // QColor ignores the alpha byte of a plain RGB number, so this is opaque white and not a
    // transparent colour.
    const QColor white(0xFFFFFF);

    // The widths 68 and 96 occur again in placePreviewControls. The size is fixed here, so a
    // different width given to setGeometry there would be held back to this one; change both
    // together.
    made.shape = previewButton(window, chinese ? QSize(68, 26) : QSize(96, 26), windowText("Rectangle"),
                               QRect(28, 0, 40, 26), ":/surface/resources/surface/camerasetting/shape_circle.png",
                               font);
    made.shape->setObjectName(QStringLiteral("cameraSetShape"));
    made.shape->setCheckedIcon(QImage(QStringLiteral(":/surface/resources/surface/camerasetting/shape_square.png")));
    made.shape->setCustomImg(QString(), QRect(12, 5, 16, 16));
    made.shape->setStyleSheet(transparent);
    made.shape->setCheckable(true);
    made.shape->setFontColor(white);
    made.shape->setCursor(Qt::PointingHandCursor);

    made.mirror = previewButton(window, QSize(68, 26), windowText("Mirror"), QRect(28, 0, 35, 26),
                                ":/surface/resources/surface/camerasetting/mirror_normal.png", font);
    made.mirror->setObjectName(QStringLiteral("cameraSetMirror"));
    made.mirror->setCheckedIcon(QImage(QStringLiteral(":/surface/resources/surface/camerasetting/mirror_check.png")));
    made.mirror->setStyleSheet(transparent);
    made.mirror->setCheckable(true);
    made.mirror->setFontColor(white, white, QColor(0x09FF6B), white);
    made.mirror->setCursor(Qt::PointingHandCursor);

    made.rotate = previewButton(window, QSize(68, 26), windowText("Rotate"),
                                chinese ? QRect(28, 0, 35, 26) : QRect(28, 0, 38, 26),
                                ":/surface/resources/surface/camerasetting/rotate.png", font);
    made.rotate->setStyleSheet(QStringLiteral(
        "QPushButton{border:none; border-image:url(:/surface/resources/surface/camerasetting/mirrorbg.png);}"
        "QPushButton:hover{border-image:url(:/surface/resources/surface/camerasetting/mirrorbg_hover.png);}"));
    made.rotate->setFontColor(white);

    made.cameras = new CustomShadowCombox(true, 26, window);
    made.cameras->setObjectName(QStringLiteral("cameraSetCameras"));
    // The %1 is handed over as it stands; nothing here fills it in.
    made.cameras->setHeaderStyle(
        QStringLiteral("QWidget#%1{background:#F7F9FC; border-radius: 6px; border:1px solid #EFF3FF;}"));
    made.cameras->setHeaderTextStyle(
        QStringLiteral("QLabel{background:transparent; color: #000000; font-size:12px; font-weight:Normal;}"));
    made.cameras->setFixedSize(172, 26);
    return made;
}

// Moves the controls for the kind of camera shown and can be called again whenever that changes,
// since both branches set the visibility of the camera box and the rotate button. The line at 334
// is 26 high and ends at 360, 8 pixels above the lower edge of the preview row. The chinese flag
// has to be the one given to makePreviewControls, because the shape button's width was fixed from
// it.
void CameraSetLayout::placePreviewControls(const PreviewControls &controls, bool mainCamera, bool chinese)
{
    if (!controls.mask || !controls.shape || !controls.mirror || !controls.rotate || !controls.cameras)
        return;
    if (mainCamera) {
        controls.cameras->move(48, 334);
        controls.cameras->show();
        // Both variants of the shape button end at 438 (370 + 68 or 342 + 96), which keeps the gap
        // of 4 before the mirror button at 442. The next gap is also 4, from 510 to 514.
        controls.shape->setGeometry(chinese ? QRect(370, 334, 68, 26) : QRect(342, 334, 96, 26));
        controls.mirror->setGeometry(442, 334, 68, 26);
        controls.rotate->setGeometry(514, 334, 68, 26);
        controls.rotate->show();
    } else {
        controls.cameras->hide();
        // With the rotate button hidden, the mirror button takes its place at 514 and the shape
        // button ends at 510 in both widths.
        controls.shape->setGeometry(chinese ? QRect(442, 334, 68, 26) : QRect(414, 334, 96, 26));
        controls.mirror->setGeometry(514, 334, 68, 26);
        controls.rotate->hide();
        // The strip runs from 309 to 369, behind the button line and down to the lower edge of the
        // preview.
        controls.mask->setGeometry(25, 309, 560, 60);
    }
    controls.shape->show();
    controls.mirror->show();
    // raise() puts a widget above its siblings, so the last one raised ends on top. The mask has
    // to come first, or it would cover the buttons.
    for (QWidget *control : {static_cast<QWidget *>(controls.mask), static_cast<QWidget *>(controls.shape),
                             static_cast<QWidget *>(controls.mirror), static_cast<QWidget *>(controls.rotate),
                             static_cast<QWidget *>(controls.cameras)})
        control->raise();
}

// Makes one checkable page button. The two widths keep the whole line about equally long: six
// buttons of 92 give 552 pixels with the avatar page, five of 110 give 550 without it.
QPushButton *CameraSetLayout::makeTabButton(QWidget *row, const QString &objectName, const QString &caption,
                                            bool avatars)
{
    auto *button = new QPushButton(row);
    button->setObjectName(objectName);
    button->setFixedSize(avatars ? QSize(92, 18) : QSize(110, 18));
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    button->setText(caption);
    button->setStyleSheet(tabButtonStyleSheet(objectName));
    return button;
}

// Picks the corners by comparing the object name with the exact strings in the page table of
// CameraSetPageStack. A first or last page renamed there gets square corners here. The corners
// replace the one %1 in the sheet, so another percent sign followed by a digit would disturb it.
QString CameraSetLayout::tabButtonStyleSheet(const QString &objectName)
{
    QString corners = QStringLiteral("border-radius:0px;");
    if (objectName == QLatin1String("virtual back"))
        corners = QStringLiteral("border-top-left-radius:6px; border-bottom-left-radius:6px;");
    else if (objectName == QLatin1String("Advanced"))
        corners = QStringLiteral("border-top-right-radius:6px; border-bottom-right-radius:6px;");
    return QStringLiteral("QPushButton{background:#FFFFFF; border:none; %1 font-weight:normal; font-size:13px;"
                          " color:#666666;}"
                          "QPushButton:hover{color:#111111;}"
                          "QPushButton:checked{font-weight:500; color:#111111;}")
        .arg(corners);
}

// Runs the dialog modally and returns after it closes. Any result other than ExecConfirm, closing
// the dialog included, counts as a refusal.
bool CameraSetLayout::confirmGreenScreen(QWidget *window)
{
    VyoConfirmDialog confirm(window, windowText("Turn on Green Screen"),
                             windowText("To ensure the effect, please turn on this function after building a green "
                                        "screen background."),
                             VyoConfirmDialog::CautiousConfirmAndCancel, true, windowText("Turn on"),
                             windowText("Discard"), true, QSize(420, 210), false);
    return confirm.exec() == VyoConfirmDialog::ExecConfirm;
}

// Lays out the page and sets rows to a new, empty column, whatever it pointed to before. The
// column belongs to the page's layout once it is added, so the caller fills it but must not delete
// it.
QCheckBox *CameraSetLayout::fillGreenScreenPage(QWidget *page, const QString &caption, QBoxLayout *&rows)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 20, 0, 0);
    layout->setSpacing(28);
    auto *switchLine = new QHBoxLayout;
    switchLine->setContentsMargins(0, 0, 0, 0);
    switchLine->setSpacing(0);
    QCheckBox *check = makeGreenScreenSwitch(page, caption);
    switchLine->addWidget(check);
    switchLine->addStretch();
    rows = new QVBoxLayout;
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(12);
    layout->addLayout(switchLine);
    layout->addLayout(rows);
    // Takes up the spare height, so the switch and the slider rows stay together at the top.
    layout->addStretch();
    return check;
}

// Installs an empty column on the page. It adds no stretch, so spare height is spread over the
// rows unless the caller adds one at the end.
QBoxLayout *CameraSetLayout::makeSliderColumn(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 12, 0, 0);
    layout->setSpacing(12);
    return layout;
}

// The style sheet selects by the object name gsswitch, so a new name must be changed in each
// selector too, or the switch falls back to the native check box look.
QCheckBox *CameraSetLayout::makeGreenScreenSwitch(QWidget *page, const QString &caption)
{
    auto *check = new QCheckBox(caption, page);
    check->setObjectName(QStringLiteral("gsswitch"));
    check->setCheckable(true);
    check->setCursor(Qt::PointingHandCursor);
    check->setStyleSheet(QStringLiteral(
        "QCheckBox#gsswitch{color:#222222; font-size:13px; spacing:8px;}"
        "QCheckBox#gsswitch::indicator{width:32px; height:18px;"
        " image:url(:/res/resources/newui/cameraset/gsswitch.png);}"
        "QCheckBox#gsswitch::indicator:checked{image:url(:/res/resources/newui/cameraset/gsswitch_check.png);}"));
    return check;
}

// Puts a styled scroll area on the page and hands back a separate content widget, which is not yet
// inside the area.
QScrollArea *CameraSetLayout::framePage(QWidget *page, QWidget *&content)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *area = new QScrollArea(page);
    styleScrollArea(area);
    // Made without a parent. QScrollArea::setWidget gives it an owner; until then it belongs to
    // whoever receives it.
    content = new QWidget;
    content->setStyleSheet(QStringLiteral("background-color: #ffffff;"));
    layout->addWidget(area);
    return area;
}

// Applies the shared scroll look; a null area is ignored.
void CameraSetLayout::styleScrollArea(QScrollArea *area)
{
    if (!area)
        return;
    area->setStyleSheet(QLatin1String(kScrollStyle));
    // Lets the content follow the width of the area, which matters because the horizontal bar is
    // off and could not reach anything wider.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Starts hidden; CameraSetPageStack::hoverScrollBar shows and hides it as the mouse enters and
    // leaves.
    area->verticalScrollBar()->hide();
}

// The stretch comes first and pushes both buttons to the right edge, OK outermost.
CameraSetLayout::ButtonRow CameraSetLayout::fillButtonRow(QWidget *row)
{
    ButtonRow made;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    made.cancel = rowButton(windowText("Cancel"), QStringLiteral("cameraSetCancel"), kCameraCancelStyle, row);
    made.ok = rowButton(windowText("OK"), QStringLiteral("cameraSetOk"), kCameraOkStyle, row);
    layout->addStretch();
    layout->addWidget(made.cancel);
    layout->addWidget(made.ok);
    return made;
}
