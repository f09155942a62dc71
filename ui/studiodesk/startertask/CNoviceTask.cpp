#include "CNoviceTask.h"

#include "studiodesk/CCustomizeProgressBar.h"
#include "studiodesk/startertask/CNoviceTaskPage.h"
#include "studiodesk/teammanager/TeamManager.h"

#include "CoreEngine.h"
#include "LoginObject.h"
#include "SettingsDataManager.h"
#include "VyoSettings.h"
#include "VyoUtils.h"
#include "WebProxyEngine.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

namespace {

const QSize kNovicePageSize(348, 500);
const int kNovicePageRise = 515;
const int kNovicePageShift = 314;

// The address of the user's task page; the access token goes nowhere else.
QString novicePageAddress()
{
    return VyoUtils::getOcuviOfficialDomain() + QStringLiteral("/client/task?atoken=")
           + VyoEngine::CoreEngine::instance()->getLoginObject()->getLoginAccessToken();
}

} // namespace

CNoviceTask::CNoviceTask(QWidget *parent) : QWidget(parent)
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    const bool chinese = settings->getLanguage() == QLatin1String("zh");
    setFixedSize(chinese ? QSize(101, 30) : QSize(132, 30));
    m_iBadgeWidth = chinese ? 60 : 91;
    m_iBarWidth = chinese ? 62 : 91;

    m_pIcon = new QLabel(this);
    m_pIcon->setGeometry(0, 0, 42, 30);
    m_pIcon->setStyleSheet(QStringLiteral(
        "background:transparent; border: none; image: url(:/surface/resources/surface/usher/package.png);"));
    m_pBadge = new QLabel(this);
    m_pBadge->setObjectName(QStringLiteral("noviceBadge"));
    m_pBadge->setGeometry(41, 2, m_iBadgeWidth, 12);
    m_pBadge->setStyleSheet(QStringLiteral("image: url(:/surface/resources/surface/usher/free_%1.svg)")
                                .arg(m_iBadgeWidth < 71 ? QLatin1String("zh") : QLatin1String("en")));
    m_pProgressBar = new CCustomizeProgressBar(this);
    m_pProgressBar->setObjectName(QStringLiteral("noviceProgress"));
    m_pProgressBar->setGeometry(39, 16, m_iBarWidth, 8);
    m_pProgressBar->setRange(0, 10);
    m_pProgressBar->setValue(0);
    m_pProgressBar->setRadius(5);
    setCursor(Qt::PointingHandCursor);

    m_pPage = new CNoviceTaskPage(novicePageAddress(), settings->getMainWndPtr());
    m_pPage->hide();
    connect(m_pPage, &CNoviceTaskPage::signalRefresh, this, [this] {
        m_pPage->reload();
        emit signalRefresh();
    });
    hide();

    m_pWebProxy = VyoEngine::WebProxyEngine::createInstance(this);
    connect(m_pWebProxy, &VyoEngine::WebProxyEngine::sigNoviceList, this, &CNoviceTask::slotNoviceList);
    connect(this, &CNoviceTask::signalShow, this, &QWidget::show);
    connect(this, &CNoviceTask::signalRefresh, this, &CNoviceTask::requestNoviceList);
}

// The page belongs to the main window, not to the entry; without a main
// window nothing else would delete it.
CNoviceTask::~CNoviceTask()
{
    if (m_pPage && !m_pPage->parent())
        delete m_pPage;
}

void CNoviceTask::requestNoviceList()
{
    if (SettingsDataManager::Instance()->getCurrentTeamId() != TeamManager::PersonalTeamId)
        return;
    m_pWebProxy->requestNoviceList(VyoSettings::instance(QString())->getTempLang());
}

void CNoviceTask::slotChangeRange(int min, int max)
{
    m_pProgressBar->setRange(min, max);
}

void CNoviceTask::slotChangeRadius(int radius)
{
    m_pProgressBar->setRadius(radius);
}

void CNoviceTask::slotChangeValue(int value)
{
    m_pProgressBar->setValue(value);
}

void CNoviceTask::slotNoviceList(const QString &nlist)
{
    qInfo() << "novice list:" << nlist.left(1024);
    m_iClaimedCount = 0;
    const QJsonObject reply = QJsonDocument::fromJson(nlist.toUtf8()).object();
    if (reply.value(QStringLiteral("code")).toInt() != 0)
        return;
    const QJsonArray tasks =
        reply.value(QStringLiteral("data")).toObject().value(QStringLiteral("tasks")).toArray();
    for (const QJsonValue &value : tasks) {
        const QJsonObject task = value.toObject();
        if (task.value(QStringLiteral("doneStatus")).toInt() == 1 && !task.value(QStringLiteral("isAccept")).toBool())
            ++m_iClaimedCount;
    }
    if (m_iClaimedCount < tasks.size()) {
        m_pProgressBar->setRange(0, tasks.size());
        m_pProgressBar->setValue(m_iClaimedCount);
        if (SettingsDataManager::Instance()->isZoomView())
            return;
        show();
        if (m_bGuideClosed)
            showTaskPage();
        return;
    }
    m_bAllClaimed = true;
    hide();
    hidePage();
}

void CNoviceTask::showTaskPage()
{
    if (!isVisible() || !m_pPage)
        return;
    m_pPage->setFixedSize(kNovicePageSize);
    QPoint corner = mapToGlobal(QPoint(0, 0));
    if (QWidget *window = m_pPage->parentWidget())
        corner = window->mapFromGlobal(corner);
    m_pPage->setGeometry(corner.x() + width() - kNovicePageShift, corner.y() - kNovicePageRise,
                         kNovicePageSize.width(), kNovicePageSize.height());
    m_pPage->show();
}

void CNoviceTask::hidePage()
{
    if (m_pPage && m_pPage->isVisible())
        m_pPage->hide();
}

void CNoviceTask::slotHidden()
{
    hidePage();
    hide();
}

void CNoviceTask::slotShow()
{
    if (!m_bAllClaimed)
        show();
}

void CNoviceTask::slotNoviceGuideClose()
{
    if (m_bGuideClosed)
        return;
    m_bGuideClosed = true;
    showTaskPage();
}

void CNoviceTask::slotAnimationClipWnd()
{
    if (m_pPage && m_pPage->isVisible()) {
        m_bReopenOnShow = true;
        m_pPage->hide();
        return;
    }
    m_bReopenOnShow = false;
}

void CNoviceTask::slotRestorePage()
{
}

void CNoviceTask::mousePressEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    if (m_pPage && m_pPage->isVisible())
        m_pPage->hide();
    else
        showTaskPage();
}

void CNoviceTask::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_bReopenOnShow)
        showTaskPage();
    m_bReopenOnShow = false;
}
