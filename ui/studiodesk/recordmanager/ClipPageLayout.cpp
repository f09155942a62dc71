/*
 * Builds the clip page's widget groups with their sizes, object names and styles, and hands back
 * plain pointers to them. Each widget gets a parent, so Qt deletes it with that parent and the
 * caller must not. timePill, exits and pickupButton put a new layout on the bar they are given, so
 * that bar must not have one yet, while editButton needs a bar that already has one. Texts are
 * translated once, when the widget is built.
 */
#include "ClipPageLayout.h"

#include "studiodesk/FinishRecordBtn.h"
#include "vyocommonlib/widgets/CustomPictureBtn.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

const char kAbandonIcon[] = ":/surface/resources/surface/recordpreview/abandon.png";

// Translated in the clip page's own context.
const ClipPageLayout::ButtonTip kButtonTips[] = {
    {QT_TRANSLATE_NOOP("RecordClipUI", "Split(K)"), -5, -6},
    {QT_TRANSLATE_NOOP("RecordClipUI", "Undo(ctrl+z)"), -20, -17},
    {QT_TRANSLATE_NOOP("RecordClipUI", "Redo(ctrl+shift+z)"), -37, -31},
    {QT_TRANSLATE_NOOP("RecordClipUI", "Delete(delete)"), -23, -15},
    {QT_TRANSLATE_NOOP("RecordClipUI", "Restore"), -4, 5},
    {QT_TRANSLATE_NOOP("RecordClipUI", "Move forward(ctrl+shift+left)"), -68, -38},
    {QT_TRANSLATE_NOOP("RecordClipUI", "Move backward(ctrl+shift+right)"), -78, -44},
};

QString clipPageText(const char *text)
{
    // The text arrives as a variable, which the translation tools can't extract, so each literal
    // passed in has to be marked with QT_TRANSLATE_NOOP where it is written.
    return QCoreApplication::translate("RecordClipUI", text);
}

} // namespace

ClipPageLayout::Preview ClipPageLayout::previewPane(QWidget *page)
{
    Preview preview;
    preview.pane = new QWidget(page);
    preview.pane->resize(1112, 600);
    preview.pane->setObjectName(QStringLiteral("previewtopWid"));
    // The object name in the selector keeps the background on the pane itself; without it the rule
    // would spread to the widgets placed inside.
    preview.pane->setStyleSheet(QStringLiteral("QWidget#previewtopWid{background:#F4F4F4;}"));
    preview.layout = new QHBoxLayout(preview.pane);
    // At the initial width of 1112 the two margins leave 1112 - 174 = 938 for the content.
    preview.layout->setContentsMargins(87, 0, 87, 0);
    return preview;
}

QWidget *ClipPageLayout::bottomPanel(QWidget *page)
{
    auto *panel = new QWidget(page);
    panel->setFixedHeight(280);
    panel->resize(1112, 280);
    panel->setObjectName(QStringLiteral("previewbottomWid"));
    panel->setStyleSheet(QStringLiteral("QWidget#previewbottomWid{background:#FFFFFF;"
                                        "border-bottom-left-radius:10px;border-bottom-right-radius:10px;}"));
    return panel;
}

// The label is returned through picture, which must not be null, and belongs to the page. The
// fixed gap above and the stretch below hold it near the top whatever the height of the stack.
QWidget *ClipPageLayout::loadingPage(QWidget *stack, QLabel **picture)
{
    auto *page = new QWidget(stack);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(87, 0, 87, 0);
    *picture = new QLabel(page);
    (*picture)->setObjectName(QStringLiteral("clipLoadingPicture"));
    (*picture)->setAlignment(Qt::AlignCenter);
    (*picture)->setFixedHeight(102);
    layout->addSpacing(24);
    layout->addWidget(*picture);
    layout->addStretch();
    return page;
}

QPushButton *ClipPageLayout::editButton(QWidget *bar, const char *objectName, QObject *filter)
{
    auto *button = new QPushButton(bar);
    button->setFixedSize(54, 32);
    // Without a focus policy a click does not take the keyboard focus away from the widget that
    // has it.
    button->setFocusPolicy(Qt::NoFocus);
    button->setObjectName(QString::fromLatin1(objectName));
    // The filter sees the button's events before the button does, and has to live in the same
    // thread.
    button->installEventFilter(filter);
    // The bar's layout is used unchecked, so it must be set before the first button is made; the
    // buttons stand in the order of the calls.
    bar->layout()->addWidget(button);
    return button;
}

// Unlike editButton, this leaves the bar's layout alone, so the caller has to add the returned
// widget at its place in the row.
QWidget *ClipPageLayout::divider(QWidget *bar)
{
    auto *divider = new QWidget(bar);
    divider->setFixedSize(49, 32);
    auto *layout = new QHBoxLayout(divider);
    // The margins leave exactly the line's size: 49 - 24 - 24 = 1 wide and 32 - 8 - 8 = 16 high.
    layout->setContentsMargins(24, 8, 24, 8);
    auto *line = new QLabel(divider);
    line->setFixedSize(1, 16);
    line->setStyleSheet(QStringLiteral("background-color: #B8BAC1;"));
    layout->addWidget(line);
    return divider;
}

ClipPageLayout::TimePill ClipPageLayout::timePill(QWidget *bar)
{
    bar->setFixedHeight(32);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch();
    auto *pill = new QWidget(bar);
    pill->setFixedSize(162, 30);
    // A style without a selector also reaches the child widgets, so the labels get the pill's
    // background.
    pill->setStyleSheet(QStringLiteral("background-color:#F5F6F7;border-radius:8px;"));
    auto *pillLayout = new QHBoxLayout(pill);
    // The margins of 6 and the labels' height of 18 add up to the pill's 30.
    pillLayout->setContentsMargins(0, 6, 0, 6);
    pillLayout->addStretch();
    TimePill labels;
    labels.current = new QLabel(pill);
    labels.current->setFixedHeight(18);
    // Right alignment here and left alignment on the duration make the two texts meet, while the
    // stretches at both ends keep the pair centred in the pill.
    labels.current->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    labels.current->setObjectName(QStringLiteral("recordpreview_curplayposlabel"));
    pillLayout->addWidget(labels.current);
    labels.duration = new QLabel(pill);
    labels.duration->setFixedHeight(18);
    labels.duration->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    labels.duration->setObjectName(QStringLiteral("recordpreview_durationlabel"));
    labels.duration->setText(QStringLiteral("00:00:00"));
    pillLayout->addWidget(labels.duration);
    pillLayout->addStretch();
    layout->addWidget(pill);
    layout->addStretch();
    return labels;
}

ClipPageLayout::Exits ClipPageLayout::exits(QWidget *bar)
{
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(40, 0, 40, 11);
    Exits exits;
    exits.discard = new CustomPictureBtn(bar);
    exits.discard->setObjectName(QStringLiteral("recordpreview_quitbtn"));
    exits.discard->setFixedSize(120, 36);
    QFont font = exits.discard->font();
    font.setPixelSize(14);
    font.setWeight(QFont::Normal);
    exits.discard->setFont(font);
    // Text and icon are both centred on the button's height of 36: 8 + 20 + 8 and 11 + 14 + 11.
    // The icon ends at 23 + 14 = 37, which leaves 5 before the text at 42.
    exits.discard->setCustomText(clipPageText(QT_TRANSLATE_NOOP("RecordClipUI", "Discard")), QRect(42, 8, 60, 20));
    exits.discard->setCustomImg(QString::fromLatin1(kAbandonIcon), QRect(23, 11, 14, 14));
    layout->addWidget(exits.discard);
    // The expanding spacer takes all spare width, which pushes Discard to the left edge and the
    // other two to the right.
    layout->addItem(new QSpacerItem(20, 36, QSizePolicy::Expanding, QSizePolicy::Fixed));

    exits.proceed = new QPushButton(clipPageText(QT_TRANSLATE_NOOP("RecordClipUI", "Continue")), bar);
    exits.proceed->setFixedSize(120, 36);
    exits.proceed->setFocusPolicy(Qt::NoFocus);
    exits.proceed->setObjectName(QStringLiteral("recordpreview_continuebtn"));
    layout->addWidget(exits.proceed);
    layout->addSpacing(20);

    exits.finish = new FinishRecordBtn(bar);
    exits.finish->setFixedSize(120, 36);
    exits.finish->setFocusPolicy(Qt::NoFocus);
    exits.finish->setObjectName(QStringLiteral("recordpreview_finishbtn"));
    exits.finish->setText(clipPageText(QT_TRANSLATE_NOOP("RecordClipUI", "Save")));
    layout->addWidget(exits.finish);
    return exits;
}

QPushButton *ClipPageLayout::pickupButton(QWidget *bar)
{
    bar->setFixedHeight(16);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    // This stretch and the one after the button share the spare width equally and so centre it.
    layout->addStretch();
    auto *button = new QPushButton(bar);
    button->setFixedSize(52, 16);
    button->setFocusPolicy(Qt::NoFocus);
    button->setObjectName(QStringLiteral("recordpreview_pickupbtn"));
    button->setCursor(Qt::PointingHandCursor);
    layout->addWidget(button);
    layout->addStretch();
    return button;
}

const ClipPageLayout::ButtonTip &ClipPageLayout::buttonTip(Button button)
{
    // The enum value is the row number, unchecked, so kButtonTips must keep the order of Button:
    // MoveForward is 5 and gets the sixth row. Adding or moving a value means changing both.
    return kButtonTips[int(button)];
}
