/*
 * Shows a small floating menu of four entries and runs the chosen one. Three entries open a page
 * through HelpCenterLinks and then close the menu; the log entry closes first and leaves the work
 * to whoever receives signalReportDebugLogs. While it lives, the menu filters the events of the
 * whole application to notice presses and keys meant for other widgets. Closing by any route ends
 * in deletion, so owners must not keep a bare pointer to it.
 */
#include "HelpCenterOperationWindow.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/startertask/HelpCenterLinks.h"
#include "vyocommonlib/widgets/CustomPictureBtn.h"

#include <QApplication>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

const QSize kEntrySize(200, 38);
// Four rows of 38 plus 8 above and below make 168; an entry of 200 plus 4 at each side makes 208.
// A new entry needs a taller menu.
const QSize kMenuSize(208, 168);
constexpr int kMenuPadding = 8;
const char kEntrySheet[] = "QPushButton{background:#FFFFFF;border-radius:5px;font-weight:400;font-size:13px;}"
                           "QPushButton:hover{background:#EBECED;border-radius:5px;font-weight:400;font-size:13px;}";

CustomPictureBtn *menuEntry(const QString &picture, const QString &caption, QWidget *parent)
{
    auto *entry = new CustomPictureBtn(QImage(picture), caption, 8, parent, false);
    entry->setFixedSize(kEntrySize);
    // The icon ends at x 32 and the caption starts at 40, which leaves a gap of 8.
    entry->setCustomImg(QString(), QRect(12, 9, 20, 20));
    entry->setCustomText(caption, QRect(40, 10, 120, 20));
    const QColor captionColour(0x1F, 0x1F, 0x22);
    entry->setFontColor(captionColour, captionColour, captionColour, captionColour);
    entry->setStyleSheet(QLatin1String(kEntrySheet));
    // The layout then uses the widget's real rectangle, not one adjusted by the platform style, so
    // the rows keep their exact height.
    entry->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    entry->setCursor(Qt::PointingHandCursor);
    return entry;
}

} // namespace

HelpCenterOperationWindow::HelpCenterOperationWindow(QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/res/resources/newui/mainui/s4r4_bg.png"), 8, false, true, parent)
{
    setWindowFlags(windowFlags() | Qt::Tool);
    // Deletion is deferred to the event loop, so a slot may still use the object after close().
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, kMenuPadding, 4, kMenuPadding);
    layout->setSpacing(0);
    // One row ties the picture name, caption and slot together; the picture name also becomes the
    // button's object name.
    const struct
    {
        const char *picture;
        QString caption;
        void (HelpCenterOperationWindow::*slot)();
    } entries[] = {
        {"userguide", tr("User Guide"), &HelpCenterOperationWindow::slot_userguideClicked},
        {"report", tr("Debug logs"), &HelpCenterOperationWindow::slot_reportlogClicked},
        {"faq", tr("FAQ"), &HelpCenterOperationWindow::slot_faqClicked},
        {"feedback", tr("Contact Us"), &HelpCenterOperationWindow::slot_feedbackClicked},
    };
    for (const auto &entry : entries) {
        CustomPictureBtn *button = menuEntry(
            QStringLiteral(":/surface/resources/surface/helpcenter/%1.png").arg(QLatin1String(entry.picture)),
            entry.caption, this);
        button->setObjectName(QLatin1String(entry.picture));
        connect(button, &QPushButton::clicked, this, entry.slot);
        layout->addWidget(button);
    }
    setFixedSize(kMenuSize);
    // The filter sits on the application because a press outside the menu is never delivered to
    // the menu itself.
    qApp->installEventFilter(this);
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalMainWindowMinisized, this, &QWidget::close);
    connect(hub, &BridgeConnector::signalHidePopupDlgWhenStartRecordByHotkey, this, &QWidget::close);
}

HelpCenterOperationWindow::~HelpCenterOperationWindow()
{
    qApp->removeEventFilter(this);
}

void HelpCenterOperationWindow::slot_userguideClicked()
{
    HelpCenterLinks::open(HelpCenterLinks::Entry::UserGuide, HelpCenterLinks::Form::Menu);
    close();
}

void HelpCenterOperationWindow::slot_faqClicked()
{
    HelpCenterLinks::open(HelpCenterLinks::Entry::Faq, HelpCenterLinks::Form::Menu);
    close();
}

void HelpCenterOperationWindow::slot_feedbackClicked()
{
    HelpCenterLinks::open(HelpCenterLinks::Entry::Contact, HelpCenterLinks::Form::Menu);
    close();
}

void HelpCenterOperationWindow::slot_reportlogClicked()
{
    // The menu is hidden before the signal goes out, so whatever the receiver opens does not
    // appear beside it. The emit is still valid as the deletion waits for the event loop.
    close();
    emit signalReportDebugLogs();
}

bool HelpCenterOperationWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The visibility test matters after close(): the filter stays installed until the deferred
    // deletion, and later events must not close the menu again.
    if (event->type() == QEvent::KeyPress && isVisible()) {
        close();
        return BaseMoveDialogWithBackImage::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonPress && isVisible()) {
        const QPoint global = static_cast<QMouseEvent *>(event)->globalPos();
        // Compared in screen coordinates, since the press may belong to another window. A press
        // inside is left for the entry buttons.
        if (!QRect(mapToGlobal(QPoint(0, 0)), size()).contains(global))
            close();
    }
    return BaseMoveDialogWithBackImage::eventFilter(watched, event);
}

void HelpCenterOperationWindow::showEvent(QShowEvent *event)
{
    HelpCenterLinks::track(QStringLiteral("click_icon"));
    BaseMoveDialogWithBackImage::showEvent(event);
}

void HelpCenterOperationWindow::leaveEvent(QEvent *event)
{
    emit signalMouseLeave();
    BaseMoveDialogWithBackImage::leaveEvent(event);
}
