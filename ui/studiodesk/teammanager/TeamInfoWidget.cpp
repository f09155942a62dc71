#include "TeamInfoWidget.h"

#include "studiodesk/teammanager/ThumbButton.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace {

const char kTeamRowResources[] = ":/team/resources/surface/team";
const int kTeamNameLimit = 180;

QFont teamRowNameFont()
{
    QFont font(QStringLiteral("Microsoft Yahei"));
    font.setPixelSize(13);
    font.setWeight(50);
    return font;
}

} // namespace

TeamInfoWidget::TeamInfoWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TeamInfoWidget"));
    setFixedSize(318, itemHeight());
    initUI();
    installEventFilter(this);
}

void TeamInfoWidget::initUI()
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(8);
    m_pThumb = new ThumbButton(QSize(32, 32), this);
    m_pThumb->setObjectName(QStringLiteral("teamThumb"));
    row->addWidget(m_pThumb, 0, Qt::AlignVCenter);

    auto *nameArea = new QWidget(this);
    auto *nameRow = new QHBoxLayout(nameArea);
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->setSpacing(5);
    m_pNameLabel = new QLabel(nameArea);
    m_pNameLabel->setObjectName(QStringLiteral("teamName"));
    m_pNameLabel->setFont(teamRowNameFont());
    m_pNameLabel->setFixedHeight(17);
    m_pNameLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pNameLabel->setStyleSheet(QStringLiteral("QLabel{ background:transparent; color:#1F1F22; }"));
    nameRow->addWidget(m_pNameLabel, 0, Qt::AlignVCenter);
    nameRow->addStretch();
    row->addWidget(nameArea);

    m_pCheckLabel = new QLabel(this);
    m_pCheckLabel->setObjectName(QStringLiteral("teamCheck"));
    m_pCheckLabel->setFixedSize(16, 16);
    m_pCheckLabel->setStyleSheet(
        QStringLiteral("QLabel{background:transparent; image:url(%1/checked.svg);}").arg(kTeamRowResources));
    row->addWidget(m_pCheckLabel, 0, Qt::AlignVCenter);
    updateStyle();
}

void TeamInfoWidget::setTeamInfo(const TeamInfo &info)
{
    m_info = info;
    updateStyle();
    updateLogo();
    updateTeamName();
}

void TeamInfoWidget::getTeamInfo(QString &teamId, int &shipCard, QString &teamName) const
{
    teamId = m_info.teamId;
    shipCard = m_info.shipCard;
    teamName = m_info.name;
}

void TeamInfoWidget::setSelected(bool selected)
{
    m_bSelected = selected;
    updateStyle();
}

void TeamInfoWidget::updateStyle()
{
    m_pCheckLabel->setVisible(m_bSelected);
    setStyleSheet(QStringLiteral("QWidget#%1{border:none; border-radius:6px; background:%2}")
                      .arg(objectName(), m_bHovered ? QStringLiteral("#F5F6F7") : QStringLiteral("#FFFFFF")));
}

void TeamInfoWidget::updateLogo()
{
    if (!m_pThumb)
        return;
    QPixmap logo = m_info.logoPixmap;
    if (logo.isNull())
        logo = QPixmap(QStringLiteral("%1/defaultteam.png").arg(kTeamRowResources));
    if (!logo.isNull())
        m_pThumb->setThumbPixmap(logo);
    if (m_info.teamId != QLatin1String("0"))
        m_pThumb->setShowTeamFlag(true);
}

void TeamInfoWidget::updateTeamName()
{
    if (!m_pNameLabel)
        return;
    const QFontMetrics metrics(teamRowNameFont());
    const int width = metrics.horizontalAdvance(m_info.name);
    const QString shown =
        width > kTeamNameLimit ? metrics.elidedText(m_info.name, Qt::ElideRight, kTeamNameLimit) : m_info.name;
    m_pNameLabel->setFixedWidth(qMin(width, kTeamNameLimit));
    m_pNameLabel->setText(shown);
}

bool TeamInfoWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != this)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
        m_bHovered = true;
        updateStyle();
        break;
    case QEvent::Leave:
        m_bHovered = false;
        updateStyle();
        break;
    case QEvent::Show:
        updateStyle();
        updateTeamName();
        break;
    case QEvent::MouseButtonPress: {
        auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() == Qt::LeftButton && !m_bSelected) {
            m_pressPos = press->globalPos();
            m_bPressed = true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_bPressed)
            break;
        m_bPressed = false;
        const QPoint moved = static_cast<QMouseEvent *>(event)->globalPos() - m_pressPos;
        if (moved.manhattanLength() < QApplication::startDragDistance())
            emit signalClicked();
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TeamInfoWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
