/*
 * Picks a sticker by its file name, keeps its picture stretched to the frame size and decides
 * which detected faces carry it. setResourcePath stores the type in the parameters and marks the
 * picture as changed. The next parseFaceDetectResult copies those parameters to each face it
 * accepts and rescales the picture. setUniforms reads the type from the parameters it is given and
 * loads a layout when the type differs from the last one.
 */
#include "OpenglStickerFilter.h"

#include "beauty/CommonEnum.h"
#include "beauty/StickerLayoutTable.h"
#include "vyoimage/VyoFilterTypes.h"

#include <QDebug>
#include <QJsonObject>

namespace {

constexpr int kStickerFaceUses = 5;
// The highest type loadLayout looks up: a sticker numbered above it gets no layout until this is
// raised.
constexpr int kLastStickerType = CommonEnum::BOWKNOT;

// Shipped stickers whose file name is not a layout's: stored looks name these
// files, so the names stay and borrow the layout of a sticker of that shape.
struct StickerAlias
{
    const char *name;
    int type;
};
// Names are in upper case because stickerTypeOf compares them after toUpper; "heart.png" thus
// takes the STAR type.
constexpr StickerAlias kStickerAliases[] = {
    {"HEART", CommonEnum::STAR},
    {"BUBBLE", CommonEnum::IDEA},
};

QMetaEnum stickerTypes()
{
    // The enum is found by its name at run time, so renaming it would still compile but leave an
    // invalid QMetaEnum that knows no sticker.
    const QMetaObject &holder = CommonEnum::staticMetaObject;
    return holder.enumerator(holder.indexOfEnumerator("StickerType"));
}

} // namespace

OpenglStickerFilter::OpenglStickerFilter(QObject *parent)
    : BeautyFilterBase(parent)
    , m_stickerTypeEnum(stickerTypes())
{
    registerKeys({FilterKey::kStickerType});
    m_faceMaxUses = kStickerFaceUses;
}

OpenglStickerFilter::~OpenglStickerFilter()
{
    qInfo("~OpenglStickerFilter()");
}

// Only forward slashes split the path; the last four characters are the
// extension with its dot.
int OpenglStickerFilter::stickerTypeOf(const std::string &path)
{
    // "looks/sticker_bear.png" shrinks to "sticker_bear.png", "bear.png", "bear" and at last
    // "BEAR". Without a slash lastIndexOf gives -1, and mid(0) keeps the whole name.
    QString name = QString::fromStdString(path);
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.contains(QLatin1Char('_')))
        name = name.mid(name.lastIndexOf(QLatin1Char('_')) + 1);
    name.chop(4);
    const QByteArray key = name.toUpper().toLatin1();
    for (const StickerAlias &alias : kStickerAliases) {
        if (key == alias.name)
            return alias.type;
    }
    bool known = false;
    const int value = stickerTypes().keyToValue(key.constData(), &known);
    return known ? value : -1;
}

void OpenglStickerFilter::setResourcePath(const std::string &path)
{
    if (path.empty())
        return;
    m_resourcePath = path;
    const int type = stickerTypeOf(path);
    // A name that is no sticker leaves the earlier type in the parameters, though the picture
    // below is still replaced.
    if (type >= 0)
        m_paras[FilterKey::kStickerType] = type;
    if (type == CommonEnum::NOSTICKER)
        return;
    m_stickerImage = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    // Forces a rescale at an unchanged frame size, where the old scaled copy would otherwise pass
    // as current.
    m_stickerChanged = true;
    m_stickerMisfitLogged = false;
    // An unreadable file shows no sticker, not the last one.
    if (m_stickerImage.isNull()) {
        qWarning() << "[OpenglStickerFilter::setResourcePath] the sticker picture cannot be read:"
                   << QString::fromStdString(path);
        m_scaledSticker = QImage();
    }
}

void OpenglStickerFilter::parseFaceDetectResult(const FaceDetectResult &result, int width, int height)
{
    // Entry i of all four lists belongs to the same accepted face, so they are cleared and filled
    // together.
    m_faceParas.clear();
    m_faceLandmarks.clear();
    m_faceAngles.clear();
    m_faceRects.clear();
    if (result.rects.empty())
        return;
    const cv::Rect &first = result.rects[0];
    for (size_t i = 0; i < result.rects.size(); ++i) {
        cv::Rect box = result.rects[i];
        // Either axis is enough to skip a later face: with the first box at x 100 and 200 wide, a
        // box at x 150 is skipped at any height.
        if (i > 0
            && ((first.x < box.x && box.x < first.x + first.width)
                || (first.y < box.y && box.y < first.y + first.height)))
            continue;
        // In a 1000 by 500 frame a box is dropped when it starts left of 10 or above 5, or ends
        // right of 1000 or below 550.
        if (box.y < 0.01 * height || box.x < 0.01 * width || box.x + box.width > width
            || box.y + box.height > 1.1 * height)
            continue;
        box.x = std::max(0, box.x);
        box.y = std::max(0, box.y);
        box.width = std::min(box.width, width - box.x);
        // In that frame a box at y 400 and 140 high ends at 540, is accepted, and is cut to a
        // height of 100.
        box.height = std::min(box.height, height - box.y);
        m_faceParas.push_back(m_paras);
        // A result with fewer landmarks or angles than boxes gets empty entries, which keeps the
        // lists level.
        m_faceLandmarks.push_back(i < result.landmarks.size() ? result.landmarks[i] : std::vector<int>());
        m_faceAngles.push_back(i < result.angles.size() ? result.angles[i] : std::vector<float>());
        m_faceRects.push_back(box);
        // The smooth scaling is costly, so a copy that fits the frame and the current picture is
        // kept across faces and calls.
        if (!m_scaledSticker.isNull() && m_scaledSticker.width() == width && m_scaledSticker.height() == height
            && !m_stickerChanged)
            continue;
        if (m_stickerImage.isNull())
            return;
        m_scaledSticker = m_stickerImage.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_stickerChanged = false;
    }
}

void OpenglStickerFilter::getStickerImage(QImage &out) const
{
    if (!m_scaledSticker.isNull())
        out = m_scaledSticker;
}

void OpenglStickerFilter::setUniforms(QOpenGLShaderProgram *, ParameterMap paras, int, int)
{
    const int type = int(valueOf(paras, FilterKey::kStickerType));
    // The last type starts at 0, so a first type of 0 loads nothing.
    if (type == m_lastStickerType)
        return;
    m_lastStickerType = type;
    loadLayout(type);
}

// A sticker without an entry keeps no layout: it is drawn on no face.
void OpenglStickerFilter::loadLayout(int stickerType)
{
    m_stickerMisfitLogged = false;
    // BEAR becomes "bear", the table's spelling. A number in range without an enumerator yields a
    // null key, hence an empty name and no layout.
    const QString name = stickerType >= 1 && stickerType <= kLastStickerType
        ? QString::fromLatin1(m_stickerTypeEnum.valueToKey(stickerType)).toLower()
        : QString();
    const QJsonObject entry = name.isEmpty() ? QJsonObject() : StickerLayoutTable::entry(name);
    // On a miss m_stickerLayout keeps the previous sticker's numbers, so only this flag tells
    // whether they apply.
    m_stickerLayoutLoaded = !entry.isEmpty();
    if (!m_stickerLayoutLoaded) {
        qInfo() << "[OpenglStickerFilter::loadLayout] sticker type" << stickerType << "has no layout";
        return;
    }
    StickerLayout &layout = m_stickerLayout;
    // Each field is written on every load, and a member the entry lacks reads as 0: "medal" gets
    // anchors of 0, "bear" gets offsets of 0. Nothing carries over from the sticker before.
    layout.baseXScale = float(entry.value(QStringLiteral("base_x_scale")).toDouble());
    layout.baseYScale = float(entry.value(QStringLiteral("base_y_scale")).toDouble());
    layout.stickerAnchorX = float(entry.value(QStringLiteral("sticker_anchor_x")).toDouble());
    layout.stickerAnchorY = float(entry.value(QStringLiteral("sticker_anchor_y")).toDouble());
    layout.centerIndex = float(entry.value(QStringLiteral("center_index")).toInt());
    layout.stickerScaled = float(entry.value(QStringLiteral("sticker_scaled")).toInt());
    layout.angleLimit = float(entry.value(QStringLiteral("angle_limit")).toInt());
    layout.offsetXScaleFactor = float(entry.value(QStringLiteral("offset_x_scale_factor")).toDouble());
    layout.offsetYScaleFactor = float(entry.value(QStringLiteral("offset_y_scale_factor")).toDouble());
}
