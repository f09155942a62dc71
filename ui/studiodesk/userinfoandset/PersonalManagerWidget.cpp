/*
 * Builds the account panel hidden, asks TeamManager for the team list and lets the answer size,
 * show and place it. An application-wide event filter then watches mouse presses and keys to
 * decide when the panel closes. The rows, the invitation and the create-team request run through
 * closeThen, which queues the action on BridgeConnector so that it outlives the panel. A switch in
 * the team list comes back through slotSwitchTeam, which updates the status line and the layout
 * mode before it announces the new team. The sizes used while building the layout and those in
 * panelHeight belong together and have to change together.
 */
#include "PersonalManagerWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/CommonIconWidget.h"
#include "studiodesk/teammanager/TeamListWidget.h"
#include "studiodesk/teammanager/TeamManager.h"
#include "studiodesk/userinfoandset/UserStatusWidget.h"

#include "CoreEngine.h"
#include "SettingsDataManager.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {

// The margins leave room for the shadow of initShadow: blur 20 less offset 2 gives 18 at the left
// and top, 20 plus 2 gives 22 at the right and bottom. The sizing and the placing of the panel
// count on the same values.
const int kShadowLeft = 18;
const int kShadowTop = 18;
const int kShadowRight = 22;
const int kShadowBottom = 22;
const char kPanelResourceFolder[] = ":/team/resources/surface/team";
const char kPanelRowStyle[] = "QWidget#%1{border:none; border-radius:5px; background:#FFFFFF;} \n"
                              "QWidget#%1:hover{border:none; border-radius:5px; background:#F5F6F7;}";

QString panelIcon(const char *name)
{
    return QString::fromLatin1(kPanelResourceFolder) + QLatin1Char('/') + QLatin1String(name);
}

} // namespace

PersonalManagerWidget::PersonalManagerWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PersonalManagerWidget"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::Window | Qt::Tool);
    // Lets the desktop show through around the rounded card, where the shadow is drawn.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    TeamManager *teams = TeamManager::instance();
    connect(teams, &TeamManager::signalCanUpdateTeamList, this, &PersonalManagerWidget::slotUpdateTeamList);
    // The widgets must exist before the event filter goes in, since it compares against the invite
    // band, and before the list request, whose answer fills the team list.
    initUi();
    adjustPanelSize();
    // Installed on the application, because a press in another window of the program never reaches
    // the panel itself.
    qApp->installEventFilter(this);
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalHidePopupDialog, this, &QWidget::close);
    // Last step: the panel stays hidden until the answer arrives through slotUpdateTeamList.
    teams->requestTeamList(0);
}

// Cuts the event filter and the incoming signals first, so nothing calls into the panel while its
// children are being destroyed. Naming this as the receiver leaves the other listeners of the two
// shared objects connected.
PersonalManagerWidget::~PersonalManagerWidget()
{
    qApp->removeEventFilter(this);
    disconnect(TeamManager::instance(), nullptr, this, nullptr);
    disconnect(BridgeConnector::getInstance(), nullptr, this, nullptr);
}

int PersonalManagerWidget::panelHeight(int teamListHeight, bool hasTeamList)
{
    // Top to bottom after the shadow: the card's margins 14 and 8, status 42, gap, band, gap,
    // operation box. A team list 90 high gives 380 + 90 + 10 = 480. The band counts even while it
    // is hidden, so a change of mode needs no new height.
    const int fixed = kShadowTop + kShadowBottom + 14 + 8 + 42 + 10 + InviteBandHeight + 10 + 136;
    return hasTeamList ? fixed + teamListHeight + 10 : fixed;
}

void PersonalManagerWidget::initUi()
{
    // initShadow creates the outer layout that initContent adds the card to, so it has to come
    // first.
    initShadow();
    initContent();
}

void PersonalManagerWidget::initShadow()
{
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setOffset(2, 2);
    QColor colour(QStringLiteral("#1F1F22"));
    colour.setAlphaF(0.2);
    shadow->setColor(colour);
    shadow->setBlurRadius(20);
    setGraphicsEffect(shadow);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(kShadowLeft, kShadowTop, kShadowRight, kShadowBottom);
    outer->setSpacing(0);
}

// Stacks the parts of the card in their visible order. The width left for them is 402 - 18 - 22 =
// 362 for the card, less its margins of 14 on both sides, which is the 334 of the invite band.
void PersonalManagerWidget::initContent()
{
    m_pContent = new QWidget(this);
    m_pContent->setObjectName(QStringLiteral("containerWidget"));
    // The object name fills the selector, so it must be set before the style is built; the rule
    // then leaves the child widgets alone.
    m_pContent->setStyleSheet(
        QStringLiteral("QWidget#%1{background:#F5F7FA; border:none; border-radius:12px;}").arg(m_pContent->objectName()));
    layout()->addWidget(m_pContent);
    auto *column = new QVBoxLayout(m_pContent);
    column->setContentsMargins(14, 14, 14, 8);
    column->setSpacing(10);

    m_pStatusWidget = new UserStatusWidget(true, m_pContent);
    m_pStatusWidget->setObjectName(QStringLiteral("panelStatus"));
    m_pStatusWidget->setFixedHeight(42);
    column->addWidget(m_pStatusWidget);

    initTeamFeature();
    column->addWidget(m_pInviteBand);
    initTeamList();
    column->addWidget(m_pTeamList);

    m_pOperationBox = new QWidget(m_pContent);
    // Room for three rows of 40 and the margins of 8 above and below: 120 + 16 = 136. There are
    // four rows, but the personal and the manage row take turns.
    m_pOperationBox->setFixedHeight(136);
    m_pOperationBox->setObjectName(QStringLiteral("operationWidget"));
    m_pOperationBox->setStyleSheet(QStringLiteral("QWidget#%1{background:#FFFFFF; border:none; border-radius:8px;}")
                                       .arg(m_pOperationBox->objectName()));
    initOperationRows();
    // In the personal layout the band's room stays above the rows.
    column->addStretch();
    column->addWidget(m_pOperationBox);
    // Needs the band and the rows, so it comes after all of them are built. The personal layout
    // holds until a team switch is reported.
    applyTeamMode(false);
}

void PersonalManagerWidget::initTeamList()
{
    m_pTeamList = new TeamListWidget(m_pContent);
    connect(m_pTeamList, &TeamListWidget::signalSwitchTeam, this, &PersonalManagerWidget::slotSwitchTeam);
    connect(m_pTeamList, &TeamListWidget::signalNeedSwitchToPersonVersion, this, [this](QString currentTeam) {
        // Emitting after close() works because closing only schedules the deletion; the panel
        // lives until control returns to the event loop.
        close();
        emit BridgeConnector::getInstance()->signalNeedSwitchToPersonalVersion(currentTeam);
    });
    connect(m_pTeamList, &TeamListWidget::signalPopConfirmDialog, this, [this](bool show) {
        // Only an opening question closes the panel; the signal with false leaves it as it is.
        if (show)
            close();
    });
    connect(m_pTeamList, &TeamListWidget::signalToCreateTeam, this,
            [this] { closeThen([] { TeamManager::instance()->requestTeamConfig(); }); });
}

void PersonalManagerWidget::initTeamFeature()
{
    m_pInviteBand = new QWidget(m_pContent);
    m_pInviteBand->setObjectName(QStringLiteral("TeamFeature"));
    m_pInviteBand->setStyleSheet(QStringLiteral("QWidget#%1{border:none; border-radius:10px; \n"
                                                "background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #DCEAFF, "
                                                "stop:1 #DFE5F5); }")
                                     .arg(m_pInviteBand->objectName()));
    m_pInviteBand->setCursor(Qt::PointingHandCursor);
    m_pInviteBand->setFixedSize(334, InviteBandHeight);
    // The band is a plain widget without a clicked signal, so eventFilter puts its click together
    // from press and release.
    m_pInviteBand->installEventFilter(this);
    auto *row = new QHBoxLayout(m_pInviteBand);
    row->setContentsMargins(26, 28, 26, 28);
    row->setSpacing(0);
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    auto *title = new QLabel(tr("Invite teammates"), m_pInviteBand);
    title->setFixedHeight(22);
    title->setStyleSheet(QStringLiteral("QLabel{background:transparent; color:#414D7B; font-size:16px; font-weight:600;}"));
    texts->addWidget(title);
    texts->addSpacing(8);
    for (const QString &text : {tr("Enhances internal efficiency,"), tr("save all videos in team")}) {
        auto *line = new QLabel(text, m_pInviteBand);
        line->setFixedHeight(15);
        line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        line->setStyleSheet(QStringLiteral("QLabel{background:transparent; color:#414D7B; font-size:11px; "
                                           "font-weight:400;}"));
        texts->addWidget(line);
    }
    row->addLayout(texts);
    row->addStretch();
    auto *invite = new QPushButton(m_pInviteBand);
    invite->setObjectName(QStringLiteral("inviteButton"));
    invite->setCursor(Qt::PointingHandCursor);
    invite->setFixedSize(54, 54);
    invite->setStyleSheet(QStringLiteral("QPushButton{background:transparent; image:url(%1/invite.svg);}")
                              .arg(QString::fromLatin1(kPanelResourceFolder)));
    row->addWidget(invite, 0, Qt::AlignVCenter);
    // The button accepts its own mouse events, so a click on it doesn't reach the band as well and
    // the invite page is asked for once.
    connect(invite, &QPushButton::clicked, this, [this] { closeThen([] { TeamManager::instance()->openInvitePage(); }); });
    m_pInviteBand->hide();
}

CommonIconWidget *PersonalManagerWidget::addOperationRow(const QString &icon, const QString &text)
{
    IconWidgetParam param;
    // The box is 334 wide less its margins of 8 on each side, which leaves 318.
    param.size = QSize(318, 40);
    param.buttonStyle = QString::fromLatin1(kPanelRowStyle);
    param.iconStyle = QStringLiteral("QLabel{background:transparent; border-image:url(%1);}").arg(icon);
    param.iconSize = QSize(16, 16);
    param.textStyle = QStringLiteral("QLabel{background:transparent; color:#1F1F22; font-size:13px;}");
    param.text = text;
    param.marginLeft = 12;
    param.marginRight = 12;
    param.spacing = 8;
    param.leftAligned = true;
    auto *row = new CommonIconWidget(param, m_pOperationBox);
    m_pOperationBox->layout()->addWidget(row);
    return row;
}

void PersonalManagerWidget::initOperationRows()
{
    auto *column = new QVBoxLayout(m_pOperationBox);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(0);
    BridgeConnector *hub = BridgeConnector::getInstance();
    m_pPersonalRow = addOperationRow(panelIcon("person.svg"), tr("Personal account"));
    m_pPersonalRow->setObjectName(QStringLiteral("personalRow"));
    connect(m_pPersonalRow, &CommonIconWidget::signalClicked, this,
            [this, hub] { closeThen([hub] { emit hub->signalShowPersonInfoInSettings(); }); });
    m_pManageRow = addOperationRow(panelIcon("team.svg"), tr("Manage workspace"));
    m_pManageRow->setObjectName(QStringLiteral("manageRow"));
    connect(m_pManageRow, &CommonIconWidget::signalClicked, this,
            [this] { closeThen([] { TeamManager::instance()->openTeamSettingPage(); }); });
    m_pSettingsRow = addOperationRow(panelIcon("settings.svg"), tr("Settings"));
    m_pSettingsRow->setObjectName(QStringLiteral("settingsRow"));
    connect(m_pSettingsRow, &CommonIconWidget::signalClicked, this,
            [this, hub] { closeThen([hub] { emit hub->signalShowSettingDialog(); }); });
    m_pLogoutRow = addOperationRow(panelIcon("exit.svg"), tr("Logout"));
    m_pLogoutRow->setObjectName(QStringLiteral("logoutRow"));
    connect(m_pLogoutRow, &CommonIconWidget::signalClicked, this,
            [this, hub] { closeThen([hub] { emit hub->signalLogout(); }); });
    m_pManageRow->hide();
}

// The action runs once control is back in the event loop, after the panel
// has gone: a modal question must not run inside its click.
template <typename Action>
void PersonalManagerWidget::closeThen(Action action)
{
    close();
    // Queued on BridgeConnector and not on the panel, because a call queued on the panel would be
    // dropped with it. For the same reason an action must not capture the panel.
    QMetaObject::invokeMethod(BridgeConnector::getInstance(), action, Qt::QueuedConnection);
}

void PersonalManagerWidget::adjustPanelSize()
{
    setFixedWidth(PanelWidth);
    setFixedHeight(m_pTeamList ? panelHeight(m_pTeamList->height(), true) : panelHeight(0, false));
}

void PersonalManagerWidget::slotUpdateTeamList()
{
    // The list is refreshed first because adjustPanelSize reads its height, and the size must be
    // set before showing because the position depends on it.
    if (m_pTeamList) {
        m_pTeamList->updateTeamList();
        adjustPanelSize();
    }
    showAtBaseLocation();
}

void PersonalManagerWidget::showAtBaseLocation()
{
    show();
    raise();
    QPoint anchor(0, 0);
    // The owner writes the position through the reference, so it must be connected directly; a
    // queued connection would answer too late.
    emit signalGetBaseLocation(anchor);
    // Puts the card's left edge on the anchor and its bottom edge 26 above it, with the shadow
    // margins reaching beyond. For anchor (100, 700) and height 480 the window goes to (82, 216);
    // it ends at 696 and the card at 696 - 22 = 674.
    move(anchor.x() - kShadowLeft, anchor.y() - 26 - height() + kShadowBottom);
}

void PersonalManagerWidget::slotSwitchTeam(QString teamId, QString teamName, int shipCard)
{
    m_pStatusWidget->setCurrentTeam(teamId, teamName, shipCard);
    applyTeamMode(teamId != TeamManager::PersonalTeamId);
    emit BridgeConnector::getInstance()->signalCurrentTeamInfoChanged(teamId, teamName, shipCard);
}

// Swaps the personal row for the manage row, so three rows show in either mode, and shows the band
// for teams only.
void PersonalManagerWidget::applyTeamMode(bool team)
{
    m_bTeamMode = team;
    m_pManageRow->setVisible(team);
    m_pPersonalRow->setVisible(!team);
    m_pInviteBand->setVisible(team);
}

// Sees the events of the whole application, and those of the band a second time through its own
// filter; the repeated press just stores the same state again. Apart from a completed band click,
// events travel on to their receivers.
bool PersonalManagerWidget::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *press = static_cast<QMouseEvent *>(event);
        if (watched == m_pInviteBand && press->button() == Qt::LeftButton) {
            m_bInvitePressed = true;
            m_invitePressPos = press->globalPos();
            break;
        }
        // A panel still waiting for its team list has no place on the screen yet.
        const bool inside = isVisible() && frameGeometry().contains(press->globalPos());
        // Qt delivers a press to the native window object before the widget, so only widgets are
        // judged. The shadow margins belong to the frame and count as inside.
        if (watched != m_pInviteBand && watched->isWidgetType() && !inside)
            close();
        break;
    }
    case QEvent::MouseButtonRelease: {
        if (watched != m_pInviteBand || !m_bInvitePressed)
            break;
        m_bInvitePressed = false;
        const QPoint moved = static_cast<QMouseEvent *>(event)->globalPos() - m_invitePressPos;
        // A release too far from the press is a drag, not a click. With a drag distance of 10, a
        // move of 6 across and 3 down (9) still counts, 6 and 4 (10) doesn't.
        if (moved.manhattanLength() >= QApplication::startDragDistance())
            break;
        closeThen([] { TeamManager::instance()->openInvitePage(); });
        return true;
    }
    case QEvent::KeyPress:
        close();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void PersonalManagerWidget::paintEvent(QPaintEvent *event)
{
    // Lets a style sheet rule that matches the panel paint its background, which a QWidget
    // subclass doesn't do by itself.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
