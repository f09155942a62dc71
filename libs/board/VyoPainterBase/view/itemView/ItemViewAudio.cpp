/*
 * Paints the player bar of an audio item and keeps it in step with the player. togglePlay makes
 * the player on first use and starts or stops it; the player then reports back through two
 * signals, whose handlers set the state that paint and timeText read. Three flags divide the work:
 * m_toggled decides what the next togglePlay does, m_playing selects the button icon, and
 * m_tracking lets progress reports move the shown time. A timer swaps the level icon while the
 * animation runs.
 */
#include "ItemViewAudio.h"

#include "VyoPainterBase/interface/VyoBoardAudioPlayer.h"
#include "VyoPainterBase/interfacedefault/VyoInterfaceMngr.h"
#include "VyoPainterBase/viewbase/BoardItemViewFace.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QStyleOptionGraphicsItem>
#include <QSvgRenderer>
#include <QTimerEvent>

namespace VyoPainterBase {

namespace {

const QString kAudioMask = QStringLiteral(":/images/homework/audiomask.svg");
const QString kAudioPlayIcon = QStringLiteral(":/images/homework/audioplay.svg");
const QString kAudioPauseIcon = QStringLiteral(":/images/homework/audiopause.svg");
const QString kAudioLevelFrame = QStringLiteral(":/images/homework/audio/audiostatus%1.svg");
const int kAudioLevelFrames = 5;
const int kAudioAnimationMs = 200;
// The bar's design size; everything in it scales with the item's size.
const double kAudioDesignWidth = 128.0;
const double kAudioDesignHeight = 42.0;
const uint kAudioLongSeconds = 3600;

// Parses the file on each call, a cost that the device cache set by stopAnimation spares an idle
// bar.
void renderSvg(QPainter *painter, const QString &file, const QRectF &area)
{
    QSvgRenderer renderer(file);
    renderer.render(painter, area);
}

} // namespace

ItemViewAudio::ItemViewAudio(BaseItemData *itemData)
    : ItemViewObject(itemData)
    , m_levelIcon(kAudioLevelFrame.arg(0))
{
}

ItemViewAudio::~ItemViewAudio()
{
    delete m_player.data();
}

void ItemViewAudio::setAudioInfo(const QString &url, double duration)
{
    m_url = url;
    m_duration = int(duration);
    m_longFormat = uint(m_duration) >= kAudioLongSeconds;
    m_position = m_duration;
}

void ItemViewAudio::togglePlay()
{
    if (!m_url.isEmpty()) {
        if (m_toggled && m_player) {
            m_player->stopPlay();
            stopAnimation();
        } else {
            // A failed attempt leaves m_player null, so a later toggle with a URL tries again.
            if (!m_player)
                createPlayer();
            if (m_player) {
                m_player->startPlay();
                startAnimation();
                // The clock rests at the full length before a run and after a stop, so a new run
                // starts it at zero: 30 of 30 becomes 0.
                if (m_position == m_duration)
                    m_position = 0;
            }
        }
    }
    m_toggled = !m_toggled;
    update();
}

void ItemViewAudio::stopPlaying()
{
    m_toggled = false;
    m_playing = false;
    if (!m_player)
        return;
    m_player->stopPlay();
    stopAnimation();
}

QString ItemViewAudio::timeText() const
{
    if (m_duration == 0)
        return QStringLiteral("--:--");
    const int seconds = m_position < 0 ? m_duration : m_position;
    return clockText(seconds, uint(m_duration) > kAudioLongSeconds);
}

// The whole bar takes hits, the gaps between its parts included.
QPainterPath ItemViewAudio::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void ItemViewAudio::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(widget)
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    painter->setClipRect(option->exposedRect, Qt::ReplaceClip);
    painter->save();
    const QRectF box = boundingRect();
    renderSvg(painter, kAudioMask, box);
    const double a = box.left();
    const double b = box.top();
    // At 256 x 84 both factors are 2, so the button of 28 units is drawn 56 wide, 8 in from the
    // corner.
    const double e = getItemWidth() / kAudioDesignWidth;
    const double f = getItemHeight() / kAudioDesignHeight;
    renderSvg(painter, m_playing ? kAudioPauseIcon : kAudioPlayIcon, QRectF(a + 4 * e, b + 4 * f, 28 * e, 28 * f));
    QFont font = painter->font();
    // QFont needs a pixel size above zero, and for a very small bar the product would truncate to
    // 0.
    font.setPixelSize(qMax(1, int(14 * f)));
    painter->setFont(font);
    painter->setPen(QColor(QStringLiteral("#FFFFFF")));
    // The longer text begins at 56, while the level icon would reach from 40 to 73, so the icon is
    // left out.
    if (m_longFormat) {
        painter->drawText(QRect(int(a + 56 * e), int(b + 10 * f), int(48 * e), int(20 * f)), Qt::AlignLeft,
                          timeText());
    } else {
        painter->drawText(QRect(int(a + 80 * e), int(b + 10 * f), int(37 * e), int(20 * f)), Qt::AlignLeft,
                          timeText());
        renderSvg(painter, m_levelIcon, QRectF(a + 40 * e, b + 6 * f, 33 * e, 24 * f));
    }
    painter->restore();
}

void ItemViewAudio::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timerId)
        return;
    // The bound is exclusive: 5 gives the frame numbers 0 to 4.
    m_levelIcon = kAudioLevelFrame.arg(QRandomGenerator::global()->bounded(kAudioLevelFrames));
    update();
}

void ItemViewAudio::createPlayer()
{
    BoardItemViewFace *view = getGraphicsView();
    if (!view)
        return;
    const QPointer<VyoInterfaceMngr> manager = view->getInterfaceMngr();
    if (!manager)
        return;
    m_player = manager->getBoardAudioPlayer();
    if (!m_player)
        return;
    QObject::connect(m_player, &VyoBoardAudioPlayer::audioPlayedDurationChanged, this,
                     [this](uint) { onPlayedDurationChanged(); });
    QObject::connect(m_player, &VyoBoardAudioPlayer::audioPlayStateChange, this,
                     [this](int state) { onPlayStateChanged(state); });
    // Player errors leave the bar as it is.
    m_player->setAudioUrl(m_url);
}

void ItemViewAudio::onPlayedDurationChanged()
{
    // Reports that come in after a stop are dropped, or they would overwrite the full length shown
    // at rest.
    if (!m_tracking)
        return;
    m_playing = true;
    m_position = playedSeconds();
    // Both are whole seconds: a clip of 12.7 s counts as 12, so tracking ends at a report between
    // 12000 and 12999 ms.
    if (m_position == m_duration)
        m_tracking = false;
    update();
}

void ItemViewAudio::onPlayStateChanged(int state)
{
    switch (state) {
    case VyoBoardAudioPlayer::Stopped:
        m_playing = false;
        m_toggled = false;
        m_tracking = false;
        m_position = m_duration;
        stopAnimation();
        break;
    case VyoBoardAudioPlayer::Playing:
        m_tracking = true;
        m_playing = true;
        m_position = playedSeconds();
        break;
    case VyoBoardAudioPlayer::Paused:
        // The position is left alone, so the time reached stays on show.
        m_tracking = true;
        m_playing = false;
        stopAnimation();
        break;
    default:
        return;
    }
    update();
}

void ItemViewAudio::startAnimation()
{
    // A second timer would overwrite the id of the first, which could then no longer be killed.
    if (m_timerId == 0)
        m_timerId = startTimer(kAudioAnimationMs, Qt::CoarseTimer);
    setCacheMode(QGraphicsItem::NoCache);
}

void ItemViewAudio::stopAnimation()
{
    if (m_timerId != 0) {
        killTimer(m_timerId);
        m_timerId = 0;
    }
    // The level icon stands still again, so Qt can reuse the cached picture until the next
    // update().
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
}

int ItemViewAudio::playedSeconds() const
{
    return m_player ? int(m_player->playedPosition() / 1000) : m_position;
}

} // namespace VyoPainterBase
