/*
 * Builds the modal settings window, where four navigation buttons on the left drive one scroll
 * area on the right that stacks the General, Profile, Shortcuts and About pages. A button click or
 * the Tab key scrolls to a section, and the scroll position in turn decides which button is
 * checked. Setters fill the pages from outside; changes made on a page come back as signals to the
 * slots here, which store them or pass them on and in several cases send a tracking report.
 * Section positions are measured when the dialog is shown, so scrolling to a section relies on
 * that. The binding state and the update answer arrive later, from the web client.
 */
#include "NewSettingsDialog.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/SessionAccount.h"

#include "AvatarManager.h"
#include "CAboutSetWidget.h"
#include "CBaseSetWidget.h"
#include "CoreEngine.h"
#include "LoginObject.h"
#include "NewHotkeySetWidget.h"
#include "SettingLocalAccount.h"
#include "VyoConfirmDialog.h"
#include "VyoSettings.h"
#include "WebProxyEngine.h"
#include "WebProxyError.h"
#include "feedbackTipWidget.h"
#include "newUserInfoWidget.h"
#include "platform/AutoStartEntry.h"
#include "vyocommonlib/widgets/CustomPictureBtn.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Ties a hot key type to the text that marks it in the tracking report and to the setter that
// stores it, so slot_updateHotkey needs no branch per type.
struct HotkeyStoreRow
{
    SettingsDataManager::HOTKEY_TYPE type;
    const char *trackPrefix;
    // A pointer to a member function, called on the settings instance with the new key text.
    void (SettingsDataManager::*store)(const QString &);
};

// A type without a row here is still announced by slot_updateHotkey, but it is neither stored nor
// named in the tracking report.
const HotkeyStoreRow kHotkeyStoreRows[] = {
    {SettingsDataManager::HOTKEY_MICROPHONE, "HotkeyType_Microphone--", &SettingsDataManager::setMicrophoneHotkey},
    {SettingsDataManager::HOTKEY_RECORD, "HotkeyType_Record--", &SettingsDataManager::setRecordHotkey},
    {SettingsDataManager::HOTKEY_CHANNEL_VISIBLE, "HotkeyType_ChannelVisible--",
     &SettingsDataManager::setChannelVisibleHotkey},
    {SettingsDataManager::HOTKEY_LAST_PAGE, "HotkeyType_SwitchToLeft--", &SettingsDataManager::setLastPageHotkey},
    {SettingsDataManager::HOTKEY_NEXT_PAGE, "HotkeyType_SwitchToRight--", &SettingsDataManager::setNextPageHotkey},
    {SettingsDataManager::HOTKEY_BRUSH, "HotkeyType_Brush--", &SettingsDataManager::setBrushSetHotkey},
};

struct NavigationRow
{
    // Only marked for translation here; settingsTitle translates it at run time, because a static
    // table is filled before a translator can be installed.
    const char *title;   // translated in the context NewSettingsDialog
    const char *icon;
    const char *checkedIcon;
};

// The row order is a contract: row i belongs to section number i + 1 and to the page at the same
// place in the scroll area. The loops over this table count to 4, so a new row also needs those
// loops, a section number, a measured position and a branch in the scroll handler.
const NavigationRow kNavigationRows[] = {
    {QT_TRANSLATE_NOOP("NewSettingsDialog", "General"), ":res/images/settings/basesettab.png",
     ":res/images/settings/basesettab_check.png"},
    {QT_TRANSLATE_NOOP("NewSettingsDialog", "Profile"), ":res/images/settings/userinfo.png",
     ":res/images/settings/userinfo_check.png"},
    {QT_TRANSLATE_NOOP("NewSettingsDialog", "Shortcuts"), ":res/images/settings/hotkeysettab.png",
     ":res/images/settings/hotkeysettab_check.png"},
    {QT_TRANSLATE_NOOP("NewSettingsDialog", "About"), ":res/images/settings/aboutsettab.png",
     ":res/images/settings/aboutsettab_check.png"},
};

// %1 is the widget's object name and %2 the corner radius. Selecting by name keeps the rounded
// corners off the child widgets.
const char kSettingsPanelStyle[] = "QWidget#%1{ \n border-top-left-radius: %2px; \n border-bottom-left-radius: %2px; \n"
                                   " background: #FFFFFF; \n}";
const char kSettingsRightStyle[] = "QWidget#%1{ \n border-top-right-radius: %2px; \n"
                                   " border-bottom-right-radius: %2px; \n background: #F5F6F7; \n}";
const char kSettingsNavStyle[] = "QPushButton{background:#FFFFFF; border:none; border-radius:6px; font-weight:400;"
                                 " font-size:12px;} QPushButton:hover{background:#F5F6F7;}"
                                 " QPushButton:checked{background:#F0F6FF; font-weight:500;}";
const char kSettingsCloseStyle[] = "QPushButton{border:none; border-image:url(:/surface/resources/surface/common/"
                                   "close.png);} QPushButton:hover{border-image:url(:/surface/resources/surface/"
                                   "common/close_hover.png);}";
const char kSettingsScrollStyle[] =
    "QScrollArea{border:none; background:#F5F6F7;}"
    "QScrollBar:vertical{border:none; background:#F5F6F7; width:6px; margin:0px;}"
    "QScrollBar::handle:vertical{background:#797979; min-height:31px; border-radius:3px;}"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical{height:0px;}"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical{background:none;}";

// Takes the zero-based row, not the section number. The translated result doubles as the key of
// the button map, so the four titles must differ in each language.
QString settingsTitle(int index)
{
    return NewSettingsDialog::tr(kNavigationRows[index].title);
}

} // namespace

NewSettingsDialog::NewSettingsDialog(QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":res/images/settings/settingsbg.png"), 28, 28, 32, 32, true, true,
                                  parent)
{
    // The size is the sum of its parts: 18 + 160 + 530 + 22 = 730 across and 18 + 456 + 22 = 496
    // down. Change the margins or a panel size and this must follow.
    setFixedSize(730, 496);
    // Closing destroys the dialog, so it has to be created with new, and a pointer kept to it goes
    // stale after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::Tool);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("Settings"));

    auto *mainLayout = new QHBoxLayout(this);
    mainLayout->setSpacing(0);
    mainLayout->setContentsMargins(18, 18, 22, 22);
    mainLayout->addWidget(createLeftPanel());
    mainLayout->addWidget(createRightPanel());
    // Needs the button map that createLeftPanel fills; before that the title would be unknown and
    // the call would do nothing.
    setCurrentTab(settingsTitle(0));

    // A window shortcut, not a system-wide hot key: Tab keeps working in
    // every other program.
    m_pTabShortcut = new QShortcut(QKeySequence(Qt::Key_Tab), this, nullptr, nullptr, Qt::WindowShortcut);
    // While this window is active, Tab steps through the sections instead of moving the focus
    // between controls.
    connect(m_pTabShortcut, &QShortcut::activated, this, &NewSettingsDialog::slot_tabHotkeyActived);

    // Must come after createRightPanel, which creates the pages whose signals are connected here.
    connectPages();
    // Shows the binding state the login object already holds; the request sent by connectWebClient
    // refreshes it when the answer arrives.
    m_pUserInfoWidget->setThirdBindWidget(VyoEngine::CoreEngine::instance()->getLoginObject()->getBindStatus());
    connectWebClient();
}

NewSettingsDialog::~NewSettingsDialog() = default;

QWidget *NewSettingsDialog::createLeftPanel()
{
    auto *left = new QWidget(this);
    left->setFixedSize(160, 456);
    left->setObjectName(QStringLiteral("settingsleftwid"));
    // The object name has to be set first, since it is read here to build the selector.
    left->setStyleSheet(QString::fromLatin1(kSettingsPanelStyle).arg(left->objectName()).arg(10));
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(8, 12, 8, 16);
    leftLayout->setSpacing(0);
    auto *bar = new QWidget(left);
    bar->setObjectName(QStringLiteral("NavigationBar"));
    m_pNavigationLayout = new QVBoxLayout(bar);
    m_pNavigationLayout->setSpacing(2);
    m_pNavigationLayout->setContentsMargins(0, 0, 8, 0);
    for (int i = 0; i < 4; ++i)
        addNavigationButton(m_pNavigationLayout, settingsTitle(i), QString::fromLatin1(kNavigationRows[i].icon),
                            QString::fromLatin1(kNavigationRows[i].checkedIcon));
    // The expanding spacer takes up the spare height, which keeps the buttons together at the top.
    m_pNavigationLayout->addItem(new QSpacerItem(100, 200, QSizePolicy::Fixed, QSizePolicy::Expanding));
    leftLayout->addWidget(bar);
    return left;
}

void NewSettingsDialog::addNavigationButton(QVBoxLayout *layout, const QString &title, const QString &icon,
                                            const QString &checkedIcon)
{
    // The layout was created on the navigation bar, so parentWidget() is that bar and it owns the
    // button.
    auto *button = new CustomPictureBtn(QImage(icon), title, 8, layout->parentWidget());
    // Names run from nav_1 for General to nav_4 for About, following the section numbers.
    button->setObjectName(QStringLiteral("nav_%1").arg(tabIndexOf(title)));
    button->setFixedSize(144, 36);
    button->setCustomImg(QString(), QRect(16, 10, 16, 16));
    button->setCustomText(title, QRect(40, 8, 90, 20));
    button->setFontColor(QColor("#454A6C"), QColor("#454A6C"), QColor("#4257FF"), QColor("#1F1F22"));
    button->setCheckedIcon(QImage(checkedIcon));
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    button->setStyleSheet(QString::fromLatin1(kSettingsNavStyle));
    layout->addWidget(button);
    // Keyed by the translated title, so a lookup succeeds only while the titles are still
    // translated as they were when the buttons were built.
    m_mapNavButtons.insert(title, button);
    connect(button, &QPushButton::clicked, this, [this, title] {
        // A click toggles a checkable button before clicked is emitted, so clicking the current
        // tab unchecks it; setCurrentTab checks it again. It also runs before the scroll because a
        // scroll bar that is already at the target emits no valueChanged to update the tab.
        setCurrentTab(title);
        switchCurrentWidget(NavigatOprType(tabIndexOf(title)));
    });
}

QWidget *NewSettingsDialog::createRightPanel()
{
    auto *right = new QWidget(this);
    right->setFixedSize(530, 456);
    right->setObjectName(QStringLiteral("settingsRightWid"));
    right->setStyleSheet(QString::fromLatin1(kSettingsRightStyle).arg(right->objectName()).arg(10));
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 8, 0, 8);
    rightLayout->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 12, 20, 0);
    header->addStretch();
    m_pCloseButton = new QPushButton(right);
    m_pCloseButton->setObjectName(QStringLiteral("settingsCloseButton"));
    m_pCloseButton->setFixedSize(20, 20);
    m_pCloseButton->setCursor(Qt::PointingHandCursor);
    m_pCloseButton->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    m_pCloseButton->setStyleSheet(QString::fromLatin1(kSettingsCloseStyle));
    header->addWidget(m_pCloseButton);
    rightLayout->addLayout(header);
    connect(m_pCloseButton, &QPushButton::clicked, this, &NewSettingsDialog::onCloseClicked);

    m_pScrollArea = new QScrollArea(right);
    m_pScrollArea->setWidgetResizable(true);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pScrollArea->setStyleSheet(QString::fromLatin1(kSettingsScrollStyle));
    m_pVScrollBar = m_pScrollArea->verticalScrollBar();
    // Starts hidden; eventFilter shows the bar while the pointer is over the scroll area.
    m_pVScrollBar->hide();
    m_pScrollContent = new QWidget(m_pScrollArea);
    m_pScrollContent->setStyleSheet(QStringLiteral("background-color: #F5F6F7;"));
    auto *pages = new QVBoxLayout(m_pScrollContent);
    pages->setContentsMargins(0, 0, 0, 0);
    // This gap counts in the section positions: with the Shortcuts page fixed at 283, About starts
    // 283 + 48 = 331 pixels below the top of Shortcuts.
    pages->setSpacing(48);
    m_pBaseSetWidget = new CBaseSetWidget(m_pScrollContent);
    m_pUserInfoWidget = new newUserInfoWidget(m_pScrollContent);
    m_pHotkeySetWidget = new NewHotkeySetWidget(m_pScrollContent);
    m_pBaseSetWidget->setObjectName(QStringLiteral("baseSetPage"));
    m_pUserInfoWidget->setObjectName(QStringLiteral("userInfoPage"));
    m_pHotkeySetWidget->setObjectName(QStringLiteral("hotkeyPage"));
    m_pHotkeySetWidget->setFixedHeight(283);
    m_pAboutSetWidget = new CAboutSetWidget(m_pScrollContent);
    m_pAboutSetWidget->setFixedHeight(408);
    // The pages must be added in the order of kNavigationRows, because the scroll handler relies
    // on the section tops growing in that order.
    pages->addWidget(m_pBaseSetWidget);
    pages->addWidget(m_pUserInfoWidget);
    pages->addWidget(m_pHotkeySetWidget);
    pages->addWidget(m_pAboutSetWidget);
    m_pScrollArea->setWidget(m_pScrollContent);
    m_pScrollArea->installEventFilter(this);
    rightLayout->addWidget(m_pScrollArea);
    // This connection makes the checked button follow the scroll position, whether the user
    // scrolls or switchCurrentWidget does.
    connect(m_pVScrollBar, &QScrollBar::valueChanged, this, &NewSettingsDialog::slot_vScrollBarValueChanged);

    VyoEngine::CoreEngine *session = VyoEngine::CoreEngine::instance();
    m_pUserInfoWidget->setUserInfo(session->getNickName(), session->getTelephone(), session->getEmail());
    m_pUserInfoWidget->setAvatar(AvatarManager::getUserAvatar(session->getUserId()));
    return right;
}

void NewSettingsDialog::connectPages()
{
    CBaseSetWidget *base = m_pBaseSetWidget;
    connect(base, &CBaseSetWidget::sig_languagechanged, this, &NewSettingsDialog::slot_languageChanged);
    connect(base, &CBaseSetWidget::sig_autoStartStateChange, this, &NewSettingsDialog::slot_setAutoStartFlag);
    connect(base, &CBaseSetWidget::sig_autoLoginStateChange, this, &NewSettingsDialog::slot_setAutoLoginFlag);
    connect(base, &CBaseSetWidget::sig_autoUpdateStateChange, this, &NewSettingsDialog::slot_setAutoUpdateFlag);
    connect(base, &CBaseSetWidget::sig_toShowRestartAppTips, this, &NewSettingsDialog::slot_toRestartApp);
    connect(base, &CBaseSetWidget::sig_resolutionChange, this, &NewSettingsDialog::slot_resolutionChanged);
    connect(base, &CBaseSetWidget::sig_addWatermark, this, &NewSettingsDialog::slot_watermarkFlag);
    connect(base, &CBaseSetWidget::sig_soundConfigChanged, this, &NewSettingsDialog::slot_setRecordSoundFlag);
    connect(base, &CBaseSetWidget::sig_toShowSoundTips, this, &NewSettingsDialog::slot_showSoundConfigChangedTips);
    connect(base, &CBaseSetWidget::sig_notifyRecordSavePathChanged, this,
            &NewSettingsDialog::slot_notifyRecordSavePathChanged);

    BridgeConnector *hub = BridgeConnector::getInstance();
    newUserInfoWidget *profile = m_pUserInfoWidget;
    connect(profile, &newUserInfoWidget::signal_changedSuccess, this, &NewSettingsDialog::slot_changeSuccess);
    connect(profile, &newUserInfoWidget::signal_changedFail, this, &NewSettingsDialog::slot_changeFail);
    // Name and avatar changes go straight to the application-wide connector, so widgets outside
    // this dialog can follow them without knowing it.
    connect(profile, &newUserInfoWidget::signal_updateNickName, hub, &BridgeConnector::signal_updateNickName);
    connect(profile, &newUserInfoWidget::signal_updateAvatarPix, hub, [hub] { emit hub->signal_updateAvatarPix(); });
    connect(profile, &newUserInfoWidget::signal_unboundWechat, this, &NewSettingsDialog::slot_unboundWechat);
    connect(profile, &newUserInfoWidget::signal_toOpenSetPhoneNumberWidget, this,
            &NewSettingsDialog::slot_toOpenSetPhoneNumberWidget);
    connect(profile, &newUserInfoWidget::signal_toOpenSetEmailWidget, this,
            &NewSettingsDialog::slot_toOpenSetEmailWidget);

    connect(m_pHotkeySetWidget, &NewHotkeySetWidget::sig_updateHotkey, this, &NewSettingsDialog::slot_updateHotkey);
    connect(m_pHotkeySetWidget, &NewHotkeySetWidget::sig_showToastTips, this, &NewSettingsDialog::slot_showToastTips);
    connect(m_pAboutSetWidget, &CAboutSetWidget::sig_updateForceClose, this, [this] {
        // Hidden before the signal goes on, so this application-modal window no longer blocks the
        // others while the update is handled.
        hide();
        emit sig_updateForceClose();
    });
    connect(m_pAboutSetWidget, &CAboutSetWidget::sig_showToastTips, this, &NewSettingsDialog::slot_showToastTips);
    connect(m_pAboutSetWidget, &CAboutSetWidget::sig_updateOffered, this, &NewSettingsDialog::sig_updateOffered);
}

void NewSettingsDialog::connectWebClient()
{
    m_pWebProxy = VyoEngine::WebProxyEngine::createInstance(this);
    connect(m_pWebProxy, &VyoEngine::WebProxyEngine::signalGetBindInfo, this, &NewSettingsDialog::slotGetBindInfo);
    connect(m_pWebProxy, &VyoEngine::WebProxyEngine::signalUnboundWechatFinished, this,
            &NewSettingsDialog::slot_UnboundWechatFinished);
    connect(m_pWebProxy, &VyoEngine::WebProxyEngine::requestUpgradeFinished, m_pAboutSetWidget,
            [this](const QString &errorText, const QString &version, const QString &url, const QString &,
                   const QString &lowestVersion) {
                // The fourth value of the answer is left out on purpose of the parameter list; the
                // page takes only the error text, version, address and lowest version.
                m_pAboutSetWidget->setUpdateAnswer(errorText, version, url, lowestVersion);
            });
    connect(m_pAboutSetWidget, &CAboutSetWidget::sig_checkUpdate, m_pWebProxy,
            [this] {
                if (!m_pWebProxy->requestUpgradeList())
                    m_pAboutSetWidget->setUpdateAnswer(QStringLiteral("not sent"), QString(), QString(), QString());
            });
    // Sent last, after the connections above, so that the answer finds slotGetBindInfo connected.
    m_pWebProxy->requestGetBindInfo();
}

// ---- filling

void NewSettingsDialog::setCurrentLanguage(const QString &language)
{
    // Kept beside the page's own display because emitTrackSettings reports the language with each
    // change, whichever setting was touched. The resolution and the automatic login flag are kept
    // for the same reason.
    m_strLanguage = language;
    m_pBaseSetWidget->setCurrentLan(language);
}

void NewSettingsDialog::refreshAutoStartState()
{
    // Reads the autostart entry itself rather than the stored flag, so the switch shows what the
    // desktop will really do. Only an entry in state Ours counts as on; one that starts another
    // program shows as off.
    const AutoStartEntry entry(QString(), m_strAutoStartFolder);
    const AutoStartEntry::State state = entry.state();
    if (state == AutoStartEntry::State::Foreign)
        qInfo() << "AAAAA--the autostart entry" << entry.filePath() << "starts another program; shown as off";
    m_pBaseSetWidget->setAutoStartOnPoweron(state == AutoStartEntry::State::Ours);
}

void NewSettingsDialog::setAutoLogin(bool autoLogin)
{
    m_bAutoLogin = autoLogin;
    m_pBaseSetWidget->setAutoLogin(autoLogin);
}

void NewSettingsDialog::setRecordSoundFlag(bool systemSound)
{
    m_pBaseSetWidget->setRecordSoundFlag(systemSound);
}

void NewSettingsDialog::setCurrentResolution(const QString &text)
{
    m_strResolution = text;
    m_pBaseSetWidget->setCurResolution(text);
}

void NewSettingsDialog::setAddWatermark(bool add)
{
    m_pBaseSetWidget->setAddWatermark(add);
}

void NewSettingsDialog::initHotkeyList()
{
    m_pHotkeySetWidget->initHotkeyList();
}

void NewSettingsDialog::initHotkeyFailedState(const QVector<SettingsDataManager::HOTKEY_TYPE> &failed)
{
    m_pHotkeySetWidget->initHotkeyFailedState(failed);
}

void NewSettingsDialog::setAutoUpdate(bool autoUpdate)
{
    m_pBaseSetWidget->setAutoUpdate(autoUpdate);
}

void NewSettingsDialog::showHotkeySetFailedTip(SettingsDataManager::HOTKEY_TYPE type, const QString &text)
{
    // The tip is dropped, not postponed, when another section is current.
    if (tabIndexOf(m_strCurrentTab) != NAVIGAT_SHORTCUTS)
        return;
    m_pHotkeySetWidget->setHotkeySetFailedTip(type, text);
}

void NewSettingsDialog::scrollToProfile()
{
    // Uses the position measured in showEvent, so call it once the dialog has been shown. The
    // checked button follows through the scroll bar's signal.
    switchCurrentWidget(NAVIGAT_PROFILE);
}

// ---- navigation

int NewSettingsDialog::tabIndexOf(const QString &title)
{
    // Turns a title into its one-based section number, so "Shortcuts" in row 2 gives 3. The result
    // is cast to NavigatOprType elsewhere, so those enumerators must keep the order of the rows.
    // An unknown title, such as an empty current tab, counts as General.
    for (int i = 0; i < 4; ++i) {
        if (title == settingsTitle(i))
            return i + 1;
    }
    return NAVIGAT_GENERAL;
}

int NewSettingsDialog::sectionTop(NavigatOprType section) const
{
    switch (section) {
    case NAVIGAT_TOP:
        return 0;
    case NAVIGAT_GENERAL:
        return m_iBaseSetPos;
    case NAVIGAT_PROFILE:
        return m_iProfileSetPos;
    case NAVIGAT_SHORTCUTS:
        return m_iHotKeySetPos;
    case NAVIGAT_ABOUT:
        return m_iAboutSetPos;
    }
    // Reached only by a value outside the cases above, which scrolls to the top.
    return 0;
}

void NewSettingsDialog::setCurrentTab(const QString &title)
{
    // An unknown title leaves the current tab and the checked button as they are.
    if (!m_mapNavButtons.contains(title))
        return;
    m_strCurrentTab = title;
    for (auto it = m_mapNavButtons.cbegin(); it != m_mapNavButtons.cend(); ++it)
        static_cast<QPushButton *>(it.value())->setChecked(it.key() == title);
}

void NewSettingsDialog::switchCurrentWidget(NavigatOprType oOprType)
{
    // The scroll bar clamps the value to its range, so a section near the end may stop short of
    // the top edge. If the value changes, slot_vScrollBarValueChanged runs before this returns and
    // picks the tab from the position reached.
    m_pVScrollBar->setValue(sectionTop(oOprType));
}

void NewSettingsDialog::slot_tabHotkeyActived()
{
    const int current = tabIndexOf(m_strCurrentTab);
    // After the last section Tab wraps round to the first, scrolling to the very top rather than
    // to the top of the General page.
    if (current == NAVIGAT_ABOUT) {
        setCurrentTab(settingsTitle(0));
        switchCurrentWidget(NAVIGAT_TOP);
        return;
    }
    // The section number is one-based and the row zero-based, so the same number already names the
    // next row: on General, current is 1, settingsTitle(1) is Profile and its section is 2.
    setCurrentTab(settingsTitle(current));
    switchCurrentWidget(NavigatOprType(current + 1));
}

void NewSettingsDialog::slot_vScrollBarValueChanged(int value)
{
    qInfo() << "AAAAA--" << value;
    // Tested from the last section up, because a value past About is past the earlier sections
    // too. SectionLead makes a tab light up a little before its section reaches the top: with
    // Profile at 300 and a lead of 50, say, it is checked from 251 on.
    if (value > m_iAboutSetPos - SectionLead)
        setCurrentTab(settingsTitle(3));
    else if (value > m_iHotKeySetPos - SectionLead)
        setCurrentTab(settingsTitle(2));
    else if (value > m_iProfileSetPos - SectionLead)
        setCurrentTab(settingsTitle(1));
    else
        setCurrentTab(settingsTitle(0));
}

bool NewSettingsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pScrollArea && event->type() == QEvent::Enter)
        m_pVScrollBar->show();
    else if (watched == m_pScrollArea && event->type() == QEvent::Leave)
        m_pVScrollBar->hide();
    // The event is only watched, not consumed, so the scroll area still receives it.
    return BaseMoveDialogWithBackImage::eventFilter(watched, event);
}

void NewSettingsDialog::showEvent(QShowEvent *event)
{
    BaseMoveDialogWithBackImage::showEvent(event);
    // Forces the pending layout to run now; otherwise the geometry read below could still date
    // from before the pages were placed.
    m_pScrollContent->layout()->activate();
    // The tops are relative to the scrolled content, so they can be used directly as scroll bar
    // values. They are taken again at each show.
    m_iBaseSetPos = m_pBaseSetWidget->geometry().top();
    m_iProfileSetPos = m_pUserInfoWidget->geometry().top();
    m_iHotKeySetPos = m_pHotkeySetWidget->geometry().top();
    m_iAboutSetPos = m_pAboutSetWidget->geometry().top();
    qInfo() << "AAAAA--m_iBaseSetPos:" << m_iBaseSetPos << "--m_iProfileSetPos:" << m_iProfileSetPos
            << "--m_iHotKeySetPos:" << m_iHotKeySetPos << "--m_iAboutSetPos:" << m_iAboutSetPos;
}

void NewSettingsDialog::onCloseClicked()
{
    // Saved before close(), since closing also sets off the deletion of the dialog.
    SettingsDataManager::Instance()->saveAllSettingConfigs();
    close();
}

QPoint NewSettingsDialog::toastAnchor() const
{
    // In screen coordinates. At a width of 730 this is x = 365 + 80 = 445, close to the middle of
    // the right panel at 18 + 160 + 265 = 443.
    return mapToGlobal(QPoint(width() / 2 + 80, 62));
}

// ---- actions

void NewSettingsDialog::emitTrackSettings()
{
    // Each report carries the full set of values, not just the one that changed.
    emit sig_trackSettings(m_strResolution, m_strLanguage, m_bAutoLogin, m_strHotkeyUpdate);
    // Cleared after sending, so a hot key change is reported once and later reports about other
    // settings do not repeat it.
    m_strHotkeyUpdate.clear();
}

NewSettingsDialog::RunState NewSettingsDialog::runState() const
{
    // A source that has been set takes precedence over the three flags and is asked anew on each
    // call, so the answer is as fresh as the source.
    if (m_runStateSource)
        return m_runStateSource();
    return RunState{m_bIsRecording, m_bIsStreaming, m_bIsRecorderRunning};
}

void NewSettingsDialog::showReminder(const QString &text)
{
    qInfo() << "AAAAA--reminder:" << text;
    VyoConfirmDialog reminder(this, tr("Reminder"), text, VyoConfirmDialog::ConfirmAndCancel, true,
                              VyoConfirmDialog::tr("OK"), VyoConfirmDialog::tr("cancel"), true, QSize(420, 210));
    // Blocks until the user answers. The answer is not read: callers carry on with the change
    // either way, so Cancel does not undo it.
    reminder.exec();
}

void NewSettingsDialog::slot_languageChanged(QString value)
{
    // Only stores the choice; the texts on screen stay as they are, and slot_toRestartApp offers
    // the restart that the change needs.
    SettingsDataManager::Instance()->setLanguage(value);
    VyoSettings::instance(QString())->setTempLang(value);
    VyoSettings::instance(QString())->setUiLang(value);
    m_strLanguage = value;
    emitTrackSettings();
}

void NewSettingsDialog::slot_toRestartApp()
{
    VyoConfirmDialog prompt(this, tr("Reminder"), tr("Ocuvi needs to restart to change the language."),
                            VyoConfirmDialog::CautiousConfirmAndCancel, true, tr("Restart"), tr("Later"), true,
                            QSize(420, 210));
    if (prompt.exec() != VyoConfirmDialog::ExecConfirm)
        return;
    hide();
    // Bound to this, so the call is dropped if the dialog is destroyed within the 200 ms.
    QTimer::singleShot(200, this, [this] {
        close();
        emit sig_toRestartApp();
    });
}

void NewSettingsDialog::slot_resolutionChanged(QString value)
{
    // Taken once, so both tests look at the same moment. Recording comes first: if both are
    // running, only the recording reminder is shown.
    const RunState state = runState();
    if (state.recording)
        showReminder(tr("Recording is ongoing, your change will take effect on next recording."));
    else if (state.streaming)
        showReminder(tr("Streaming is ongoing, your change will take effect on next streaming."));
    // Keeps the text as received for the tracking report, even when it does not parse as a format.
    m_strResolution = value;
    // Any other text stores 720p at 15 frames a second, as it always did.
    RecordingFormat format(RecordingFormat::Resolution::Hd720, RecordingFormat::FrameRate::Fps15);
    if (RecordingFormat::fromSettingsText(value, &format))
        emit sig_resolutionChanged(format);
    format.store(*SettingsDataManager::Instance());
    emitTrackSettings();
}

void NewSettingsDialog::slot_notifyRecordSavePathChanged()
{
    // The reminder blocks, so the signal below goes out only after the user has closed it.
    if (runState().recording)
        showReminder(tr("Recording is ongoing, your change will take effect on next recording."));
    emit sig_notifyRecordSavePathChanged();
}

void NewSettingsDialog::slot_setRecordSoundFlag(bool bIsSystemSound)
{
    SettingsDataManager::Instance()->setRecordBySystemAudio(bIsSystemSound);
    qInfo() << "HHHHH ----- Is system sound:" << bIsSystemSound;
    emit sig_toTrackRecordSoundSetting(bIsSystemSound);
}

// The recorder's own state decides here, not the recording flag.
void NewSettingsDialog::slot_showSoundConfigChangedTips()
{
    const RunState state = runState();
    // With the recording flag set but the recorder not running and no stream, no reminder appears.
    if (state.recorderRunning)
        showReminder(tr("Recording is ongoing, your change will take effect on next recording."));
    else if (state.streaming)
        showReminder(tr("Streaming is ongoing, your change will take effect on next streaming."));
}

void NewSettingsDialog::slot_setAutoStartFlag(bool bStart)
{
    SettingsDataManager::Instance()->setAutoStartOnPoweronFlag(bStart);
    writeAutoStartEntry(bStart);
}

void NewSettingsDialog::writeAutoStartEntry(bool on)
{
    AutoStartEntry entry(QString(), m_strAutoStartFolder);
    if (entry.setEnabled(on))
        return;
    qInfo() << "AAAAA--the start with the desktop could not be" << (on ? "turned on" : "turned off");
    // Reads the entry back, so the switch returns to the real state instead of showing a change
    // that did not happen.
    refreshAutoStartState();
}

void NewSettingsDialog::slot_setAutoLoginFlag(bool bLogin)
{
    // Two places hold this choice: the general flag set here and the signed-in account's own flag,
    // written by saveAutoLoginFlag. signsInAutomatically prefers the account's.
    SettingsDataManager::Instance()->setAutoLoginFlag(bLogin);
    saveAutoLoginFlag(bLogin);
    m_bAutoLogin = bLogin;
    emitTrackSettings();
}

bool NewSettingsDialog::signsInAutomatically()
{
    VyoEngine::CoreEngine *session = VyoEngine::CoreEngine::instance();
    const bool stored = SettingsDataManager::Instance()->getAutoLoginFlag();
    // Without a login there is no account to look up, so the general flag decides.
    if (!session->getLoginObject()->haveLogin())
        return stored;
    QVector<UserAccountInfo> accounts;
    SettingLocalAccount::readLocalAccount(accounts);
    const int index =
        SessionAccount::indexIn(accounts, session->getUserId(), session->getLoginObject()->getLoginAccessToken());
    // The account's own flag wins over the general one: with the general flag on and the account's
    // off, the result is false. A session whose account is not in the list falls back to the
    // general flag.
    return index < 0 ? stored : accounts.at(index).bRememberLoginState;
}

// The session's own stored account (its user id or access token) is the
// one that signs in by itself.
void NewSettingsDialog::saveAutoLoginFlag(bool on)
{
    VyoEngine::CoreEngine *session = VyoEngine::CoreEngine::instance();
    if (!session->getLoginObject()->haveLogin())
        return;
    QVector<UserAccountInfo> accounts;
    if (!SettingLocalAccount::readLocalAccount(accounts))
        qInfo() << "AAAAA--the local account list could not be read in full";
    const int index =
        SessionAccount::indexIn(accounts, session->getUserId(), session->getLoginObject()->getLoginAccessToken());
    // With no stored account for this session only the general flag, set by the caller, records
    // the choice.
    if (index < 0)
        return;
    // An account that did not stay signed in kept no tokens: the session's go with it now.
    UserAccountInfo &account = accounts[index];
    account.bRememberLoginState = on;
    // Fills in the session's tokens only when turning the flag on for an account without a refresh
    // token; one that has its own keeps it.
    if (on && account.strRefreshToken.isEmpty()) {
        VyoEngine::LoginObject *login = session->getLoginObject();
        account.strAccessToken = login->getLoginAccessToken();
        account.strRefreshToken = login->getLoginRefreshToken();
        account.strLoginSecret = login->getLoginSecret();
    }
    SettingLocalAccount::saveLocalAccount(accounts);
}

void NewSettingsDialog::slot_setAutoUpdateFlag(bool bUpdate)
{
    SettingsDataManager::Instance()->setAutoUpdateFlag(bUpdate);
}

void NewSettingsDialog::slot_watermarkFlag(bool bAdd)
{
    SettingsDataManager *store = SettingsDataManager::Instance();
    // Compared before the store is written; afterwards the two values would match, and a real
    // change would be announced a second time below.
    const bool changes = store->isAddWatermark() != bAdd;
    store->setAddWatermark(bAdd);
    // The store announces a change itself; an unchanged flag is announced here.
    if (!changes)
        emit store->sig_WatermarkChanged();
}

void NewSettingsDialog::slot_updateHotkey(SettingsDataManager::HOTKEY_TYPE eType, QString strKey)
{
    for (const HotkeyStoreRow &row : kHotkeyStoreRows) {
        if (row.type != eType)
            continue;
        // For a record key of Ctrl+R the report text becomes HotkeyType_Record--Ctrl+R. It stays
        // set until emitTrackSettings below sends and clears it.
        m_strHotkeyUpdate = QString::fromLatin1(row.trackPrefix) + strKey;
        (SettingsDataManager::Instance()->*row.store)(strKey);
        break;
    }
    emit sig_updateHotkey(eType, strKey);
    emitTrackSettings();
}

void NewSettingsDialog::slot_toOpenSetPhoneNumberWidget()
{
    // Closes this application-modal window first, so it does not block the one opened in answer to
    // the signal. Emitting afterwards still works, because the deletion on close is deferred to
    // the event loop.
    close();
    emit sig_toOpenSetPhoneNumberWidget();
}

void NewSettingsDialog::slot_toOpenSetEmailWidget()
{
    close();
    emit sig_toOpenSetEmailWidget();
}

// ---- toasts

void NewSettingsDialog::showToast(const QString &text, int icon, const char *logLine)
{
    const QPoint anchor = toastAnchor();
    qInfo() << logLine << anchor << ",text:" << text;
    feedbackTipWidget::popupWidget(anchor, this, feedbackTipWidget::icon_type(icon), text, 3000);
    feedbackTipWidget *toast = feedbackTipWidget::getInstance();
    // The anchor is the middle of the toast's top edge. The move follows the popup because the
    // width is read from the toast being shown: at 200 pixels wide it shifts 100 to the left.
    toast->move(anchor.x() - toast->width() / 2, anchor.y());
}

void NewSettingsDialog::slot_changeSuccess(QString strMsg)
{
    showToast(strMsg, feedbackTipWidget::ICON_SUCCESS, "show change success toast,point:");
}

void NewSettingsDialog::slot_changeFail(QString strMsg)
{
    showToast(strMsg, feedbackTipWidget::ICON_ERROR, "show change fail toast,point:");
}

void NewSettingsDialog::slot_showToastTips(QString strTips, int iType)
{
    // Zero means success; other values show the error icon.
    showToast(strTips, iType != 0 ? feedbackTipWidget::ICON_ERROR : feedbackTipWidget::ICON_SUCCESS,
              "show change fail toast,point:");
}

// ---- third-party binding

void NewSettingsDialog::setBindState(bool bound)
{
    VyoEngine::LoginObject *login = VyoEngine::CoreEngine::instance()->getLoginObject();
    // The login object is updated first and then read back, so the page and later dialogs, whose
    // constructor reads the same state, agree.
    login->slotUpdateBindStatus(bound);
    m_pUserInfoWidget->setThirdBindWidget(login->getBindStatus());
}

void NewSettingsDialog::slotGetBindInfo(int networkError, int iReturnCode, bool bIsBind)
{
    if (networkError != 0 || iReturnCode != 0) {
        qInfo() << "AAAAA--bind information:" << WebProxyError::convertReturnCodeErrorString(networkError, iReturnCode);
        // On failure the state shown since the constructor stays, rather than being taken as not
        // bound.
        return;
    }
    setBindState(bIsBind);
}

void NewSettingsDialog::slot_unboundWechat()
{
    // The page is left unchanged until slot_UnboundWechatFinished gets the answer.
    m_pWebProxy->requestUnboundWechat();
}

void NewSettingsDialog::slot_UnboundWechatFinished(int networkError, int iReturnCode, bool bIsSuccess, int errorNo,
                                                   QString errorString)
{
    if (networkError == 0 && iReturnCode == 0) {
        // The flag says whether the binding was removed, so it is inverted: true gives not bound,
        // and false gives still bound.
        setBindState(!bIsSuccess);
        return;
    }
    if (networkError == 0 && iReturnCode == 2231) {   // the service no longer holds a binding
        setBindState(false);
        return;
    }
    // Other failures are only logged, and the binding shown on the page stays as it was.
    qInfo() << "AAAAA--" << tr("disconnect failed") << networkError << iReturnCode << errorNo << errorString;
}
