#include "ThumbButton.h"

#include "SettingsDataManager.h"
#include "vyocommonlib/vyocommonlib.h"

#include <QDebug>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace {

const char kTeamFolder[] = ":/team/resources/surface/team";
const int kFlagSide = 12;

} // namespace

ThumbButton::ThumbButton(QSize size, QWidget *parent)
    : QPushButton(parent)
{
    setFixedSize(size);
    // A language change restarts the program, so the flag is chosen once.
    const QString language = SettingsDataManager::Instance()->getLanguage();
    const bool chinese = language == QLatin1String("zh") || language == QLatin1String("zh-tw");
    m_strFlagPicture = QStringLiteral("%1/teamflag_%2.svg").arg(QLatin1String(kTeamFolder),
                                                                chinese ? QStringLiteral("cn") : QStringLiteral("en"));
}

ThumbButton::ThumbButton(const QPixmap &picture, QSize size, QWidget *parent)
    : ThumbButton(size, parent)
{
    setThumbPixmap(picture);
}

void ThumbButton::setThumbPixmap(const QPixmap &picture)
{
    m_sourcePixmap = picture;
    m_bSourceChanged = true;
    update();
}

void ThumbButton::setShowTeamFlag(bool show)
{
    m_bShowTeamFlag = show;
    update();
}

void ThumbButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRect area = rect();
    const double ratio = painter.device()->devicePixelRatioF();
    if (std::abs(ratio - m_dProcessedRatio) > 0.000001 || m_processedPixmap.isNull() || m_bSourceChanged) {
        QPixmap cut;
        if (vyocommonlib::scaleAndClipPixmap2(m_sourcePixmap, QSizeF(area.size()) * ratio, area.height() * ratio / 2,
                                              cut)) {
            m_processedPixmap = cut;
            m_dProcessedRatio = ratio;
            m_bSourceChanged = false;
        } else {
            qInfo() << "process pix failed";
        }
    }
    if (!m_processedPixmap.isNull())
        painter.drawPixmap(area, m_processedPixmap);
    if (m_bShowTeamFlag && !m_strFlagPicture.isEmpty()) {
        QSvgRenderer flag(m_strFlagPicture);
        flag.render(&painter, QRectF(width() - kFlagSide, height() - kFlagSide, kFlagSide, kFlagSide));
    }
}
