/*
 * Lets the user name, describe and place a finished recording, then queue it for upload, save it
 * locally or drop it. An Upload click starts a chain of answers from UploadManager: startCheck
 * asks for the team's folder tree, slot_spaceFolderUpdate checks the chosen place against it and
 * asks for the storage limit, and slot_notifyUploadBenefit compares the file size and calls
 * publishVideo. The same slots also serve the plain refresh done on showing, so publishPending and
 * locationCheckPending tell the two uses apart. One timer bounds the whole chain. The owner must
 * hand over the video before Upload can do anything.
 */
#include "PublishVideoDlg.h"

#include "studiodesk/BridgeConnector.h"
#include "CoreEngine.h"
#include "studiodesk/FinishRecordBtn.h"
#include "SettingsDataManager.h"
#include "studiodesk/publish/UploadManager.h"
#include "VyoConfirmDialog.h"
#include "feedbackTipWidget.h"
#include "studiodesk/spacetree/SpaceTreeComboBox.h"
#include "vyocommonlib/widgets/CustomPictureBtn.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// Size of both the cover label and the picture drawn for it, in the ratio 16:9 (208 x 9 / 16 =
// 117).
const QSize kCoverSize(208, 117);
const int kCoverRadius = 8;
const int kTipTop = 32;
const int kTipMs = 3000;
const char kTimeoutKey[] = "publish_check_timeout_ms";
const char kInputStyle[] =
    "QLineEdit, QPlainTextEdit{font-size:14px; color:#454A6C; background:#F7F9FC; border-radius:10px;"
    " border:1px solid #EFF3FF; padding-left:12px;}"
    "QLineEdit:focus, QPlainTextEdit:focus{border:1px solid #4257FF;}";
const char kLabelStyle[] = "QLabel{font-size:12px; color:#454A6C;}";

// Quality levels by frame-rate type (row) and resolution type (column).
const int kQualityLevels[2][2] = {
    {1, 3},   // 15 frames a second: 720p, 1080p
    {2, 4},   // 30 frames a second: 720p, 1080p
};

QLabel *fieldLabel(const QString &text, const QSize &size, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFixedSize(size);
    label->setStyleSheet(QString::fromLatin1(kLabelStyle));
    return label;
}

// The configured wait counts only if it is a whole number above zero. Text such as "abc" clears
// ok, and "0" or "-5" fails the range test; both give the default, so the check timer never starts
// with a useless interval.
int checkTimeoutMs()
{
    bool ok = false;
    const int value = SettingsDataManager::Instance()
                          ->getConfigValue(QLatin1String(kTimeoutKey), QString::number(PublishVideoDlg::DefaultCheckTimeoutMs))
                          .toInt(&ok);
    return ok && value > 0 ? value : PublishVideoDlg::DefaultCheckTimeoutMs;
}

} // namespace

PublishVideoDlg::PublishVideoDlg(QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/surface/resources/surface/publish/publishbg.png"), 27, 20, 29, 36,
                                  true, true, parent)
{
    setObjectName(QStringLiteral("PublishVideoDlg"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(730, 515);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(19, 12, 21, 28);
    outer->setSpacing(0);
    auto *page = new QWidget(this);
    // The page fills exactly what the margins leave: 730 - 19 - 21 = 690 wide and 515 - 12 - 28 =
    // 475 high. Change the dialog size, the margins and this size together.
    page->setFixedSize(690, 475);
    outer->addWidget(page);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(0);
    column->addWidget(createHeadingRow(page));
    column->addLayout(createMainRow(page));
    column->addWidget(createBottomBar(page));

    m_pCounterLabel = new QLabel(QStringLiteral("0/120"), page);
    m_pCounterLabel->setObjectName(QStringLiteral("publishvideocounterlabel"));
    m_pCounterLabel->setFixedSize(80, 12);
    m_pCounterLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pCounterLabel->setStyleSheet(QStringLiteral("QLabel{font-size:12px; color:#C2C3CE;}"));
    // The counter is in no layout, so it is placed by hand at 690 - 125 = 565 and 475 - 220 = 255
    // on the page. It is created after the rows and therefore stacks above them. A change to the
    // heights in the main row or the bottom bar needs a new offset here.
    m_pCounterLabel->move(page->width() - 125, page->height() - 220);

    m_checkTimer.setSingleShot(true);
    connect(&m_checkTimer, &QTimer::timeout, this, &PublishVideoDlg::onCheckTimedOut);
    connectUploadManager();
    // A hidden dialog ignores team changes because showEvent reads the current team anyway. The
    // comparison also stops the signal that slot_toTipUserSwitchTeam emits itself from loading the
    // same tree twice, since adoptTeam has stored the new id by then.
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalCurrentTeamInfoChanged, this,
            [this](QString teamId) {
                if (isVisible() && teamId != m_strTeamId)
                    adoptTeam(teamId);
            });
    setUploadIdle();
}

QWidget *PublishVideoDlg::createHeadingRow(QWidget *page)
{
    auto *row = new QWidget(page);
    row->setFixedHeight(20);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *heading = new QLabel(tr("Upload Video, share via link fast and easy"), row);
    heading->setFixedSize(350, 20);
    heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    heading->setStyleSheet(QStringLiteral("QLabel{font-size:16px; font-weight:600; color:#000000;}"));
    layout->addWidget(heading);
    layout->addStretch();
    auto *close = new QPushButton(row);
    close->setObjectName(QStringLiteral("publishvideoclosebtn"));
    close->setFixedSize(16, 16);
    close->setFocusPolicy(Qt::NoFocus);
    close->setStyleSheet(QStringLiteral(
        "QPushButton{border-image:url(:/surface/resources/surface/common/close.png);}"
        "QPushButton:hover{border-image:url(:/surface/resources/surface/common/close_hover.png);}"));
    layout->addWidget(close);
    // The cross takes the same path as the Cancel button, so it also reports the cancel and
    // deletes the cover file.
    connect(close, &QPushButton::clicked, this, &PublishVideoDlg::slot_cancelBtnClicked);
    return row;
}

QLayout *PublishVideoDlg::createMainRow(QWidget *page)
{
    // Created without a parent; the addLayout call in the constructor takes ownership of it.
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 27, 0, 27);
    row->setSpacing(24);

    auto *left = new QVBoxLayout;
    left->setSpacing(0);
    left->addWidget(fieldLabel(tr("Thumbnail"), QSize(80, 12), page));
    left->addSpacing(8);
    m_pCoverLabel = new QLabel(page);
    m_pCoverLabel->setObjectName(QStringLiteral("publishvideocoverlabel"));
    m_pCoverLabel->setFixedSize(kCoverSize);
    m_pCoverLabel->setStyleSheet(QStringLiteral("QLabel{background:#EFEFEF; border-radius:8px;}"));
    left->addWidget(m_pCoverLabel);
    left->addStretch();
    row->addLayout(left);

    auto *right = new QVBoxLayout;
    right->setSpacing(0);
    right->addWidget(fieldLabel(tr("Title"), QSize(80, 12), page));
    right->addSpacing(8);
    m_pTitleEdit = new QLineEdit(page);
    m_pTitleEdit->setObjectName(QStringLiteral("publishvideotitleedit"));
    m_pTitleEdit->setFixedSize(372, 48);
    m_pTitleEdit->setMaxLength(TitleLimit);
    m_pTitleEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^.{0,48}")), this));
    m_pTitleEdit->setPlaceholderText(tr("Input title here"));
    m_pTitleEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_pTitleEdit->setStyleSheet(QString::fromLatin1(kInputStyle));
    right->addWidget(m_pTitleEdit);
    right->addSpacing(13);
    right->addWidget(fieldLabel(tr("Description"), QSize(80, 17), page));
    right->addSpacing(8);
    m_pDescEdit = new QPlainTextEdit(page);
    m_pDescEdit->setObjectName(QStringLiteral("publishvideodescedit"));
    m_pDescEdit->setFixedSize(372, 98);
    m_pDescEdit->setPlaceholderText(tr("Input a description to your video"));
    m_pDescEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pDescEdit->setWordWrapMode(QTextOption::WrapAnywhere);
    m_pDescEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_pDescEdit->setStyleSheet(QString::fromLatin1(kInputStyle));
    right->addWidget(m_pDescEdit);
    right->addSpacing(8);
    right->addWidget(fieldLabel(tr("Select the video save location"), QSize(372, 17), page));
    right->addSpacing(8);
    m_pLocationPicker = new SpaceTreeComboBox(page);
    m_pLocationPicker->setHeaderStyleSheet(
        QStringLiteral("QWidget#%1{background:#F5F6F7; border-radius: 8px; border:1px solid #EFF3FF;}"));
    m_pLocationPicker->setHeaderTextStyleSheet(
        QStringLiteral("QLabel{background:transparent; color: #454A6C; font-size:14px; font-weight:Normal;}"));
    right->addWidget(m_pLocationPicker);
    row->addLayout(right);

    // Connected only after all the fields exist, as the slots write to these widgets and to the
    // members that publishVideo reads.
    connect(m_pTitleEdit, &QLineEdit::textChanged, this, &PublishVideoDlg::slot_nameEditTextChanged);
    connect(m_pDescEdit, &QPlainTextEdit::textChanged, this, &PublishVideoDlg::slot_descEditTextChanged);
    connect(m_pLocationPicker, &SpaceTreeComboBox::sigCurrentSelectSpaceIDChanged, this,
            &PublishVideoDlg::slot_currentSelectSpaceIDChanged);
    return row;
}

QWidget *PublishVideoDlg::createBottomBar(QWidget *page)
{
    auto *bar = new QWidget(page);
    bar->setObjectName(QStringLiteral("publishbottomWid"));
    bar->setFixedHeight(52);
    bar->setStyleSheet(QStringLiteral("QWidget#publishbottomWid{border-top:1px solid #EBECED;}"));
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 16, 0, 0);
    layout->setSpacing(0);

    m_pSaveBtn = new CustomPictureBtn(bar);
    m_pSaveBtn->setObjectName(QStringLiteral("publishvideosavebtn"));
    m_pSaveBtn->setFixedSize(120, 36);
    QFont font = m_pSaveBtn->font();
    font.setPixelSize(14);
    font.setWeight(QFont::Normal);
    m_pSaveBtn->setFont(font);
    m_pSaveBtn->setCustomText(tr("Save"), QRect(22, 8, 98, 20));
    m_pSaveBtn->setCustomImg(QStringLiteral(":/surface/resources/surface/recordpreview/download.png"), QRect(0, 10, 16, 16));
    m_pSaveBtn->setFontColor(QColor(QStringLiteral("#1F1F22")), QColor(QStringLiteral("#79797A")),
                             QColor(QStringLiteral("#79797A")), QColor(QStringLiteral("#DCDCDC")));
    layout->addWidget(m_pSaveBtn);
    layout->addSpacerItem(new QSpacerItem(20, 36, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_pCancelBtn = new QPushButton(tr("Cancel"), bar);
    m_pCancelBtn->setObjectName(QStringLiteral("recordpreview_continuebtn"));
    m_pCancelBtn->setFixedSize(116, 36);
    m_pCancelBtn->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_pCancelBtn);
    layout->addSpacing(12);

    m_pUploadBtn = new FinishRecordBtn(bar);
    m_pUploadBtn->setObjectName(QStringLiteral("recordpreview_finishbtn"));
    m_pUploadBtn->setFixedSize(165, 36);
    m_pUploadBtn->setText(tr("Upload"));
    m_pUploadBtn->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_pUploadBtn);

    connect(m_pSaveBtn, &QPushButton::clicked, this, &PublishVideoDlg::slot_saveToLacolBtnClicked);
    connect(m_pCancelBtn, &QPushButton::clicked, this, &PublishVideoDlg::slot_cancelBtnClicked);
    connect(m_pUploadBtn, &QPushButton::clicked, this, &PublishVideoDlg::slot_publishBtnClicked);
    return bar;
}

void PublishVideoDlg::connectUploadManager()
{
    UploadManager *manager = UploadManager::getInstance();
    connect(manager, &UploadManager::sig_notifyUploadBenefit, this, &PublishVideoDlg::slot_notifyUploadBenefit);
    connect(manager, &UploadManager::sig_notifyNetworkError, this, &PublishVideoDlg::slot_notifyNetworkError);
    connect(manager, &UploadManager::sig_spaceFolderUpdate, this, &PublishVideoDlg::slot_spaceFolderUpdate);
    connect(manager, &UploadManager::sig_reqSpaceFolderInfoFinished, this,
            &PublishVideoDlg::slot_reqSpaceFolderInfoFinished);
    connect(manager, &UploadManager::sig_toTipUserSwitchTeam, this, &PublishVideoDlg::slot_toTipUserSwitchTeam);
    // These connections stay while the dialog is hidden, so the two tip handlers below check
    // isVisible first; otherwise a save started elsewhere could pop up a tip for a window nobody
    // sees.
    connect(manager, &UploadManager::sig_toTipUserSaving, this, [this] {
        if (isVisible())
            showFeedbackTip(tr("Saving..."), feedbackTipWidget::ICON_SUCCESS);
    });
    connect(manager, &UploadManager::sig_localSaveFailed, this, [this] {
        if (isVisible())
            showFeedbackTip(tr("The video could not be saved"), feedbackTipWidget::ICON_ERROR);
    });
}

// ---- Inputs ----

void PublishVideoDlg::setCoverImg(QString path)
{
    qInfo() << "PublishVideoDlg: cover" << path;
    // An empty path leaves the previous cover in place; resetInputs is what removes it.
    if (path.isEmpty())
        return;
    const bool portrait = SettingsDataManager::Instance()->isViewPortrait();
    QImage picture(path);
    if (!picture.isNull()) {
        // A portrait recording keeps its proportions, a landscape one is stretched to fill the
        // label. For example 1080 x 1920 becomes 65 x 117, and the centring below then gives x =
        // (208 - 65) / 2 = 71.
        picture = picture.scaled(kCoverSize, portrait ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio,
                                 Qt::FastTransformation);
    }
    QImage rounded(kCoverSize, QImage::Format_RGBA8888);
    // A new QImage holds undefined pixels. Clearing them keeps the corners outside the rounded
    // clip, and the strips beside a portrait picture, transparent.
    rounded.fill(Qt::transparent);
    QPainter painter(&rounded);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(kCoverSize)), kCoverRadius, kCoverRadius);
    painter.setClipPath(clip);
    if (!picture.isNull()) {
        const int x = portrait ? (kCoverSize.width() - picture.width()) / 2 : 0;
        painter.drawImage(QPoint(x, 0), picture);
    }
    // The painter must let go of the image before it is converted to a pixmap.
    painter.end();
    // A picture that could not be read gives a null pixmap, so the label shows its grey background
    // instead of an empty transparent image.
    m_coverPixmap = picture.isNull() ? QPixmap() : QPixmap::fromImage(rounded);
    m_pCoverLabel->setPixmap(m_coverPixmap);
    m_strCoverPath = path;
}

void PublishVideoDlg::setFileNameAndDuratonInfo(const QString &file, const int duration,
                                                const RecordingFormat &format)
{
    qInfo() << "PublishVideoDlg: video" << file << "of" << duration << "ms";
    // An empty m_strFile stands for "no video": both the Upload click and the storage answer do
    // nothing then. The duration is kept in milliseconds and turned into seconds by publishVideo.
    m_strFile = file;
    m_iDuration = duration;
    m_format = format;
}

// The cover picture goes too: the next video brings its own or none.
void PublishVideoDlg::resetInputs()
{
    m_strFile.clear();
    m_iDuration = 0;
    m_strCoverPath.clear();
    m_coverPixmap = QPixmap();
    m_pCoverLabel->clear();
    // Clearing the two fields fires their textChanged slots, which empty m_strTitle and
    // m_strDescription and set the counter back to zero. That is why those members are not cleared
    // by hand here.
    m_pDescEdit->clear();
    m_pTitleEdit->clear();
    m_pTitleEdit->setFocus();
}

void PublishVideoDlg::slot_nameEditTextChanged(QString strText)
{
    if (strText.size() > TitleLimit) {
        // setText runs this slot again with the shortened text, and that inner call stores the
        // title; the outer one must return without storing the long text.
        m_pTitleEdit->setText(strText.left(TitleLimit));
        return;
    }
    // A title of blanks only counts as no title, so publishTitle makes one up. Any other title is
    // kept as typed, with its outer spaces.
    m_strTitle = strText.trimmed().isEmpty() ? QString() : strText;
}

// Text beyond the limit is cut where it was typed or pasted, so the end of
// the insertion goes and the cursor stays right after its kept part.
void PublishVideoDlg::slot_descEditTextChanged()
{
    const QString text = m_pDescEdit->toPlainText();
    if (text.size() > DescriptionLimit) {
        const int cursor = m_pDescEdit->textCursor().position();
        const int excess = text.size() - DescriptionLimit;
        // With a limit of 120, pasting 10 characters at position 50 into a text of 115 gives 125
        // characters and a cursor at 60. The excess is 5, so characters 55 to 59 go and the cursor
        // returns to 55, with the old text after the paste untouched. qMax covers a cursor that
        // stands closer to the start than the excess.
        const int cutAt = qMax(0, cursor - excess);
        QString shortened = text;
        shortened.remove(cutAt, excess);
        // Replacing the text runs this slot again, now within the limit, and the inner call stores
        // the description and updates the counter. It also resets the cursor, which is why the
        // position is restored afterwards.
        m_pDescEdit->setPlainText(shortened);
        QTextCursor moved = m_pDescEdit->textCursor();
        moved.setPosition(qMin(cutAt, shortened.size()));
        m_pDescEdit->setTextCursor(moved);
        return;
    }
    m_strDescription = text;
    m_pCounterLabel->setText(QStringLiteral("%1/120").arg(text.size()));
}

int PublishVideoDlg::qualityLevel(const RecordingFormat &format)
{
    // The enum values serve directly as indexes with no range check, so both must be 0 or 1. Row 1
    // and column 0, for example, give level 2. A new frame rate or resolution needs a larger table
    // first.
    return kQualityLevels[int(format.frameRate())][int(format.resolution())];
}

// ---- Showing and the destination ----

void PublishVideoDlg::showEvent(QShowEvent *event)
{
    BaseMoveDialogWithBackImage::showEvent(event);
    // Each showing starts without a check under way, so flags or a timer left from the last time
    // cannot let a later answer publish the new video.
    setUploadIdle();
    publishPending = false;
    locationCheckPending = false;
    pickerRefreshOwed = false;
    m_strTeamId = SettingsDataManager::Instance()->getCurrentTeamId();
    if (!m_strTeamId.isEmpty()) {
        // The answer comes back through slot_spaceFolderUpdate, which fills the picker and then
        // asks for the storage limit.
        UploadManager::getInstance()->getTeamSpaceFolders(m_strTeamId);
        return;
    }
    // Without a team, "0" stands for both the team and the space, as in adoptTeam. No tree is
    // requested, so the storage limit is asked for directly.
    m_strTeamId = QStringLiteral("0");
    m_strSpaceId = QStringLiteral("0");
    UploadManager::getInstance()->judgeUploadLimit(m_strTeamId, m_strSpaceId);
}

void PublishVideoDlg::slot_currentSelectSpaceIDChanged(QString spaceid, QString resourceid)
{
    m_strSpaceId = spaceid;
    m_strFolderId = resourceid;
}

void PublishVideoDlg::refillPicker()
{
    m_pLocationPicker->setSpaceTreeData(UploadManager::getInstance()->teamSpaceFolders());
}

void PublishVideoDlg::slot_reqSpaceFolderInfoFinished()
{
    // This answer moves on to the storage limit without comparing the chosen place with a tree.
    // publishPending is left as it is, so an Upload click under way still ends in
    // slot_notifyUploadBenefit.
    locationCheckPending = false;
    UploadManager::getInstance()->judgeUploadLimit(m_strTeamId, m_strSpaceId);
}

// During an Upload check the chosen place must still be in the new tree;
// the picker keeps it until the video is queued.
void PublishVideoDlg::slot_spaceFolderUpdate(QString strReply)
{
    // An empty reply changes nothing; a check under way keeps waiting for another answer or for
    // the timer.
    if (strReply.isEmpty())
        return;
    UploadManager *manager = UploadManager::getInstance();
    // No Upload check is waiting for this tree, so it is a plain refresh: the picker can be
    // refilled at once.
    if (!locationCheckPending) {
        refillPicker();
        manager->judgeUploadLimit(m_strTeamId, m_strSpaceId);
        return;
    }
    locationCheckPending = false;
    if (!TeamSpaceTree::holdsPlace(manager->teamSpaceFolders(), m_strSpaceId, m_strFolderId)) {
        showFeedbackTip(tr("Video save location does not exist, please try again"), feedbackTipWidget::ICON_ERROR);
        // The check ends here without asking for the storage limit. The video and the typed text
        // stay, so the user can pick another place and click Upload again.
        publishPending = false;
        setUploadIdle();
        return;
    }
    // A storage answer that arrived before the tree has already cleared publishPending. Nothing
    // waits for the limit any more, so only the picker is brought up to date.
    if (!publishPending) {
        refillPicker();
        return;
    }
    // The refill is put off so that the ids just checked are the ones publishVideo hands over;
    // slot_notifyUploadBenefit makes up for it.
    pickerRefreshOwed = true;
    manager->judgeUploadLimit(m_strTeamId, m_strSpaceId);
}

void PublishVideoDlg::slot_notifyUploadBenefit(quint64, qint64 remainingBytes)
{
    if (m_strFile.isEmpty())
        return;
    const QFileInfo file(m_strFile);
    // The file must be strictly smaller than the space left: 500 bytes do not fit into 500. A file
    // that no longer exists counts as not fitting and gives the same tip.
    const bool fits = file.exists() && file.size() < remainingBytes;
    if (!fits)
        showFeedbackTip(tr("The cloud storage space is not enough"), feedbackTipWidget::ICON_ERROR);
    // Without a waiting Upload click the answer only serves as an early warning; the tip above has
    // then been shown if space is short, and nothing is queued.
    if (!publishPending) {
        setUploadIdle();
        return;
    }
    setUploadIdle();
    // Cleared before publishVideo so that one click queues one task, even if a further storage
    // answer comes in.
    publishPending = false;
    if (fits)
        publishVideo();
    // Comes after publishVideo, which has used the checked place by now. It also runs when the
    // video did not fit, so the picker still gets the new tree.
    if (pickerRefreshOwed) {
        pickerRefreshOwed = false;
        refillPicker();
    }
}

void PublishVideoDlg::slot_notifyNetworkError(int networkError, int iReturnCode)
{
    qInfo() << "PublishVideoDlg: network error" << networkError << iReturnCode;
    // Two zero codes bring no tip, yet the lines below still end the check, so any such signal
    // stops a waiting upload.
    if ((networkError != 0 || iReturnCode != 0) && isVisible())
        showFeedbackTip(tr("Network connection exception"), feedbackTipWidget::ICON_ERROR);
    setUploadIdle();
    publishPending = false;
    locationCheckPending = false;
}

void PublishVideoDlg::slot_toTipUserSwitchTeam(QString)
{
    VyoConfirmDialog notice(this, tr("Notice"),
                            tr("You're no longer a member of %1, Ocuvi will switch to your personal account.")
                                .arg(SettingsDataManager::Instance()->getCurrentTeamName()),
                            VyoConfirmDialog::ConfirmAndCancel, true, VyoConfirmDialog::tr("OK"),
                            VyoConfirmDialog::tr("cancel"), true, QSize(420, 210), false);
    // Unless the user confirms, the team, the chosen place and any running check stay as they are.
    if (notice.exec() != VyoConfirmDialog::ExecConfirm)
        return;
    SettingsDataManager::Instance()->setCurrentTeam(QStringLiteral("0"));
    // Must come before the signal: it stores "0" as the team, so this dialog's own handler of
    // signalCurrentTeamInfoChanged sees no difference and does not reload.
    adoptTeam(QStringLiteral("0"));
    emit BridgeConnector::getInstance()->signalCurrentTeamInfoChanged(
        m_strTeamId, QString(), VyoEngine::CoreEngine::instance()->getShipCard());
}

// The places of another team: a check under way ends, the picker refills.
void PublishVideoDlg::adoptTeam(const QString &teamId)
{
    m_strTeamId = teamId;
    // The personal account uses "0" as its space too. For a real team the space stays empty until
    // the picker reports a selection, because the old id belongs to another team's tree.
    m_strSpaceId = teamId == QLatin1String("0") ? teamId : QString();
    m_strFolderId.clear();
    publishPending = false;
    locationCheckPending = false;
    setUploadIdle();
    UploadManager::getInstance()->getTeamSpaceFolders(m_strTeamId);
}

// ---- Upload, save and cancel ----

void PublishVideoDlg::setUploadIdle()
{
    // A check that has ended must stop the timer, or onCheckTimedOut would later report a network
    // fault for it.
    m_checkTimer.stop();
    m_pUploadBtn->setBtnEnabled(false);
}

void PublishVideoDlg::startCheck()
{
    m_pUploadBtn->setBtnEnabled(true);
    // Both flags and the timer are set before the request, so even an answer delivered during the
    // call finds the check under way. The single timer covers the tree answer and the storage
    // answer together.
    publishPending = true;
    locationCheckPending = true;
    m_checkTimer.start(checkTimeoutMs());
    UploadManager::getInstance()->getTeamSpaceFolders(m_strTeamId);
}

// No answer came (not signed in, no reply, or a renewal of the sign-in).
void PublishVideoDlg::onCheckTimedOut()
{
    qWarning() << "PublishVideoDlg: the upload checks got no answer in time";
    // With the flag down, a storage answer that arrives late can still show its tip but no longer
    // queues the video; the user has to click Upload again.
    publishPending = false;
    locationCheckPending = false;
    setUploadIdle();
    if (isVisible())
        showFeedbackTip(tr("Network connection exception"), feedbackTipWidget::ICON_ERROR);
}

void PublishVideoDlg::slot_publishBtnClicked()
{
    UploadManager::getInstance()->trackPublishOperation(QStringLiteral("publish"));
    // The click is tracked even when there is no video to check.
    if (m_strFile.isEmpty())
        return;
    startCheck();
}

QString PublishVideoDlg::publishTitle() const
{
    if (!m_strTitle.isEmpty())
        return m_strTitle;
    // The local time makes the name: a video queued at 15:04:05 ends in "_150405". It is taken
    // when the task is added, not when the button is clicked.
    return QStringLiteral("Ocuvi Video_%1").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")));
}

void PublishVideoDlg::publishVideo()
{
    // Whole seconds, rounded down: 59999 ms becomes "59", and anything under a second becomes "0".
    const QString duration = QString::number(m_iDuration / 1000);
    const int screenScale = SettingsDataManager::Instance()->isViewPortrait() ? 2 : 1;
    const QString cover = m_strCoverPath.isEmpty()
                              ? UploadManager::defaultCoverPath()
                              : m_strCoverPath;
    UploadManager::getInstance()->addOneUploadTask(m_strFile, cover, publishTitle(), m_strDescription, duration,
                                                   qualityLevel(m_format), screenScale,
                                                   m_strTeamId, m_strSpaceId, m_strFolderId, false);
    // Sent while the fields still hold the video, after the task has been added. The cover file is
    // not deleted on this path, unlike on save and cancel, because the upload task was given its
    // path.
    emit sig_clickPublished();
    resetInputs();
    close();
}

void PublishVideoDlg::slot_saveToLacolBtnClicked()
{
    UploadManager *manager = UploadManager::getInstance();
    manager->trackPublishOperation(QStringLiteral("click_save"));
    // When the call returns false the dialog stays open with its inputs and cover, so the user can
    // try again or upload instead.
    if (!manager->saveVideoToLocalFunc(m_strFile, m_strTitle, this))
        return;
    // The tip appears after 100 ms and the dialog closes after 600 ms, which leaves about half a
    // second to read it. Both timers are tied to this object and do not fire once it is destroyed.
    QTimer::singleShot(100, this, [this] { showFeedbackTip(tr("Recording saved"), feedbackTipWidget::ICON_SUCCESS); });
    QTimer::singleShot(600, this, [this] {
        emit sig_clickSaveBtnFinished();
        // Has to run before resetInputs, which clears the path it needs.
        deleteCoverFile();
        resetInputs();
        close();
    });
}

void PublishVideoDlg::slot_cancelBtnClicked()
{
    emit sig_clickCancel();
    deleteCoverFile();
    close();
}

void PublishVideoDlg::deleteCoverFile() const
{
    // An empty path means that no cover was set, in which case the default cover is used for
    // uploads and there is nothing to delete.
    if (!m_strCoverPath.isEmpty() && QFile::exists(m_strCoverPath))
        QFile::remove(m_strCoverPath);
}

void PublishVideoDlg::showFeedbackTip(const QString &text, int iconType)
{
    const QPoint p = mapToGlobal(QPoint(width() / 2, kTipTop));
    feedbackTipWidget::popupWidget(p, this, feedbackTipWidget::icon_type(iconType), text, kTipMs);
    feedbackTipWidget *tip = feedbackTipWidget::getInstance();
    // The tip's width is known only once it has its text, so it is popped up first and centred
    // afterwards. In this 730 wide dialog the middle is at 365, so a tip 200 wide starts at 265,
    // 32 pixels below the top edge.
    tip->move(p.x() - tip->width() / 2, p.y());
}
