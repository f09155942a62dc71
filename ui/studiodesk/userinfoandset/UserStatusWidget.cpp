/*
 * Shows the user's avatar beside a name and a team line, in a compact or a large size chosen at
 * construction. The constructor loads the values from the core engine, the settings and
 * TeamManager; later changes come in through the setters. Every text passes through fitLabel,
 * which shortens it to the limit of the chosen size. The full strings stay in members, so a label
 * can be fitted again at any time.
 */
#include "UserStatusWidget.h"

#include "studiodesk/teammanager/TeamManager.h"
#include "studiodesk/teammanager/ThumbButton.h"

#include "AvatarManager.h"
#include "CoreEngine.h"
#include "SettingsDataManager.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kCompactAvatar = 36;
constexpr int kLargeAvatar = 42;
// Text limits in pixels. In the large size avatar 42, gap 6 and team label 278 + 2 add up to 328,
// which fits the 334 the account panel gives it.
constexpr int kCompactTeamLimit = 97;
constexpr int kLargeTeamLimit = 278;
constexpr int kCompactNameLimit = 57;
constexpr int kLargeNameLimit = 156;
} // namespace

UserStatusWidget::UserStatusWidget(bool bLargeMode, QWidget *parent)
    : QWidget(parent)
    , m_bLargeMode(bLargeMode)
{
    // The labels take the fonts while the layout is built, and loading needs the labels, so this
    // order matters.
    initFonts();
    initLayout();
    loadUserInfo();
}

void UserStatusWidget::initFonts()
{
    m_nameFont.setPixelSize(12);
    m_nameFont.setFamily(QStringLiteral("Microsoft Yahei UI"));
    m_nameFont.setWeight(57);
    m_teamFont.setPixelSize(10);
    m_teamFont.setFamily(QStringLiteral("Microsoft Yahei UI"));
    m_teamFont.setWeight(QFont::Normal);
}

void UserStatusWidget::initLayout()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    const int side = m_bLargeMode ? kLargeAvatar : kCompactAvatar;
    m_pAvatarButton = new ThumbButton(QSize(side, side), this);
    m_pAvatarButton->setObjectName(QStringLiteral("statusAvatar"));
    // Only the compact avatar gets the hand cursor, though a click is reported in both sizes.
    if (!m_bLargeMode)
        m_pAvatarButton->setCursor(Qt::PointingHandCursor);
    connect(m_pAvatarButton, &QPushButton::clicked, this, &UserStatusWidget::signalAvatarClicked);
    layout->addWidget(m_pAvatarButton);

    auto *box = new QWidget(this);
    // The height is read once, during construction; a height set on the widget later leaves the
    // box as it is.
    box->setFixedHeight(height());
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->setSpacing(5);
    initNameRow(box);
    initTeamRow(box);
    layout->addWidget(box);
}

void UserStatusWidget::initNameRow(QWidget *box)
{
    m_pNameRow = new QWidget(box);
    m_pNameRow->setFixedHeight(14);
    auto *row = new QHBoxLayout(m_pNameRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    m_pNameLabel = new QLabel(m_pNameRow);
    m_pNameLabel->setObjectName(QStringLiteral("statusNameLabel"));
    m_pNameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pNameLabel->setFont(m_nameFont);
    m_pNameLabel->setStyleSheet(QStringLiteral("QLabel{background:transparent; color:#1F2025;}"));
    row->addWidget(m_pNameLabel);
    row->addStretch();
    box->layout()->addWidget(m_pNameRow);
}

void UserStatusWidget::initTeamRow(QWidget *box)
{
    m_pTeamRow = new QWidget(box);
    auto *row = new QHBoxLayout(m_pTeamRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    m_pTeamLabel = new QLabel(m_pTeamRow);
    m_pTeamLabel->setObjectName(QStringLiteral("statusTeamLabel"));
    m_pTeamLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pTeamLabel->setFont(m_teamFont);
    m_pTeamLabel->setStyleSheet(QStringLiteral("QLabel{background:transparent; color:#5B626F;}"));
    row->addWidget(m_pTeamLabel);
    row->addStretch();
    box->layout()->addWidget(m_pTeamRow);
}

void UserStatusWidget::loadUserInfo()
{
    updateUserAvatar();
    VyoEngine::CoreEngine *core = VyoEngine::CoreEngine::instance();
    QString name = core->getNickName();
    // The account name stands in when no nickname is set.
    if (name.isEmpty())
        name = core->getUserName();
    // Stored without a label update, because setCurrentTeam below refreshes the name line too.
    m_strUserName = name;
    SettingsDataManager *settings = SettingsDataManager::Instance();
    setCurrentTeam(settings->getCurrentTeamId(), settings->getCurrentTeamName(),
                   TeamManager::instance()->getCurrentShipCard());
}

void UserStatusWidget::setUserName(QString name)
{
    m_strUserName = name;
    updateNameLabel();
}

void UserStatusWidget::setCurrentTeam(QString teamId, QString teamName, int shipCard)
{
    m_strTeamId = teamId;
    m_strTeamName = teamName;
    m_iShipCard = shipCard;
    updateTeamLabel();
}

// Fetches the picture for the current user id anew on each call; nothing here calls it again after
// construction.
void UserStatusWidget::updateUserAvatar()
{
    const QPixmap picture = AvatarManager::getUserAvatar(VyoEngine::CoreEngine::instance()->getUserId());
    if (m_pAvatarButton)
        m_pAvatarButton->setThumbPixmap(picture);
}

void UserStatusWidget::updateTeamLabel()
{
    const bool personal = m_strTeamId == TeamManager::PersonalTeamId;
    // The personal account shows this translated text in place of whatever name was passed in, and
    // its avatar carries no team flag.
    if (personal)
        m_strTeamName = tr("Personal edition");
    if (m_pAvatarButton)
        m_pAvatarButton->setShowTeamFlag(!personal);
    updateNameLabel();
    if (m_pTeamLabel)
        fitLabel(m_pTeamLabel, m_strTeamName, m_teamFont, m_bLargeMode ? kLargeTeamLimit : kCompactTeamLimit);
}

void UserStatusWidget::updateNameLabel()
{
    if (m_pNameLabel)
        fitLabel(m_pNameLabel, m_strUserName, m_nameFont, m_bLargeMode ? kLargeNameLimit : kCompactNameLimit);
}

// Gives the label the width of its text, or the limit when the text is wider, plus 2 pixels of
// slack. With limit 57 a text of 80 is elided and the label becomes 59 wide; a text of 40 stays
// whole in 42. A text exactly as wide as the limit isn't cut, and an empty one leaves a label 2
// wide.
void UserStatusWidget::fitLabel(QLabel *label, const QString &text, const QFont &font, int limit)
{
    const QFontMetrics metrics(font);
    int width = metrics.boundingRect(text).width();
    QString shown = text;
    if (limit < width) {
        shown = metrics.elidedText(text, Qt::ElideRight, limit);
        width = limit;
    }
    label->setFixedWidth(width + 2);
    label->setText(shown);
}
