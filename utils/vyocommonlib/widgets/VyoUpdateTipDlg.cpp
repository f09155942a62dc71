/*
 * Stacks a title row, a content block and a button row in one vertical layout and turns a click
 * into an answer signal. The constructor runs the three create methods, which fill the label
 * pointers that the setters write to later, so the texts can change at any time while the dialog
 * lives. The close cross and both buttons go through answer(), whose close() comes back through
 * closeEvent(). The two share m_bAnswered, which tells that second pass from a close nobody
 * answered. A click on the link bypasses answer() and by itself leaves the dialog open.
 */
#include "widgets/VyoUpdateTipDlg.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char kUpdateTitleStyle[] = "QLabel \n{ \n font-size: 16px;\n font-weight: DemiBold; \n color: #1F1F22; \n"
                                 " line-height: 20px; \n}";
const char kUpdateCloseStyle[] = "QPushButton {border-image:url(:/resources/common_icons/close.png);}\n"
                                 "QPushButton:hover {border-image:url(:/resources/common_icons/close_hover.png);}";
// The qproperty-wordWrap entry sets the label's wordWrap property from the style sheet. Without
// it, long content would stay on one line, as no code here calls setWordWrap.
const char kUpdateContentStyle[] = "QLabel \n{ \n font-size: 14px;\n font-weight: normal; \n color: #78797B; \n"
                                   " line-height: 22px; \nqproperty-wordWrap: true;\ntext-align: left; \n}";
const char kUpdateLinkStyle[] = "QLabel \n{ \n font-size: 16px;\n font-weight: normal; \n color: #4257FF; \n"
                                " line-height: 20px; \n}";
// The hover and pressed rules name no font, so the size and weight of the first rule stay in force
// in those states.
const char kUpdateCancelStyle[] =
    "QPushButton {background-color:#FFFFFF; border:1px solid #EBECED; color:#1F1F22; font-weight:normal;"
    " font-size:16px; line-height:16px; border-radius:8px;}\n"
    "QPushButton:hover {background-color:#F5F5F5; border:1px solid #EBECED; color:#1F1F22; border-radius:8px;}\n"
    "QPushButton:pressed {background-color:#EBECED; border:1px solid #EBECED; color:#1F1F22; border-radius:8px;}";
const char kUpdateConfirmStyle[] =
    "QPushButton {background-color:#4257FF; border:none; color:#FFFFFF; font-weight:DemiBold;"
    " font-size:16px; line-height:16px; border-radius:8px;}\n"
    "QPushButton:hover {background-color:#6778FF; border:none; color:#FFFFFF; border-radius:8px;}\n"
    "QPushButton:pressed {background-color:#3B4EE5; border:none; color:#FFFFFF; border-radius:8px;}";

} // namespace

// The rows are 56, 52 and 60 px high with a 24 px gap, 192 px in all, or 206 with tallContent, and
// each is 400 px wide. As size is fixed, it has to hold this plus the four margins.
VyoUpdateTipDlg::VyoUpdateTipDlg(const QSize &size, const QString &backgroundImage, int left, int top, int right,
                                 int bottom, QWidget *parent, const QString &confirmText, const QString &cancelText,
                                 bool tallContent, bool showCancel)
    : BaseMoveDialogWithBackImage(backgroundImage, left, top, right, bottom, true, true, parent),
      m_bTallContent(tallContent)
{
    setObjectName(QStringLiteral("VyoUpdateTipDlg"));
    setFixedSize(size);
    // close() also schedules the deletion, so an owner must not use a plain pointer to the dialog
    // after an answer.
    setAttribute(Qt::WA_DeleteOnClose);
    // Adds to the flags the base class has already set instead of replacing them. setWindowFlags()
    // hides a visible widget, so this belongs before the first show.
    setWindowFlags(windowFlags() | Qt::Tool);
    setWindowModality(Qt::ApplicationModal);

    m_pMainLayout = new QVBoxLayout(this);
    m_pMainLayout->setContentsMargins(left, top, right, bottom);
    m_pMainLayout->setSpacing(0);
    m_pMainLayout->addWidget(createTitleRow());
    m_pMainLayout->addWidget(createContentBlock());
    // The layout's own spacing is 0, so this is the one gap between the three rows.
    m_pMainLayout->addSpacing(24);
    m_pMainLayout->addWidget(createButtonRow(confirmText, cancelText, showCancel));
}

VyoUpdateTipDlg::~VyoUpdateTipDlg() = default;

QWidget *VyoUpdateTipDlg::createTitleRow()
{
    auto *row = new QWidget(this);
    row->setFixedSize(400, 56);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(24, 24, 24, 0);
    layout->setSpacing(0);

    auto *titleColumn = new QVBoxLayout;
    titleColumn->setContentsMargins(0, 0, 0, 0);
    titleColumn->setSpacing(0);
    // The text stands until setTitle() is called; the content and link labels start with the same
    // one.
    m_pTitleLabel = new QLabel(tr("Update Tips"), row);
    m_pTitleLabel->setObjectName(QStringLiteral("updateTitleLabel"));
    m_pTitleLabel->setFixedWidth(380);
    m_pTitleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pTitleLabel->setStyleSheet(QLatin1String(kUpdateTitleStyle));
    titleColumn->addWidget(m_pTitleLabel);
    // The stretch takes up the spare height and keeps the label at the top; the cross's column
    // ends in one for the same reason.
    titleColumn->addStretch();

    auto *closeColumn = new QVBoxLayout;
    closeColumn->setContentsMargins(0, 4, 0, 0);
    closeColumn->setSpacing(0);
    auto *closeButton = new QPushButton(row);
    closeButton->setObjectName(QStringLiteral("updateCloseButton"));
    closeButton->setFixedSize(20, 20);
    closeButton->setCursor(Qt::PointingHandCursor);
    closeButton->setStyleSheet(QLatin1String(kUpdateCloseStyle));
    connect(closeButton, &QPushButton::clicked, this, [this] { answer(&VyoUpdateTipDlg::sig_closeMsgBox); });
    closeColumn->addWidget(closeButton);
    closeColumn->addStretch();

    layout->addLayout(titleColumn);
    layout->addLayout(closeColumn);
    return row;
}

QWidget *VyoUpdateTipDlg::createContentBlock()
{
    auto *block = new QWidget(this);
    // Fixed for either variant, so a longer text does not push the buttons down. m_bTallContent is
    // set in the initialiser list, before the constructor calls this.
    block->setFixedSize(400, m_bTallContent ? 66 : 52);
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(24, 0, 24, 0);
    layout->setSpacing(0);
    m_pContentLabel = new QLabel(tr("Update Tips"), block);
    m_pContentLabel->setObjectName(QStringLiteral("updateContentLabel"));
    m_pContentLabel->setAlignment(Qt::AlignLeft);
    m_pContentLabel->setStyleSheet(QLatin1String(kUpdateContentStyle));
    m_pLinkLabel = new QLabel(tr("Update Tips"), block);
    m_pLinkLabel->setObjectName(QStringLiteral("updateLinkLabel"));
    m_pLinkLabel->setAlignment(Qt::AlignLeft);
    m_pLinkLabel->setStyleSheet(QLatin1String(kUpdateLinkStyle));
    // The owner opens the page, so a desktop without a browser gets its address.
    connect(m_pLinkLabel, &QLabel::linkActivated, this, &VyoUpdateTipDlg::sig_linkActivated);
    layout->addWidget(m_pContentLabel);
    layout->addSpacing(12);
    layout->addWidget(m_pLinkLabel);
    return block;
}

// The side margins leave 352 px for the buttons: two of 116 px with the 12 px gap take 244, two of
// 97 px take 206. The row's 60 px less the 24 px bottom margin is just the button height of 36.
QWidget *VyoUpdateTipDlg::createButtonRow(const QString &confirmText, const QString &cancelText, bool showCancel)
{
    auto *row = new QWidget(this);
    row->setFixedSize(400, 60);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(24, 0, 24, 24);
    layout->setSpacing(12);
    layout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QSize buttonSize(m_bTallContent ? 97 : 116, 36);

    m_pCancelButton = new QPushButton(cancelText, row);
    m_pCancelButton->setObjectName(QStringLiteral("updateCancelButton"));
    m_pCancelButton->setFixedSize(buttonSize);
    m_pCancelButton->setCursor(Qt::PointingHandCursor);
    m_pCancelButton->setStyleSheet(QLatin1String(kUpdateCancelStyle));
    // The button is created even when it is not wanted. Hidden, it takes no room in the layout.
    // Its parent row keeps setVisible(true) from opening it as a window of its own.
    m_pCancelButton->setVisible(showCancel);
    connect(m_pCancelButton, &QPushButton::clicked, this, [this] { answer(&VyoUpdateTipDlg::sig_cancelBtnClicked); });

    m_pConfirmButton = new QPushButton(confirmText, row);
    m_pConfirmButton->setObjectName(QStringLiteral("updateConfirmButton"));
    m_pConfirmButton->setFixedSize(buttonSize);
    m_pConfirmButton->setCursor(Qt::PointingHandCursor);
    m_pConfirmButton->setStyleSheet(QLatin1String(kUpdateConfirmStyle));
    connect(m_pConfirmButton, &QPushButton::clicked, this,
            [this] { answer(&VyoUpdateTipDlg::sig_confirmBtnClicked); });

    // Takes the spare width on the left, so the confirm button keeps its place at the right edge
    // with or without the cancel button.
    layout->addStretch();
    layout->addWidget(m_pCancelButton);
    layout->addWidget(m_pConfirmButton);
    return row;
}

void VyoUpdateTipDlg::setTitle(const QString &title)
{
    if (m_pTitleLabel)
        m_pTitleLabel->setText(title);
}

void VyoUpdateTipDlg::setContentTips(const QString &content)
{
    if (m_pContentLabel)
        m_pContentLabel->setText(content);
}

// QLabel emits linkActivated only for an anchor in rich text, so link has to be HTML with an href;
// a bare address would show but not react to clicks.
void VyoUpdateTipDlg::setNewVersionLink(const QString &link)
{
    if (m_pLinkLabel)
        m_pLinkLabel->setText(link);
}

// One answer at most: the signal goes out before the dialog closes.
void VyoUpdateTipDlg::answer(void (VyoUpdateTipDlg::*signal)())
{
    if (m_bAnswered)
        return;
    // Set before the signal goes out: a slot that closes the dialog itself enters closeEvent() at
    // once, which would otherwise emit sig_closeMsgBox as a second answer.
    m_bAnswered = true;
    emit(this->*signal)();
    close();
}

// Runs for closes from answer() too, where the flag is already set and the event just passes to
// the base class. With the flag clear, the close is reported as a click on the cross.
void VyoUpdateTipDlg::closeEvent(QCloseEvent *event)
{
    if (!m_bAnswered) {
        m_bAnswered = true;
        emit sig_closeMsgBox();
    }
    BaseMoveDialogWithBackImage::closeEvent(event);
}
