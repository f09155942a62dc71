/*
 * Stacks the scene list, a divider, the content list, the publish widget and the user menu in one
 * column of fixed width, from top to bottom. After construction it mostly passes calls on: the
 * position queries go to the content list or the user menu, and the name and avatar calls to the
 * user menu. The settings button leaves as a signal of this widget, while the message button goes
 * straight to the hub.
 */
#include "NavigateWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/contentmanager/ContentManagerWidget.h"
#include "studiodesk/contentmanager/SceneNavigateWidget.h"
#include "studiodesk/publish/PublishNavigateWidget.h"
#include "studiodesk/userinfoandset/CUserInfoAndSetWidget.h"

#include "CoreEngine.h"

#include <QFrame>
#include <QVBoxLayout>

NavigateWidget::NavigateWidget(EpisodeInfoManager *store, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("navigateWidget"));
    setAttribute(Qt::WA_StyledBackground);
    // The object name has to be set before this line, which builds it into the selector. Selecting
    // by name keeps the grey off the child widgets; the second rule reaches the user menu only
    // through the name given to it below, so the two must change together.
    setStyleSheet(QStringLiteral("QWidget#%1{background:#F5F6F7;}"
                                 "QWidget#userinfoandsetwidget{background:transparent; border:none;}")
                      .arg(objectName()));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 18);
    layout->setSpacing(0);

    m_pSceneNavigate = new SceneNavigateWidget(store, this);
    m_pSceneNavigate->setStyleSheet(QStringLiteral("QWidget{border:none;}"));
    layout->addWidget(m_pSceneNavigate);
    layout->addSpacing(10);

    auto *divider = new QFrame(this);
    divider->setObjectName(QStringLiteral("dynamicLine"));
    divider->setFixedSize(210, 1);
    divider->setStyleSheet(QStringLiteral(
        "QFrame#dynamicLine \n{\n   max-height:1px;\n   border:none; \n   border-bottom:1px solid #DFDFDF; \n}"));
    layout->addWidget(divider);

    m_pContentManager = new ContentManagerWidget(store, this);
    // The only entry with a stretch factor: the content list takes the height the others leave
    // over.
    layout->addWidget(m_pContentManager, 1);

    m_pPublishNavigate = new PublishNavigateWidget(this);
    m_pPublishNavigate->setObjectName(QStringLiteral("publishNavigate"));
    layout->addWidget(m_pPublishNavigate);

    m_pUserInfoAndSet = new CUserInfoAndSetWidget(this);
    m_pUserInfoAndSet->setObjectName(QStringLiteral("userinfoandsetwidget"));
    connect(m_pUserInfoAndSet, &CUserInfoAndSetWidget::sig_settingsBtnClicked, this,
            &NavigateWidget::signalShowSwitchTeamWidget);
    connect(m_pUserInfoAndSet, &CUserInfoAndSetWidget::sig_messageBtnClicked, BridgeConnector::getInstance(),
            &BridgeConnector::signalShowMessageCenterDialog);
    layout->addSpacing(10);
    layout->addWidget(m_pUserInfoAndSet);
    // As wide as the scene list; the content list and its scroll bar fit in it.
    setFixedWidth(m_pSceneNavigate->width());
}

bool NavigateWidget::contentAnchorPos(QPoint &out) const
{
    // The null test comes first, so without a list the call ends in false before anything can
    // write to out.
    return m_pContentManager && m_pContentManager->newAreaButtonAnchor(out);
}

bool NavigateWidget::getBaseLocation(QPoint &pos) const
{
    return m_pUserInfoAndSet && m_pUserInfoAndSet->getUserStatusGlobalPos(pos);
}

void NavigateWidget::setNickName(QString name)
{
    if (m_pUserInfoAndSet)
        m_pUserInfoAndSet->updateUserName(name);
}

void NavigateWidget::updateUserAvatar()
{
    if (m_pUserInfoAndSet)
        m_pUserInfoAndSet->updateUserAvatar();
}

void NavigateWidget::showPersonalSpace()
{
    if (!m_pUserInfoAndSet)
        return;
    // The reset to the personal account comes first, then the name and avatar of the session's
    // user are filled in.
    m_pUserInfoAndSet->resetToPersonalTeam();
    VyoEngine::CoreEngine *core = VyoEngine::CoreEngine::instance();
    const QString nick = core->getNickName();
    // An empty nickname falls back to the user name, so a user without one still gets a label.
    m_pUserInfoAndSet->updateUserName(nick.isEmpty() ? core->getUserName() : nick);
    m_pUserInfoAndSet->updateUserAvatar();
}
