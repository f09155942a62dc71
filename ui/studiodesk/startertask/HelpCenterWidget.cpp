/*
 * Builds a thin separator line with three clickable help rows below it. A click on a row runs a
 * slot that opens the matching page through HelpCenterLinks, in its Panel form, and then emits
 * signalClose. The widget does not hide itself; the signal leaves that to its owner.
 */
#include "HelpCenterWidget.h"

#include "studiodesk/CommonIconWidget.h"
#include "studiodesk/startertask/HelpCenterLinks.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int kHelpRowHeight = 48;
constexpr int kHelpPanelWidth = 408;

// Describes one row for CommonIconWidget. The %1 in buttonStyle is left in place here, while the
// one in iconStyle is filled with the picture path at once.
IconWidgetParam rowLook(const QString &picture, const QString &caption)
{
    IconWidgetParam param;
    param.size = QSize(kHelpPanelWidth, kHelpRowHeight);
    param.buttonStyle = QStringLiteral("QPushButton#%1{background:transparent;border:none;}"
                                       "QPushButton#%1:hover{background:#F5F6F7;}");
    param.iconStyle = QStringLiteral("QLabel{border-image:url(%1);background:transparent;}").arg(picture);
    param.iconSize = QSize(20, 20);
    param.textStyle = QStringLiteral("QLabel{color:#1F1F22;font-size:14px;background:transparent;}");
    param.text = caption;
    param.marginLeft = 24;
    param.marginRight = 24;
    param.spacing = 12;
    return param;
}

} // namespace

HelpCenterWidget::HelpCenterWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *separatorRow = new QHBoxLayout;
    separatorRow->setContentsMargins(20, 0, 20, 0);
    auto *separator = new QFrame(this);
    // The panel width of 408 less the margins of 20 at each side gives 368, so a change to one of
    // them needs the others changed too.
    separator->setFixedSize(368, 1);
    separator->setStyleSheet(QStringLiteral("QFrame{border:none;border-bottom:1px solid #F5F6F7;background:transparent;}"));
    separatorRow->addWidget(separator, 0, Qt::AlignHCenter);
    layout->addLayout(separatorRow);

    m_pContentWidget = new QWidget(this);
    auto *rows = new QVBoxLayout(m_pContentWidget);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // The picture name has two uses: it selects the svg file and becomes the row's object name.
    const struct
    {
        const char *picture;
        QString caption;
        void (HelpCenterWidget::*slot)();
    } entries[] = {
        {"userguide", tr("User Guide"), &HelpCenterWidget::slotOpenUserGuidePage},
        {"faq", tr("FAQ"), &HelpCenterWidget::slotOpenFAQPage},
        {"feedback", tr("Contact Us"), &HelpCenterWidget::slotOpenFeedbackPage},
    };
    for (const auto &entry : entries) {
        auto *row = new CommonIconWidget(
            rowLook(QStringLiteral(":/surface/resources/surface/usher/%1.svg").arg(QLatin1String(entry.picture)),
                    entry.caption),
            m_pContentWidget);
        row->setObjectName(QLatin1String(entry.picture));
        // Same height as in the row's parameters, fixed here so that the layout cannot stretch the
        // row.
        row->setFixedHeight(kHelpRowHeight);
        connect(row, &CommonIconWidget::signalClicked, this, entry.slot);
        rows->addWidget(row);
    }
    layout->addWidget(m_pContentWidget);
}

void HelpCenterWidget::slotOpenUserGuidePage()
{
    // open returns nothing, so signalClose follows even when no page address was available. The
    // other two slots work the same way.
    HelpCenterLinks::open(HelpCenterLinks::Entry::UserGuide, HelpCenterLinks::Form::Panel);
    emit signalClose();
}

void HelpCenterWidget::slotOpenFAQPage()
{
    HelpCenterLinks::open(HelpCenterLinks::Entry::Faq, HelpCenterLinks::Form::Panel);
    emit signalClose();
}

void HelpCenterWidget::slotOpenFeedbackPage()
{
    HelpCenterLinks::open(HelpCenterLinks::Entry::Contact, HelpCenterLinks::Form::Panel);
    emit signalClose();
}
