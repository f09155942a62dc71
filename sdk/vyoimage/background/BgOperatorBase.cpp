#include "BgOperatorBase.h"

#include "vyoimage/VyoFilterTypes.h"

#include <QDebug>
#include <QImageReader>

#include <cmath>

namespace {

// Stated sizes past these are refused before anything is decoded.
constexpr int kMaxStatedSide = 30000;
constexpr qint64 kMaxStatedPixels = 60000000;

} // namespace

BgOperatorBase::BgOperatorBase(QObject *parent)
    : QObject(parent)
    , m_paras{{FilterKey::kSimilarity, 400.0}, {FilterKey::kSmoothness, 80.0}, {FilterKey::kSpill, 100.0}}
{
}

BgOperatorBase::~BgOperatorBase() = default;

void BgOperatorBase::setFilterParas(const ParameterMap &paras)
{
    for (const auto &entry : paras) {
        const auto held = m_paras.find(entry.first);
        if (held == m_paras.end()) {
            qInfo().noquote().nospace() << "para: " << QString::fromStdString(entry.first) << " is not support!";
            continue;
        }
        if (!std::isfinite(entry.second)) {
            qInfo().noquote().nospace() << "para: " << QString::fromStdString(entry.first)
                                        << " is not a finite number; kept at " << held->second;
            continue;
        }
        held->second = entry.second;
    }
}

void BgOperatorBase::setBgImage(const QImage &picture)
{
    m_bgImage = picture;
}

void BgOperatorBase::updateBgImg(const std::string &path, bool isBgBlured, bool isBgTransparent, bool isGreenScreen)
{
    m_isBgBlured = isBgBlured;
    m_isBgTransparent = isBgTransparent;
    m_isGreenScreen = isGreenScreen;
    m_bgChanged = true;
    if (isBgTransparent) {
        m_bgImage = QImage(kTransparentWidth, kTransparentHeight, QImage::Format_RGBA8888);
        m_bgImage.fill(Qt::transparent);
        return;
    }
    if (path.empty() || isBgBlured)
        return;
    loadBgImage(path);
}

void BgOperatorBase::genScoreMap(const QImage &)
{
}

// The file's stated size is read first; the picture is decoded to fit the
// largest output, never at a size the file merely claims.
void BgOperatorBase::loadBgImage(const std::string &path)
{
    m_bgImage = QImage();
    m_bgWidth = 0;
    m_bgHeight = 0;
    const QString file = QString::fromUtf8(path.c_str());
    QImageReader reader(file);
    const QSize stated = reader.size();
    if (!stated.isValid() || stated.isEmpty()) {
        qInfo().noquote() << "[BgOperatorBase::updateBgImg] background" << file
                          << "cannot be read:" << reader.errorString();
        return;
    }
    if (stated.width() > kMaxStatedSide || stated.height() > kMaxStatedSide
        || qint64(stated.width()) * stated.height() > kMaxStatedPixels) {
        qInfo().noquote() << "[BgOperatorBase::updateBgImg] background" << file << "states" << stated
                          << "; too large, not loaded";
        return;
    }
    const QSize bound(kMaxBackgroundWidth, kMaxBackgroundHeight);
    const QSize fitted = stated.boundedTo(bound) == stated
        ? stated
        : stated.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    if (fitted != stated)
        reader.setScaledSize(fitted);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        qInfo().noquote() << "[BgOperatorBase::updateBgImg] background" << file
                          << "cannot be read:" << reader.errorString();
        return;
    }
    m_bgImage = picture.convertToFormat(QImage::Format_RGBA8888);
    m_bgWidth = m_bgImage.width();
    m_bgHeight = m_bgImage.height();
}
