#include "NavigateWidget.h"

#include "contentmanager/ContentManagerWidget.h"
#include "contentmanager/SceneNavigateWidget.h"

#include <QFrame>
#include <QVBoxLayout>

NavigateWidget::NavigateWidget(EpisodeInfoManager *store, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("navigateWidget"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#%1{background:#F5F6F7;}").arg(objectName()));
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
    layout->addWidget(m_pContentManager, 1);
    // As wide as the scene list; the content list and its scroll bar fit in it.
    setFixedWidth(m_pSceneNavigate->width());
}

bool NavigateWidget::contentAnchorPos(QPoint &out) const
{
    return m_pContentManager && m_pContentManager->newAreaButtonAnchor(out);
}

void NavigateWidget::getBaseLocation(QPoint &pos) const
{
    pos = mapToGlobal(rect().bottomLeft());
}
