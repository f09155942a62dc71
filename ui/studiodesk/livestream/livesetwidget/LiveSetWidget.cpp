/*
 * Builds the stream settings dialog, keeps its service list in step with the combo box rows, and
 * asks its owner to start or stop a push. Construction loads the list, builds the widgets and then
 * fills them. Filling a field fires its textChanged slot, which keeps a trimmed copy in
 * m_strServerAddr or m_strStreamKey; saveCurrentOption takes these copies into m_options and on to
 * the file. A row number doubles as a place in m_options, so adding and deleting must change both
 * together. m_iCurrentIndex is the service being edited, or -1 when none is chosen.
 */
#include "LiveSetWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/livestream/CustomLiveSetCombox.h"
#include "studiodesk/livestream/LiveEmbeddedBtn.h"
#include "studiodesk/startertask/HelpCenterLinks.h"
#include "studiodesk/UserCacheManager.h"
#include "vyocommonlib/widgets/CustomPictureBtn.h"

#include "SettingsDataManager.h"
#include "VyoUtils.h"
#include "feedbackTipWidget.h"
#include "platform/SecretStore.h"

#include <QDebug>
#include <QEvent>
#include <QFontMetrics>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char kRtmpScheme[] = "rtmp://";
const int kStreamTipMs = 3000;

} // namespace

// Takes the cache folder of the user current at construction; the file path is fixed from then on,
// so a change of user needs a new dialog.
LiveSetWidget::LiveSetWidget(QWidget *parent)
    : LiveSetWidget(UserCacheManager::instance()->currentUserCacheDir(), SecretStore::instance(), parent)
{
}

// The last part of cacheDir is handed on as userKey: "/cache/1001" gives "1001". The path must not
// end with a slash, because QFileInfo then finds no file name in it.
LiveSetWidget::LiveSetWidget(const QString &cacheDir, SecretStore *secrets, QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/surface/resources/surface/common/operation_bg.png"), 16, true,
                                  true, parent)
    , m_file(std::make_unique<LiveOptionFile>(cacheDir + QStringLiteral("/liveoptionsinfo.ini"), secrets,
                                              QFileInfo(cacheDir).fileName()))
{
    setFixedSize(706, 472);
    setWindowModality(Qt::ApplicationModal);
    // A click on an empty part of the dialog takes the focus from a field, and that FocusOut makes
    // eventFilter save the field.
    setFocusPolicy(Qt::ClickFocus);
    setWindowTitle(tr("Stream settings"));
    // The order matters: fillServiceCombo needs both the loaded list and the finished widgets, and
    // its setText calls reach the text slots only because initUi has connected them.
    initLiveOptions();
    initUi();
    fillServiceCombo();
    installEventFilter(this);
    m_pAddressEdit->installEventFilter(this);
    m_pKeyEdit->installEventFilter(this);
}

LiveSetWidget::~LiveSetWidget() = default;

// The entry carries a name although its row label is translated afresh, because addRowsFrom skips
// nameless entries and the file reader drops them.
LiveOptionInfo LiveSetWidget::addEntry()
{
    LiveOptionInfo add;
    add.name = tr("New service");
    add.bAddBtn = true;
    return add;
}

// An empty result stands for a missing or unusable file, and the list then starts with one service
// and the add entry. These defaults reach the file only with the first later write. For a loaded
// list, m_bEndsWithAddEntry is settled in fillServiceCombo.
void LiveSetWidget::initLiveOptions()
{
    const LiveOptionFile::Contents contents = m_file->load();
    m_options = contents.options;
    m_iCurrentIndex = contents.currentIndex;
    if (!m_options.isEmpty())
        return;
    LiveOptionInfo first;
    first.name = tr("default");
    m_options = {first, addEntry()};
    m_bEndsWithAddEntry = true;
    m_iCurrentIndex = 0;
}

// Creates the widgets from top to bottom and connects them while they are still empty. Nothing
// here reads m_options.
void LiveSetWidget::initUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(16);
    layout->addWidget(buildTitleRow());
    layout->addSpacing(10);

    m_pServiceCombo = new CustomLiveSetCombox(this);
    m_pServiceCombo->setHeaderStyle(
        QStringLiteral("QWidget#%1{background:#F5F6F7; border-radius: 8px; border:1px solid #EFF3FF;}"));
    m_pServiceCombo->setHeaderTextStyle(
        QStringLiteral("QLabel{background:transparent; color: #1F1F22; font-size:14px; font-weight:Normal;}"));
    m_pServiceCombo->setFixedSize(642, 48);
    connect(m_pServiceCombo, &CustomLiveSetCombox::currentIndexChanged, this, &LiveSetWidget::slotComboxVolueChanged);
    connect(m_pServiceCombo, &CustomLiveSetCombox::signalAddOneLiveOption, this, &LiveSetWidget::slotAddOneLiveOption);
    connect(m_pServiceCombo, &CustomLiveSetCombox::signalDeleteOneLiveOption, this,
            &LiveSetWidget::slotDeleteOneLiveOption);
    connect(m_pServiceCombo, &CustomLiveSetCombox::signalCurrentItemTextChanged, this,
            &LiveSetWidget::slotCurrentItemTextChanged);
    // The two areas below are 95 high instead of 73. The spare 22 pixels under the address field
    // take its message, so showing or hiding it moves nothing further down.
    layout->addWidget(buildArea(tr("Service"), m_pServiceCombo, nullptr, 73));

    m_pAddressEdit = buildField(QStringLiteral("pushaddressedit"), tr("Please input server here"), 6);
    connect(m_pAddressEdit, &QLineEdit::textChanged, this, &LiveSetWidget::slot_addrEditTextChanged);
    m_pAddressMessage = new QLabel(this);
    m_pAddressMessage->setObjectName(QStringLiteral("addressMessage"));
    m_pAddressMessage->setStyleSheet(QStringLiteral("QLabel{font-size:12px; color:#D93535;}"));
    m_pAddressMessage->hide();
    layout->addWidget(buildArea(tr("Server"), m_pAddressEdit, m_pAddressMessage, 95));

    // The right padding of 35 ends the text at about 607 of the 642 pixels, just short of the eye
    // button at 610. The paddings 6 and 35 are repeated wherever a field's style is set again, so
    // change them together.
    m_pKeyEdit = buildField(QStringLiteral("secretkeyedit"), tr("Please input stream key here"), 35);
    m_pKeyEdit->setEchoMode(QLineEdit::Password);
    connect(m_pKeyEdit, &QLineEdit::textChanged, this, &LiveSetWidget::slot_keyEditTextChanged);
    // As a child of the field the button moves with it and is disabled with it. Its height of 16
    // at y 16 centres it in the 48 pixel field.
    m_pEyeBtn = new QToolButton(m_pKeyEdit);
    m_pEyeBtn->setObjectName(QStringLiteral("keyEyeBtn"));
    m_pEyeBtn->setGeometry(610, 16, 16, 16);
    // Without focus of its own, the button leaves the cursor in the key field, and toggling the
    // echo causes no FocusOut save.
    m_pEyeBtn->setFocusPolicy(Qt::NoFocus);
    m_pEyeBtn->setCursor(Qt::PointingHandCursor);
    m_pEyeBtn->setStyleSheet(QStringLiteral("QToolButton{background:transparent; border:none;}"));
    m_pEyeBtn->setIconSize(QSize(16, 16));
    m_pEyeBtn->setIcon(QIcon(QStringLiteral(":/images/hide_password.svg")));
    connect(m_pEyeBtn, &QToolButton::clicked, this, &LiveSetWidget::slot_switchKeyEditEcho);
    layout->addWidget(buildArea(tr("Stream Key"), m_pKeyEdit, nullptr, 95));

    layout->addStretch();
    layout->addWidget(buildBottomBar());
}

QWidget *LiveSetWidget::buildTitleRow()
{
    auto *row = new QWidget(this);
    row->setFixedHeight(26);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    auto *title = new QLabel(tr("Stream settings"), row);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    title->setStyleSheet(QStringLiteral("QLabel{color:#000000; font-size:16px; font-weight:600;}"));
    auto *closeBtn = new QPushButton(row);
    closeBtn->setObjectName(QStringLiteral("closeBtn"));
    closeBtn->setFixedSize(16, 16);
    closeBtn->setCursor(Qt::PointingHandCursor);
    closeBtn->setStyleSheet(
        QStringLiteral("QPushButton{border-image:url(:/surface/resources/surface/common/close.png);}"
                       "QPushButton:hover{border-image:url(:/surface/resources/surface/common/close_hover.png);}"));
    // Saves explicitly before closing, so the latest text is kept without depending on a focus
    // change.
    connect(closeBtn, &QPushButton::clicked, this, [this] {
        saveCurrentOption();
        close();
    });
    layout->addWidget(title);
    layout->addStretch();
    layout->addWidget(closeBtn);
    return row;
}

// Stacks caption, field and the optional widget below in a box of fixed height. Adding them to the
// layout makes the box their parent, whatever parent they were created with. The stretch at the
// end collects the spare height at the bottom.
QWidget *LiveSetWidget::buildArea(const QString &caption, QWidget *field, QWidget *below, int height)
{
    auto *area = new QWidget(this);
    area->setFixedHeight(height);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *label = new QLabel(caption, area);
    label->setStyleSheet(QStringLiteral("QLabel{font-size:12px; color:#626265;}"));
    layout->addWidget(label);
    layout->addWidget(field);
    if (below)
        layout->addWidget(below);
    layout->addStretch();
    return area;
}

// Makes a field in its normal style. The validator belongs to the field and is deleted with it.
QLineEdit *LiveSetWidget::buildField(const QString &name, const QString &placeholder, int rightPadding)
{
    auto *field = new QLineEdit(this);
    field->setObjectName(name);
    field->setFixedSize(642, 48);
    field->setPlaceholderText(placeholder);
    field->setContextMenuPolicy(Qt::NoContextMenu);
    // Printable ASCII without the space; an empty field stays allowed.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\x21-\\x7E]*")), field));
    field->setProperty("rightPadding", rightPadding);
    field->setStyleSheet(lineEditStyle(rightPadding, false));
    return field;
}

QWidget *LiveSetWidget::buildBottomBar()
{
    auto *bar = new QWidget(this);
    bar->setFixedHeight(38);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    const bool chinese = SettingsDataManager::Instance()->getLanguage() == QLatin1String("zh");
    m_pHelpBtn = new CustomPictureBtn(bar);
    m_pHelpBtn->setObjectName(QStringLiteral("livehelpbtn"));
    m_pHelpBtn->setCustomImg(QStringLiteral(":/surface/resources/surface/live/help.png"), QRect(0, 10, 16, 16));
    QFont font = m_pHelpBtn->font();
    font.setPixelSize(14);
    font.setWeight(QFont::Normal);
    m_pHelpBtn->setFont(font);
    // A translation wider than its room keeps its whole text.
    const QString helpText = tr("How to start a live streaming?");
    // The text starts at x 22, past the 16 pixel icon. In a language other than Chinese, a text
    // 240 wide gives textWidth 242 and a button of 264, while one of 190 stays at the minimum of
    // 200 and 230. The measuring uses the same font that was set on the button, otherwise the
    // width would not fit.
    const int textWidth = qMax(chinese ? 130 : 200, QFontMetrics(font).horizontalAdvance(helpText) + 2);
    m_pHelpBtn->setFixedSize(qMax(chinese ? 155 : 230, 22 + textWidth), 36);
    m_pHelpBtn->setCustomText(helpText, QRect(22, 8, textWidth, 20));
    m_pHelpBtn->setFontColor(QColor(0x4257FF), QColor(0x4257FF), QColor(0x4257FF), QColor(0xDCDCDC));
    m_pHelpBtn->setStyleSheet(QStringLiteral("QPushButton{background:transparent; border:none;}"));
    m_pHelpBtn->setCursor(Qt::PointingHandCursor);
    connect(m_pHelpBtn, &QPushButton::clicked, this, &LiveSetWidget::slot_helpBtnClicked);

    m_pLiveBtn = new LiveEmbeddedBtn(bar);
    m_pLiveBtn->setObjectName(QStringLiteral("liveembeddedbtn"));
    // Clicking this button leaves the focus in the field being edited, so no FocusOut save takes
    // place and slot_liveBtnClicked has to save by itself.
    m_pLiveBtn->setFocusPolicy(Qt::NoFocus);
    m_pLiveBtn->setCursor(Qt::PointingHandCursor);
    m_pLiveBtn->setBtnTexts(tr("Start streaming"), tr("Stop streaming"), tr("connecting"));
    // Type 1 is the state without a running push, type 2 the live one; setStreamingState switches
    // between them.
    m_pLiveBtn->setBtnType(1);
    connect(m_pLiveBtn, &QPushButton::clicked, this, &LiveSetWidget::slot_liveBtnClicked);
    layout->addWidget(m_pHelpBtn);
    layout->addStretch();
    layout->addWidget(m_pLiveBtn);
    return bar;
}

// Returns the whole style sheet, since setting a sheet replaces the earlier one. The focus rule
// also applies in the error style, so a faulty field has a blue frame while it is being edited and
// a red one after it is left.
QString LiveSetWidget::lineEditStyle(int rightPadding, bool error)
{
    if (error)
        return QStringLiteral("QLineEdit{font-size:14px; color:#1F1F22; background:#F5F6F7; border-radius:10px;"
                              " border:1px solid #D93535; padding-left:6px; padding-right:%1px;}"
                              "QLineEdit:focus{border:1px solid #4257FF;}")
            .arg(rightPadding);
    return QStringLiteral("QLineEdit{font-size:14px; color:#1F1F22; background:#F5F6F7; border-radius:8px;"
                          " border:1px solid #EFF3FF; padding-left:12px; padding-right:%1px;}"
                          "QLineEdit:focus{border:1px solid #4257FF;}"
                          "QLineEdit:disabled{border:1px solid #DBDDDF;}")
        .arg(rightPadding);
}

// Entries without a name get no row (the file reader drops them already).
void LiveSetWidget::addRowsFrom(int position)
{
    // Appends rows at the end of the combo box, so the caller must first have removed the rows
    // from position on; otherwise rows and entries no longer match.
    for (int i = position; i < m_options.size(); ++i) {
        const LiveOptionInfo &info = m_options.at(i);
        if (info.name.isEmpty())
            continue;
        // The label of the add row is translated here instead of taken from the entry, so a list
        // stored under another language shows it in the present one.
        const bool add = info.bAddBtn && m_bEndsWithAddEntry;
        m_pServiceCombo->addItem(add ? tr("New service") : info.name, add);
    }
}

void LiveSetWidget::fillServiceCombo()
{
    // A loaded list may or may not end with the add entry, so the flag is derived from the
    // entries. With the defaults it is already true.
    for (const LiveOptionInfo &info : qAsConst(m_options))
        m_bEndsWithAddEntry = m_bEndsWithAddEntry || info.bAddBtn;
    addRowsFrom(0);
    // Setting the texts also fills m_strServerAddr and m_strStreamKey through the text slots, so
    // an early save writes back what was loaded.
    if (m_iCurrentIndex >= 0 && m_iCurrentIndex < m_options.size() && !m_options.at(m_iCurrentIndex).bAddBtn) {
        m_pServiceCombo->setCurrentIndex(m_iCurrentIndex);
        m_pAddressEdit->setText(m_options.at(m_iCurrentIndex).serverAddr);
        m_pKeyEdit->setText(m_options.at(m_iCurrentIndex).key);
        return;
    }
    // Nothing chosen: nothing is saved for a service until one is.
    m_iCurrentIndex = -1;
}

// Puts one entry into the combo box and both fields and clears an error left from the service
// shown before. The index is not checked here, so callers must pass a valid one.
void LiveSetWidget::showService(int index)
{
    m_pServiceCombo->setCurrentIndex(index);
    m_pAddressEdit->setText(m_options.at(index).serverAddr);
    m_pAddressEdit->setStyleSheet(lineEditStyle(6, false));
    m_pAddressMessage->hide();
    m_pKeyEdit->setText(m_options.at(index).key);
    m_pKeyEdit->setStyleSheet(lineEditStyle(35, false));
}

// Ignores the add row and anything out of range. The index is set before the fields are refilled,
// so the copies made by the text slots belong to the new service. The previous service is not
// saved here; its edits were taken over on FocusOut. The new choice reaches the file with the next
// write.
void LiveSetWidget::slotComboxVolueChanged(int index)
{
    if (index < 0 || index >= m_options.size() || m_options.at(index).bAddBtn)
        return;
    m_iCurrentIndex = index;
    showService(index);
}

void LiveSetWidget::slotAddOneLiveOption()
{
    const int n = m_options.size();
    // Counts services without the add entry: six entries ending with the add entry are five
    // services, so one more still fits.
    if (!m_pServiceCombo || n - (m_bEndsWithAddEntry ? 1 : 0) >= LiveOptionFile::MaxServices)
        return;
    // Rows from the last one on are taken out and built again by addRowsFrom below. With two
    // services and the add entry, n is 3: row 2 goes, the new service becomes row 2 and the add
    // entry row 3.
    m_pServiceCombo->removeItemsFrom(n - 1);
    if (m_bEndsWithAddEntry)
        m_options.removeLast();
    LiveOptionInfo service;
    service.name = tr("Service");
    m_options.append(service);
    // The sixth service takes the place of the add entry, which then stays away until a service is
    // deleted.
    m_bEndsWithAddEntry = m_options.size() < LiveOptionFile::MaxServices;
    if (m_bEndsWithAddEntry)
        m_options.append(addEntry());
    addRowsFrom(n - 1);
    writeLiveOptionConfig();
    // The new service is the last entry, or the one before the add entry: with four entries that
    // is row 2. It is already written under its default name, and renaming it comes back through
    // slotCurrentItemTextChanged.
    m_pServiceCombo->setItemEditMode(m_options.size() - (m_bEndsWithAddEntry ? 2 : 1), true);
}

void LiveSetWidget::slotDeleteOneLiveOption(int index)
{
    qInfo() << "index:" << index;
    const int n = m_options.size();
    if (!m_pServiceCombo || index < 0 || index >= n || m_options.at(index).bAddBtn)
        return;
    // The rows behind the deleted one move up by one, so all rows from index on are removed and
    // later rebuilt from the shortened list.
    m_pServiceCombo->removeItemsFrom(index);
    m_options.removeAt(index);
    // A full list of six has no add entry; after the removal there is room for a service again, so
    // the entry returns.
    if (!m_bEndsWithAddEntry) {
        m_options.append(addEntry());
        m_bEndsWithAddEntry = true;
    }
    addRowsFrom(index);
    // Keeps the choice on the same service when one before it goes: current 3 becomes 2 when row 1
    // is deleted. Deleting the chosen service itself moves the choice to 0, and deleting one
    // behind it changes nothing.
    const bool adjusted = m_iCurrentIndex >= index;
    if (adjusted)
        m_iCurrentIndex = m_iCurrentIndex == index ? 0 : m_iCurrentIndex - 1;
    writeLiveOptionConfig();
    if (adjusted)
        showService(m_iCurrentIndex);
}

// Takes a new row name into the list and writes the file on every such change.
void LiveSetWidget::slotCurrentItemTextChanged(int index, const QString &strText)
{
    if (index < 0 || index >= m_options.size())
        return;
    m_options[index].name = strText;
    writeLiveOptionConfig();
}

void LiveSetWidget::slot_addrEditTextChanged(const QString &text)
{
    qInfo() << "AAAAA--slot_addrEditTextChanged:" << text;
    const QString trimmed = text.trimmed();
    m_strServerAddr = trimmed;
    // An empty text is still stored above, but it leaves the message and red frame in place, so
    // "Server is required" stays until something is entered.
    if (trimmed.isEmpty())
        return;
    m_pAddressMessage->hide();
    m_pAddressEdit->setStyleSheet(lineEditStyle(6, false));
}

void LiveSetWidget::slot_keyEditTextChanged(const QString &text)
{
    // Logs only that the key changed, not its text.
    qInfo() << "AAAAA--slot_keyEditTextChanged:";
    m_strStreamKey = text.trimmed();
    m_pKeyEdit->setStyleSheet(lineEditStyle(35, false));
}

void LiveSetWidget::slot_switchKeyEditEcho()
{
    // Holds the state before the click, so the icon chosen below matches the new echo mode.
    const bool hidden = m_pKeyEdit->echoMode() == QLineEdit::Password;
    m_pKeyEdit->setEchoMode(hidden ? QLineEdit::Normal : QLineEdit::Password);
    m_pEyeBtn->setIcon(QIcon(hidden ? QStringLiteral(":/images/show_password.svg")
                                    : QStringLiteral(":/images/hide_password.svg")));
}

void LiveSetWidget::slot_helpBtnClicked()
{
    const QString page = HelpCenterLinks::address(HelpCenterLinks::Entry::LiveStreaming,
                                                  HelpCenterLinks::Form::Panel, VyoUtils::isUserOverseas());
    // Without a page for this entry no browser is opened, but the dialog is saved and closed all
    // the same.
    if (!page.isEmpty())
        emit BridgeConnector::getInstance()->signalOpenUrlInBrowser(page);
    saveCurrentOption();
    close();
}

void LiveSetWidget::showAddressMessage(const QString &text)
{
    m_pAddressMessage->setText(text);
    m_pAddressMessage->show();
}

void LiveSetWidget::slot_liveBtnClicked()
{
    qInfo() << "AAAAA--slot_liveBtnClicked";
    if (m_strServerAddr.isEmpty()) {
        showAddressMessage(tr("Server is required"));
        m_pAddressEdit->setStyleSheet(lineEditStyle(6, true));
        return;
    }
    if (!m_pLiveBtn)
        return;
    // The same button stops a running push. The inputs stay disabled until the owner calls
    // setStreamingState(false, false).
    if (m_pLiveBtn->isLiving()) {
        qInfo() << "AAAAA--sig_toStopStream";
        emit sig_toStopStream();
        saveCurrentOption();
        close();
        return;
    }
    const QLatin1String scheme(kRtmpScheme);
    if (m_strServerAddr.size() <= scheme.size() || !m_strServerAddr.startsWith(scheme, Qt::CaseInsensitive)) {
        showAddressMessage(tr("Invalid RTMP URL"));
        return;
    }
    if (!m_strServerAddr.endsWith(QLatin1Char('/')))
        m_strServerAddr.append(QLatin1Char('/'));
    // Logs the address alone; the key is joined only in the signal below.
    qInfo() << "AAAAA--sig_toStartStream:" << m_strServerAddr;
    emit sig_toStartStream(m_strServerAddr + m_strStreamKey);
    saveCurrentOption();
    setInputsDisabled(true);
}

// Called on leaving a field, on starting, on stopping and on closing by button or help link. With
// no service chosen the index is -1 and nothing is written.
void LiveSetWidget::saveCurrentOption()
{
    if (m_iCurrentIndex < 0 || m_iCurrentIndex >= m_options.size() || m_options.at(m_iCurrentIndex).bAddBtn)
        return;
    m_options[m_iCurrentIndex].serverAddr = m_strServerAddr;
    m_options[m_iCurrentIndex].key = m_strStreamKey;
    writeLiveOptionConfig();
}

// Hands over the whole list each time. After a failed save the file keeps its old content, while
// the change stays in m_options and goes out with the next write.
void LiveSetWidget::writeLiveOptionConfig()
{
    m_file->save(m_options, m_iCurrentIndex);
}

void LiveSetWidget::setInputsDisabled(bool disabled)
{
    if (!m_pServiceCombo || !m_pAddressEdit || !m_pKeyEdit)
        return;
    m_pServiceCombo->setDisabled(disabled);
    m_pAddressEdit->setDisabled(disabled);
    m_pKeyEdit->setDisabled(disabled);
}

// Called by the owner as the push proceeds. Connecting takes precedence over live and keeps the
// inputs locked. Going live closes the dialog with the inputs still disabled; a failed or ended
// push unlocks them, which also undoes the lock set by slot_liveBtnClicked.
void LiveSetWidget::setStreamingState(bool connecting, bool live)
{
    if (!m_pLiveBtn)
        return;
    if (connecting) {
        m_pLiveBtn->setConnecting(true);
        setInputsDisabled(true);
        return;
    }
    m_pLiveBtn->setConnecting(false);
    m_pLiveBtn->setBtnType(live ? 2 : 1);
    if (live)
        close();
    else
        setInputsDisabled(false);
}

void LiveSetWidget::showToolTip(const QString &text, bool error)
{
    feedbackTipWidget::popupWidgetNeedManualShow(this, error ? feedbackTipWidget::ICON_ERROR
                                                             : feedbackTipWidget::ICON_SUCCESS,
                                                 text, kStreamTipMs);
    feedbackTipWidget *tip = feedbackTipWidget::getInstance();
    // The size must be settled before the tip is centred, as its width enters the sum: in the 706
    // wide dialog a tip of 200 starts 253 pixels from the left edge.
    tip->adjustSize();
    const QPoint top = mapToGlobal(QPoint(width() / 2, 32));
    tip->move(top.x() - tip->width() / 2, top.y());
    tip->show();
    tip->raise();
}

// Saves when either field loses the focus. The event is passed on in every case, so the field
// still handles its own FocusOut.
bool LiveSetWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && (watched == m_pAddressEdit || watched == m_pKeyEdit))
        saveCurrentOption();
    return BaseMoveDialogWithBackImage::eventFilter(watched, event);
}

void LiveSetWidget::resizeEvent(QResizeEvent *event)
{
    // The strip for dragging spans the full width and the top 40 pixels, so it is set again on
    // each change of size.
    setRectOfCanDrag(QRect(0, 0, width(), 40));
    BaseMoveDialogWithBackImage::resizeEvent(event);
}
