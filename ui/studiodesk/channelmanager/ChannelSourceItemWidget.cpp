/*
 * Shows one source of a channel as a tile: a picture node, a name editor and, for video and audio,
 * a position slider laid over the picture. The tile keeps no copy of the stored source; it reads
 * it anew from ScenarioInfoManager by scene, channel and source index, so the host has to pass on
 * index changes. The constructor builds the tile only if that read succeeds, then subscribes to
 * notices from the hub, the camera manager and the settings. Notices reach every tile, so each
 * slot first checks by indexes and source id, or by camera id, whether it is meant. User actions
 * leave as signals, except a rename, which is stored here.
 */
#include "ChannelSourceItemWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/channelmanager/CustomImageNodeWidget.h"
#include "studiodesk/ScenarioInfoManager.h"
#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/VideoSourceManager.h"
#include "vyocommonlib/widgets/CustomSlider.h"

#include <QDebug>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegExpValidator>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Qt resource prefix that tilePicture puts before a bare file name: "file_lost.png" becomes
// ":/resources/channels/file_lost.png".
const QString kOlderTilePictures = QStringLiteral(":/resources/channels/");

// Sizes in pixels for one kind of source. The tile is larger than the picture because the name
// line needs room too: 154 by 124 holds a 142 by 80 picture.
struct TileShape
{
    // Handed to the image node as it is. Kind 0 also makes buildTile skip initialPicture, so such
    // a tile starts without a picture path.
    int nodeKind;
    QSize picture;
    QSize tile;
};

// By source type; other types get node kind 0, no picture and a free size.
TileShape tileShape(int type)
{
    switch (type) {
    case SourceType::Picture:
    case SourceType::SinglePageDocument:
        return {5, QSize(142, 80), QSize(154, 124)};
    case SourceType::LocalCamera:
    case SourceType::NetworkCamera:
        return {4, QSize(142, 80), QSize(154, 124)};
    case SourceType::Video:
    case SourceType::Audio:
        return {8, QSize(142, 80), QSize(154, 124)};
    case SourceType::MultiPageDocument:
        return {6, QSize(156, 82), QSize(166, 124)};
    default:
        // A default QSize is invalid, which is how buildTile knows not to fix the tile's size.
        return {0, QSize(), QSize()};
    }
}

bool isCameraTile(int type)
{
    return type == SourceType::LocalCamera || type == SourceType::NetworkCamera;
}

// An empty path counts as missing, so the empty result of coverPath for an unreadable source leads
// to the default picture.
bool exists(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

QString tilePicture(const char *name)
{
    return kOlderTilePictures + QLatin1String(name);
}

} // namespace

// The indexes must be set before readSource, which looks the source up by them. If it finds
// nothing, no child widgets are made and m_pImageNode stays null; the notices are connected all
// the same, and isMine then turns down those addressed by source id.
ChannelSourceItemWidget::ChannelSourceItemWidget(int sceneIndex, int channelIndex, int sourceIndex, QWidget *parent)
    : QWidget(parent)
    , m_iSceneIndex(sceneIndex)
    , m_iChannelIndex(channelIndex)
    , m_iSourceIndex(sourceIndex)
{
    SourceInfo source;
    if (readSource(source))
        buildTile(source);
    else
        qInfo() << "no source" << sourceIndex << "in channel" << channelIndex << "of scene" << sceneIndex;
    connectNotices();
}

bool ChannelSourceItemWidget::readSource(SourceInfo &source) const
{
    return ScenarioInfoManager::getInstance()->getSourceInfo(m_iSceneIndex, m_iChannelIndex, m_iSourceIndex, source);
}

// Runs once, from the constructor. The id and type come first because later steps and slots depend
// on them, and the fixed size comes before the slider and the name editor because both are
// measured from the widget's current size.
void ChannelSourceItemWidget::buildTile(const SourceInfo &source)
{
    m_strSourceId = source.sourceId;
    m_iType = source.type;
    const TileShape shape = tileShape(m_iType);
    if (shape.tile.isValid())
        setFixedSize(shape.tile);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // Besides choosing the path, initialPicture sets m_bLost and m_bNeedUpdateCover, so it is more
    // than a lookup.
    m_strImagePath = shape.nodeKind == 0 ? QString() : initialPicture(source);
    m_pImageNode = new CustomImageNodeWidget(m_strImagePath, shape.picture, shape.nodeKind, 6, 14, 18, this);
    m_pImageNode->setObjectName(QStringLiteral("sourceImageNode"));
    m_pImageNode->setIndex(m_iSourceIndex);
    connect(m_pImageNode, &CustomImageNodeWidget::signalItemClicked, this, &ChannelSourceItemWidget::slotClickedImage);
    connect(m_pImageNode, &CustomImageNodeWidget::signalPauseOrPlay, this, &ChannelSourceItemWidget::slotPauseOrPlay);
    connect(m_pImageNode, &CustomImageNodeWidget::signalShowMore, this, &ChannelSourceItemWidget::signalShowMore);
    connect(m_pImageNode, &CustomImageNodeWidget::signalShowPages, this, &ChannelSourceItemWidget::signalShowPages);
    layout->addWidget(m_pImageNode);
    if (m_iType == SourceType::Video || m_iType == SourceType::Audio)
        buildSlider();

    m_pNameEdit = new QLineEdit(this);
    m_pNameEdit->setObjectName(QStringLiteral("sourceName"));
    m_pNameEdit->setFixedSize(width(), 22);
    m_pNameEdit->setAlignment(Qt::AlignCenter);
    // The editor doubles as a label: it stays read-only until a double click, caught in
    // eventFilter, opens it.
    m_pNameEdit->setReadOnly(true);
    m_pNameEdit->setContextMenuPolicy(Qt::NoContextMenu);
    applyEditorStyle(QStringLiteral("normal"));
    setSourceName(source.name);
    connect(m_pNameEdit, &QLineEdit::returnPressed, this, &ChannelSourceItemWidget::slotRenameOver);
    // The filter sees both the double click that starts a rename and the loss of focus that ends
    // it.
    m_pNameEdit->installEventFilter(this);
    layout->addWidget(m_pNameEdit);
    if (isCameraTile(m_iType)) {
        // Limits what can be typed for a camera to 48 characters from these ranges, white space,
        // letters and digits. Empty text passes too, so Return still reaches slotRenameOver, which
        // then puts the old name back.
        m_pNameEdit->setValidator(new QRegExpValidator(
            QRegExp(QStringLiteral("^[\\x4e00-\\x9fa5\\sa-zA-Z0-9]{0,48}")), this));
    }
}

// Missing files, folders, covers and cameras pick the default or lost picture.
QString ChannelSourceItemWidget::initialPicture(const SourceInfo &source)
{
    switch (source.type) {
    case SourceType::LocalCamera:
    case SourceType::NetworkCamera:
        if (VideoSourceManager::getInstance()->isCameraExist(source.fullName))
            return tilePicture("default_camerapic.png");
        // slotCamereChanged compares this flag with the camera's presence, so a camera missing now
        // gets its default picture back once it turns up.
        m_bLost = true;
        return tilePicture("camera_lost.png");
    case SourceType::Picture:
    case SourceType::SinglePageDocument: {
        // A picture is shown from its own file, a single page document from the first page image
        // in its content folder.
        const QString candidate = source.type == SourceType::Picture
                                      ? source.fullName
                                      : source.contentFolder + QStringLiteral("/Page1.png");
        if (exists(candidate))
            return candidate;
        // With these file types a missing picture does not make the source lost: the tile shows
        // the default picture instead. Any other file type falls through to the lost state.
        if (source.fileType == 1 || source.fileType == 8) {
            m_bNeedUpdateCover = true;
            return tilePicture("file_default.png");
        }
        m_bLost = true;
        return tilePicture("file_lost.png");
    }
    case SourceType::Audio:
    case SourceType::Video: {
        const bool audio = source.type == SourceType::Audio;
        // The cover's path is built from the stored source, not from the argument, so the indexes
        // must already point at this source.
        QString path = coverPath();
        if (!exists(path)) {
            path = audio ? tilePicture("default_audio.png") : tilePicture("default_video.png");
            m_bNeedUpdateCover = true;
        }
        // This test comes last so that it overrides the cover. A video whose cover is on disk but
        // whose own file is gone shows video_lost.png, unless its file type is 14. Clearing the
        // cover flag keeps a late thumbnail from replacing the lost picture.
        if (!exists(source.fullName) && source.fileType != (audio ? 13 : 14)) {
            m_bLost = true;
            m_bNeedUpdateCover = false;
            path = audio ? tilePicture("audio_lost.png") : tilePicture("video_lost.png");
        }
        return path;
    }
    case SourceType::MultiPageDocument:
        // File types 2 to 4 need both their own file and the content folder; other file types need
        // just the folder.
        if ((source.fileType >= 2 && source.fileType <= 4 && !exists(source.fullName))
            || !QFileInfo(source.contentFolder).isDir())
            return tilePicture("file_lost.png");
        if (exists(source.contentFolder + QStringLiteral("/Page1.png")))
            return source.contentFolder + QStringLiteral("/Page1.png");
        m_bNeedUpdateCover = true;
        return tilePicture("file_default.png");
    default:
        return QString();
    }
}

// Called after setFixedSize, since the position is worked out from rect(). The slider is not in
// the layout but placed by hand and raised, so that it lies over the picture instead of taking a
// row of its own.
void ChannelSourceItemWidget::buildSlider()
{
    m_pSlider = new CustomSlider(Qt::Horizontal, this);
    m_pSlider->setObjectName(QStringLiteral("positionSlider"));
    applySliderStyle(false);
    connect(m_pSlider, &CustomSlider::sliderPressed, this, &ChannelSourceItemWidget::slotSliderPressed);
    connect(m_pSlider, &CustomSlider::sliderMoved, this, &ChannelSourceItemWidget::slotSliderMoved);
    connect(m_pSlider, &CustomSlider::sliderReleased, this, &ChannelSourceItemWidget::slotSliderReleased);
    connect(m_pSlider, &CustomSlider::signalClickValue, this, &ChannelSourceItemWidget::slotSliderClickValue);
    m_pSlider->installEventFilter(this);
    const QRect tile = rect();
    // A 142 by 80 rectangle centred in the tile. For a 154 by 124 tile it starts at (6, 22).
    const QRect pictureRect(tile.left() + (tile.width() - 142) / 2, tile.top() + (tile.height() - 80) / 2, 142, 80);
    const int h = m_pSlider->height();
    // Leaves 12 pixels on either side (142 - 24 = 118) and 8 below. In a 154 by 124 tile the
    // slider starts at x = 18 and its lower edge is at y = 94, whatever its height.
    m_pSlider->setGeometry(pictureRect.left() + 12, pictureRect.top() + pictureRect.height() - h - 8, 118, h);
    m_pSlider->raise();
}

// The sender of each notice addresses no single tile, so the filtering is left to the slots.
void ChannelSourceItemWidget::connectNotices()
{
    connect(VideoSourceManager::getInstance(), &VideoSourceManager::signalCameraChanged, this,
            &ChannelSourceItemWidget::slotCamereChanged);
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalUpdatePptSourceThumbnail, this,
            &ChannelSourceItemWidget::slotUpdatePptThumbnail);
    connect(hub, &BridgeConnector::signalUpdateMediaSourceDuration, this,
            &ChannelSourceItemWidget::slotUpdateMediaDuration);
    connect(hub, &BridgeConnector::signalUpdateMediaPlaySliderValue, this,
            &ChannelSourceItemWidget::slotUpdateMediaSliderValue);
    connect(hub, &BridgeConnector::signalUpdateSourceItemThumbnail, this,
            &ChannelSourceItemWidget::slotUpdateItemCover);
    connect(hub, &BridgeConnector::signalNotifyMediaSourceStopped, this, &ChannelSourceItemWidget::slotMediaStopped);
    connect(hub, &BridgeConnector::signalWebCameraUrlChanged, this,
            &ChannelSourceItemWidget::slotWebCameraUrlChanged);
    connect(hub, &BridgeConnector::signalWebCameraNameChanged, this,
            &ChannelSourceItemWidget::slotWebCameraNameChanged);
    SettingsDataManager *settings = SettingsDataManager::Instance();
    // A deletion in the settings takes the same slot as a camera change, because that slot looks
    // up for itself whether the camera is still there.
    connect(settings, &SettingsDataManager::sig_deleteOneWebCamItem, this,
            &ChannelSourceItemWidget::slotCamereChanged);
    connect(settings, &SettingsDataManager::sig_updateOneWebCamItem, this,
            &ChannelSourceItemWidget::slotUpdateWebCamera);
}

// Has to be called when the scene or channel moves. With old indexes readSource would fetch
// another source or none, and isMine would reject notices meant for this tile.
void ChannelSourceItemWidget::setSceneAndChannelIndex(int sceneIndex, int channelIndex)
{
    m_iSceneIndex = sceneIndex;
    m_iChannelIndex = channelIndex;
}

// The image node holds its own copy of the index, so both are changed together. The tile's signals
// carry the index kept here.
void ChannelSourceItemWidget::setSourceIndex(int sourceIndex)
{
    m_iSourceIndex = sourceIndex;
    if (m_pImageNode)
        m_pImageNode->setIndex(sourceIndex);
}

// True only if scene, channel and source id all match. It also makes sure the tile was built, so
// slots that pass this check may use m_pImageNode without testing it; the slider still needs its
// own test, as only video and audio have one.
bool ChannelSourceItemWidget::isMine(int sceneIndex, int channelIndex, const QString &sourceId) const
{
    return m_pImageNode && sceneIndex == m_iSceneIndex && channelIndex == m_iChannelIndex
           && sourceId == m_strSourceId;
}

QString ChannelSourceItemWidget::coverPath() const
{
    SourceInfo source;
    if (!readSource(source))
        return QString();
    // arg() works on the literal alone, before the folder is prepended, so a percent sign in the
    // folder's name is left untouched.
    return source.contentFolder + QStringLiteral("/%1.png").arg(source.sourceMd5);
}

// Page indexes count from 0 and the files from 1: index 0 is Page1.png, index 2 is Page3.png.
// initialPicture looks for the same Page1.png.
QString ChannelSourceItemWidget::pagePicturePath(int pageIndex) const
{
    SourceInfo source;
    if (!readSource(source))
        return QString();
    return source.contentFolder + QStringLiteral("/Page%1.png").arg(pageIndex + 1);
}

// Knows the looks "editing" and "selected"; any other value gives the normal look. Needs
// m_pNameEdit to exist.
void ChannelSourceItemWidget::applyEditorStyle(const QString &look)
{
    if (look == QLatin1String("editing")) {
        m_pNameEdit->setStyleSheet(QStringLiteral("QLineEdit{border:none; font-size:12px; background:#EBEBEB;"
                                                  " color:#1F1F22; font-weight:bold; border-radius:6px;}"));
    } else if (look == QLatin1String("selected")) {
        m_pNameEdit->setStyleSheet(QStringLiteral(
            "QLineEdit{border:none; font-size:12px; background:transparent; color:#1F1F22; font-weight:bold;}"));
    } else {
        m_pNameEdit->setStyleSheet(QStringLiteral(
            "QLineEdit{border:none; font-size:12px; background:transparent; color:#85889E; font-weight:normal;}"));
    }
}

// Selection changes the handle's margins and the colour of the played part. The placeholders are
// filled in order, so the arg() calls must keep the order left margin, right margin, colour.
void ChannelSourceItemWidget::applySliderStyle(bool selected)
{
    m_pSlider->setStyleSheet(
        QStringLiteral("QSlider{background:transparent;}"
                       " QSlider::groove:horizontal{height:4px; border:none; border-radius:2px; background:#ABADBF;}"
                       " QSlider::handle:horizontal{width:12px; height:12px; margin-top:-4px; margin-bottom:-4px;"
                       " margin-left:%1px; margin-right:%2px;"
                       " border-image:url(:/resources/channels/small_handle.png);}"
                       " QSlider::sub-page:horizontal{height:4px; border-radius:2px; background:%3;}")
            .arg(selected ? -1 : -2)
            .arg(selected ? -2 : 0)
            .arg(selected ? QStringLiteral("#4257ff") : QStringLiteral("#85889E")));
}

// The full name lives in m_strName and the tooltip, while the editor shows it cut to its width.
// Code that needs the name must therefore take m_strName and not the text of the closed editor.
void ChannelSourceItemWidget::setSourceName(const QString &name)
{
    if (!m_pNameEdit)
        return;
    m_strName = name;
    m_pNameEdit->setText(m_pNameEdit->fontMetrics().elidedText(name, Qt::ElideRight, m_pNameEdit->width()));
    m_pNameEdit->setToolTip(name);
}

void ChannelSourceItemWidget::setSelectedState(bool selected)
{
    if (!m_pImageNode)
        return;
    m_pImageNode->setSelected(selected);
    if (m_pNameEdit)
        applyEditorStyle(selected ? QStringLiteral("selected") : QStringLiteral("normal"));
    if (m_pSlider)
        applySliderStyle(selected);
    m_bSelected = selected;
    // A camera's picture goes stale, so each selection asks for a fresh one: the next cover notice
    // is taken and clears the flag again in slotUpdateItemCover.
    if (selected && isCameraTile(m_iType))
        m_bNeedUpdateCover = true;
    // Deselecting puts the position back to the start. Play positions are ignored until the tile
    // is selected again.
    if (!selected && m_pSlider)
        m_pSlider->setValue(0);
}

void ChannelSourceItemWidget::setSliderValue(int value)
{
    if (m_pSlider)
        m_pSlider->setValue(value);
}

// The flag is stored for any type, but only a built camera tile changes its picture with it.
void ChannelSourceItemWidget::setLostState(bool lost)
{
    qInfo() << "setLostState";
    if (lost == m_bLost)
        return;
    m_bLost = lost;
    if (!isCameraTile(m_iType) || !m_pImageNode)
        return;
    m_strImagePath = lost ? tilePicture("camera_lost.png") : tilePicture("default_camerapic.png");
    m_pImageNode->setImagePath(m_strImagePath);
    qInfo() << "setLostState over";
}

// The node's own index is dropped in favour of the tile's, which is the one the host keeps up to
// date.
void ChannelSourceItemWidget::slotClickedImage(int, bool bSelected)
{
    emit signalClickedSource(m_iSourceIndex, bSelected);
}

void ChannelSourceItemWidget::slotPauseOrPlay(int, bool bPlay)
{
    emit signalSourcePlayOrPause(m_strSourceId, bPlay);
}

// The store takes the trimmed name; a web camera's entry takes it as typed.
void ChannelSourceItemWidget::slotRenameOver()
{
    // The closed editor shows the elided name, which is never a rename.
    if (!m_bEditing)
        return;
    // Cleared before anything else so that one edit is stored once: after Return, the later loss
    // of focus finds the flag down and does nothing.
    m_bEditing = false;
    const QString typed = m_pNameEdit->text();
    const QString trimmed = typed.trimmed();
    SourceInfo source;
    // A name that is empty or only white space is not stored; m_strName keeps its old value and is
    // shown again below.
    if (!trimmed.isEmpty()) {
        m_strName = trimmed;
        if (readSource(source)) {
            source.name = trimmed;
            ScenarioInfoManager::getInstance()->setSourceInfo(m_iSceneIndex, m_iChannelIndex, m_iSourceIndex, source);
            if (m_iType == SourceType::NetworkCamera) {
                WebCamItemDataInfo entry;
                // For a network camera fullName holds the id of its entry in the settings. An
                // entry without an id afterwards means that none was found.
                SettingsDataManager::Instance()->getOneWebcamByID(source.fullName, entry);
                if (entry.id.isEmpty()) {
                    qInfo() << "can not find web cam with id : " << source.fullName;
                } else {
                    entry.name = typed;
                    SettingsDataManager::Instance()->updateOneWebcamInfo(entry);
                    // Tells other tiles showing the same camera. The source id goes along so that
                    // this tile can recognise its own notice and skip it.
                    emit BridgeConnector::getInstance()->signalWebCameraNameChanged(source.sourceId, entry.id);
                }
            }
        }
    }
    // Runs for accepted and rejected names alike and brings back the shortened text and the
    // tooltip.
    setSourceName(m_strName);
    applyEditorStyle(m_bSelected ? QStringLiteral("selected") : QStringLiteral("normal"));
    m_pNameEdit->setReadOnly(true);
}

// The notice does not say which camera changed, so each camera tile looks up its own and switches
// only if presence and m_bLost disagree.
void ChannelSourceItemWidget::slotCamereChanged()
{
    if (!isCameraTile(m_iType))
        return;
    qInfo() << "process camera change";
    SourceInfo source;
    if (!readSource(source)) {
        qInfo() << "get channel info false";
        return;
    }
    const bool present = VideoSourceManager::getInstance()->isCameraExist(source.fullName);
    if (present && m_bLost)
        setLostState(false);
    else if (!present && !m_bLost)
        setLostState(true);
}

// The camera id is read from the store at each call, so a source that was given another camera is
// matched by the new one.
bool ChannelSourceItemWidget::showsWebCamera(const QString &cameraId) const
{
    SourceInfo source;
    return m_iType == SourceType::NetworkCamera && readSource(source) && source.fullName == cameraId;
}

// The tile that caused the change is skipped. The others pass the name from the settings on to the
// host and do not alter their own text here.
void ChannelSourceItemWidget::slotWebCameraNameChanged(QString triggerSourceId, QString strCameraId)
{
    if (triggerSourceId == m_strSourceId || !showsWebCamera(strCameraId))
        return;
    WebCamItemDataInfo entry;
    SettingsDataManager::Instance()->getOneWebcamByID(strCameraId, entry);
    if (!entry.id.isEmpty())
        emit signalUpdateCamera(m_iSourceIndex, m_iType, entry.name, entry.id, 0);
}

void ChannelSourceItemWidget::slotWebCameraUrlChanged(QString triggerSourceId, QString strCameraId)
{
    if (triggerSourceId == m_strSourceId || !showsWebCamera(strCameraId))
        return;
    emit signalWebCameraUrlChanged(m_strSourceId, strCameraId);
}

void ChannelSourceItemWidget::slotUpdateWebCamera(QString strCamId, int operationType)
{
    if (!showsWebCamera(strCamId))
        return;
    WebCamItemDataInfo entry;
    SettingsDataManager::Instance()->getOneWebcamByID(strCamId, entry);
    if (!entry.id.isEmpty())
        emit signalUpdateCamera(m_iSourceIndex, m_iType, entry.name, entry.id, operationType);
}

// The slider's maximum is the duration, so slider values and play positions share one unit. A
// duration of zero or less is ignored and leaves the range as it was.
void ChannelSourceItemWidget::slotUpdateMediaDuration(int sceneIndex, int channelIndex, QString sourceId, int duration)
{
    if (!isMine(sceneIndex, channelIndex, sourceId) || !m_pSlider || duration <= 0)
        return;
    m_pSlider->setRange(0, duration);
    qInfo() << "media duration is : " << duration;
}

void ChannelSourceItemWidget::slotUpdateMediaSliderValue(int sceneIndex, int channelIndex, QString sourceId, int value)
{
    // While the user holds the handle, play positions are dropped; otherwise playback would pull
    // it away from the pointer.
    if (!isMine(sceneIndex, channelIndex, sourceId) || !m_pSlider || !m_bSelected || m_bSliderPressed)
        return;
    if (value > m_pSlider->maximum()) {
        qInfo() << "slider value error, the slider value is greater than duration : " << value;
        // A position past the end is held at the maximum: with a range of 0 to 60, a value of 75
        // shows as 60.
        value = m_pSlider->maximum();
    }
    m_pSlider->setValue(value);
}

void ChannelSourceItemWidget::slotSliderPressed()
{
    m_bSliderPressed = true;
    qInfo() << "slider pressed";
}

void ChannelSourceItemWidget::slotSliderReleased()
{
    m_bSliderPressed = false;
    qInfo() << "slider released";
}

// Seeking works only on the selected tile; elsewhere the handle springs back to the start. The
// pressed flag limits the signal to real drags.
void ChannelSourceItemWidget::slotSliderMoved(int value)
{
    if (!m_bSelected) {
        m_pSlider->setValue(0);
        return;
    }
    if (m_bSliderPressed)
        emit signalSliderMoved(m_iSourceIndex, value);
}

// A click on the groove is not a drag, so the pressed flag is not asked for. The handle is moved
// here before the host is told the new position.
void ChannelSourceItemWidget::slotSliderClickValue(int value)
{
    if (!m_bSelected) {
        m_pSlider->setValue(0);
        return;
    }
    m_pSlider->setValue(value);
    emit signalSliderMoved(m_iSourceIndex, value);
}

void ChannelSourceItemWidget::slotMediaStopped(int sceneIndex, int channelIndex, QString sourceId)
{
    if (!isMine(sceneIndex, channelIndex, sourceId) || !m_pSlider)
        return;
    qInfo() << "media stopped, slider range is : " << m_pSlider->maximum()
            << ", slider current value is : " << m_pSlider->value();
    m_pImageNode->update();
    // Playback may stop short of the last reported position, so the handle is put at the end
    // explicitly.
    m_pSlider->setValue(m_pSlider->maximum());
}

// Audio tiles drop the cover: they keep their own picture.
void ChannelSourceItemWidget::slotUpdateItemCover(int sceneIndex, int channelIndex, QString sourceId, QImage &image)
{
    if (!isMine(sceneIndex, channelIndex, sourceId) || !m_bNeedUpdateCover)
        return;
    if (m_iType == SourceType::Video || isCameraTile(m_iType))
        m_pImageNode->setThumbnailImage(image.copy());
    m_bNeedUpdateCover = false;
}

// A page picture already on disk is never written again.
void ChannelSourceItemWidget::slotUpdatePptThumbnail(int sceneIndex, int channelIndex, QString sourceId,
                                                     QImage &image, int pageIndex)
{
    if (!isMine(sceneIndex, channelIndex, sourceId))
        return;
    const QString path = pagePicturePath(pageIndex);
    // The order matters: saving is tried only when the path is known and no file is there. The
    // host is told only about pages newly written to disk.
    if (path.isEmpty() || QFileInfo::exists(path) || !image.save(path))
        return;
    // The first page also serves as the tile's own picture.
    if (pageIndex == 0) {
        m_strImagePath = path;
        m_pImageNode->setImagePath(path);
    }
    emit signalUpdatePptPageThumbnail(m_iSourceIndex, pageIndex);
}

bool ChannelSourceItemWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps the wheel from moving the slider, and ignoring the event lets Qt offer
    // it to the parent widgets, so a list around the tile can still scroll.
    if (watched == m_pSlider && event->type() == QEvent::Wheel) {
        event->ignore();
        return true;
    }
    if (watched != m_pNameEdit)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonDblClick) {
        // Opens the editor with the full name in place of the shortened one. Returning true at the
        // end keeps QLineEdit's own double click handling from replacing the full selection with a
        // single word.
        m_bEditing = true;
        applyEditorStyle(QStringLiteral("editing"));
        m_pNameEdit->setText(m_strName);
        m_pNameEdit->setReadOnly(false);
        m_pNameEdit->setFocus();
        m_pNameEdit->selectAll();
        return true;
    }
    if (event->type() == QEvent::FocusOut && m_bEditing) {
        slotRenameOver();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
