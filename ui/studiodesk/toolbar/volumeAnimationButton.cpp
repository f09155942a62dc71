/*
 * Paints a microphone button from two layers: a face picture chosen by size, microphone state and
 * hover, and over it a small glyph that fills with green as the level rises. State changes and the
 * mouse go through loadFace(), which swaps the picture, while slotVolumeChanged() only stores the
 * level and asks for a repaint. The glyph is drawn only while the state is mic_normal.
 */
#include "volumeAnimationButton.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace {

const QString kGlyphFile = QStringLiteral(":res/images/mainwidget/mic_animation.svg");

struct FaceRow
{
    int sizeType;
    const char *on;
    const char *off;       // muted or no microphone
    const char *onHover;   // null: hover keeps the face
    const char *offHover;
};

// Rows are found by sizeType, so their order does not matter.
const FaceRow kFaces[] = {
    {1, "voicebtn.png", "voicebtn_mute.png", "voicebtn_hover.png", "voicebtn_mute_hover.png"},
    {0, "voicebtn-small.png", "voicebtn-small_mute.png", "voicebtn-small_hover.png",
     "voicebtn-small_mute_hover.png"},
    {2, "voicebtn-norule.png", "voicebtn-norule_mute.png", nullptr, nullptr},
};

const FaceRow *faceRow(int sizeType)
{
    for (const FaceRow &row : kFaces) {
        if (row.sizeType == sizeType)
            return &row;
    }
    return nullptr;
}

// Relies on the order of the mic_state values: one placed outside mic_normal to mic_none would be
// ignored by the button.
bool isKnownMicState(int state)
{
    return state >= mic_normal && state <= mic_none;
}

} // namespace

volumeAnimationButton::volumeAnimationButton(QWidget *parent)
    : QPushButton(parent)
{
    setBtnSizeType(NormalSize);
    loadFace(false);
}

void volumeAnimationButton::setBtnSizeType(int sizeType)
{
    // Does not load a face, so the picture changes only with the next loadFace() call; the
    // constructor makes one for this reason. An unknown size keeps the old glyph size.
    m_iSizeType = sizeType;
    if (sizeType == SmallSize)
        m_glyphSize = QSize(6, 10);
    else if (sizeType == NormalSize || sizeType == ToolbarSize)
        m_glyphSize = QSize(6, 13);
    else
        return;
    m_strGlyphFile = kGlyphFile;
}

void volumeAnimationButton::setBtnPixmap(const QString &path)
{
    m_strFacePath = path;
    m_statePixmap.load(path);
    update();
}

void volumeAnimationButton::slotChangeVoiceBtnStyle(mic_state micState)
{
    if (!isKnownMicState(micState))
        return;
    m_micState = micState;
    loadFace(false);
}

void volumeAnimationButton::slotVolumeChanged(float fVolume)
{
    m_fLevel = fVolume;
    update();
}

void volumeAnimationButton::enterEvent(QEvent *event)
{
    if (isKnownMicState(m_micState))
        loadFace(true);
    QPushButton::enterEvent(event);
}

void volumeAnimationButton::leaveEvent(QEvent *event)
{
    if (isKnownMicState(m_micState))
        loadFace(false);
    QPushButton::leaveEvent(event);
}

void volumeAnimationButton::loadFace(bool hovered)
{
    const FaceRow *row = faceRow(m_iSizeType);
    if (!row)
        return;
    const bool on = m_micState == mic_normal;
    const char *name = hovered ? (on ? row->onHover : row->offHover) : (on ? row->on : row->off);
    // A size without hover pictures keeps the face it has.
    if (!name)
        return;
    setBtnPixmap(QStringLiteral(":res/images/mainwidget/") + QLatin1String(name));
}

QPixmap volumeAnimationButton::glyphPixmap() const
{
    QPixmap glyph(m_glyphSize);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    QSvgRenderer(m_strGlyphFile).render(&painter, QRectF(QPointF(0, 0), m_glyphSize));
    if (m_fLevel > 0.01f) {
        const int height = m_glyphSize.height();
        // At height 10 and level 0.5, top is 10 - 1 - 5 = 4, so rows 4 to 9 turn green. At level 1
        // it is -1, and the pixmap's edge clips the extra row.
        const int top = height - 1 - static_cast<int>(std::floor(height * m_fLevel));
        // SourceAtop colours only pixels the glyph has already painted; the default mode would
        // fill a whole rectangle.
        painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        painter.fillRect(QRect(0, top, m_glyphSize.width(), height - top), QColor(0, 204, 102));
    }
    return glyph;
}

void volumeAnimationButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_statePixmap);
    if (m_micState != mic_normal)
        return;
    const QPixmap glyph = glyphPixmap();
    if (m_iSizeType == ToolbarSize) {
        painter.drawPixmap(QRect(QPoint(13, 7), m_glyphSize), glyph);
        return;
    }
    // Centred, then raised by 3 pixels: a 6x10 glyph on a 40x40 button lands at x 17, y 12.
    const int x = (width() - m_glyphSize.width()) / 2;
    const int y = (height() - m_glyphSize.height()) / 2 - 3;
    painter.drawPixmap(QRect(QPoint(x, y), m_glyphSize), glyph);
}
