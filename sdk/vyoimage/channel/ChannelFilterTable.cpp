/*
 * Turns the untyped records of the add and parameter calls into a Request, and keeps a channel's
 * filter objects and parameter sets by kind. Rows drive the first half: the kind, with a code for
 * parameter calls, picks a reader that casts the record to its struct and fills in what the
 * channel is to be told. The second half is two maps under one mutex, filled and emptied
 * independently, so a kind may have parameters without an entry or the reverse.
 */
#include "ChannelFilterTable.h"

#include "background/BgOperatorBase.h"
#include "beauty/BeautyFilterBase.h"

#include <QMutexLocker>

#include <type_traits>

namespace {

using Request = ChannelFilterTable::Request;
using ParameterSet = ChannelFilterTable::ParameterSet;

// How a record's face-detection argument is taken.
enum class FaceFlag { Fixed, FromRecord };

struct KindRow
{
    int kind;
    int bits;
    bool faceDetector;
};

// The kinds a channel installs, their installed-kind bits and whether they
// need the channel's face detector.
const KindRow kKindRows[] = {
    {SLIM_FACE_FILTER, 3, true},
    {SKIN_SMOOTHING_FILTER, 1, true},
    {RED_LIPS_FILTER, 1, true},
    {WHITENING_FILTER, 2, true},
    {STICKER_FILTER, 7, true},
    {BASIC_IMAGE_FILTER, 9, false},
    {HSV_BACKGROUND_FILTER, 4, false},
    {RGB_BACKGROUND_FILTER, 5, false},
    {EDGE_COLOR_BACKGROUND_FILTER, 5, false},
    {VIRTUAL_BACKGROUND_FILTER, 8, false},
    {AVATAR_3D_FILTER, 11, true},
    {SMOOTH_WHITENING_FILTER, 10, true},
};

const KindRow *kindRow(int kind)
{
    for (const KindRow &row : kKindRows) {
        if (row.kind == kind)
            return &row;
    }
    return nullptr;
}

// Asks for a picture only when the record names one or sets a flag. An empty path with blur set
// still goes through, as the flags alone can describe a background; with nothing set, sendPicture
// stays false.
void requestPicture(Request &request, const std::string &path, bool blur, bool transparent, bool greenScreen)
{
    if (path.empty() && !blur && !transparent && !greenScreen)
        return;
    request.sendPicture = true;
    request.picture = {path, blur, transparent, greenScreen};
}

// Shared reader for records with a single strength, which becomes the one parameter under the
// given key. Face detection is on unless FromRecord lets the record's flag decide. The caller must
// name the record's true type, since the void pointer is cast unchecked.
template <typename Record>
Request strength(const void *record, const char *key, FaceFlag face)
{
    const auto &r = *static_cast<const Record *>(record);
    Request request;
    request.parameters = {{key, r.strength}};
    request.add = true;
    request.faceDetect = true;
    if constexpr (!std::is_same<Record, _filter1_param>::value) {
        if (face == FaceFlag::FromRecord)
            request.faceDetect = r.isFaceDetect;
    }
    return request;
}

Request slimFace(const void *record, FaceFlag)
{
    return strength<_filter1_param>(record, FilterKey::kSlimFaceStrength, FaceFlag::Fixed);
}

Request smoothing(const void *record, FaceFlag face)
{
    return strength<_filter2_param>(record, FilterKey::kSmoothStrength, face);
}

// Fixed keeps face detection on for a parameter call whatever the record's flag says;
// readAddRecord overwrites the result with that flag afterwards.
Request redLips(const void *record, FaceFlag)
{
    return strength<_filter3_param>(record, FilterKey::kRedlipsStrength, FaceFlag::Fixed);
}

Request whitening(const void *record, FaceFlag face)
{
    return strength<_filter4_param>(record, FilterKey::kWhiteningStrength, face);
}

Request smoothWhitening(const void *record, FaceFlag face)
{
    return strength<_filter2_param>(record, FilterKey::kSmoothWhiteningStrength, face);
}

Request sticker(const void *record, FaceFlag)
{
    const auto &r = *static_cast<const _filter5_param *>(record);
    Request request;
    request.add = true;
    request.faceDetect = true;
    requestPicture(request, r.path, false, false, false);
    return request;
}

Request basicImage(const void *record, FaceFlag)
{
    const auto &r = *static_cast<const _filter6_param *>(record);
    Request request;
    request.add = true;
    // The set holds doubles, so a bool flag goes in as 0 or 1. The values are sent together
    // because storeParameters replaces a kind's set: a partial one would lose the rest.
    request.parameters = {
        {FilterKey::kScaleStrength, r.scale},
        {FilterKey::kBrightnessStrength, r.brightness},
        {FilterKey::kContrastStrength, r.contrast},
        {FilterKey::kSaturationStrength, r.saturation},
        {FilterKey::kAlphaStrength, r.alpha},
        {FilterKey::kRotationX, r.rotationX},
        {FilterKey::kRotationY, r.rotationY},
        {FilterKey::kRotationZ, r.rotationZ},
        {FilterKey::kCornerRadius, r.cornerRadius},
        {FilterKey::kIsMirrored, r.isMirrored},
        {FilterKey::kIsRoundCamera, r.isRoundCamera},
        {FilterKey::kIsClip, r.isClip},
        {FilterKey::kChannelWidth, r.channelWidth},
        {FilterKey::kChannelHeight, r.channelHeight},
        {FilterKey::kResWidth, r.resWidth},
        {FilterKey::kResHeight, r.resHeight},
        {FilterKey::kCenterXOffset, r.centerXOffset},
        {FilterKey::kCenterYOffset, r.centerYOffset},
        {FilterKey::kFileType, r.fileType},
        {FilterKey::kFirstPageWidth, r.firstPageWidth},
        {FilterKey::kFirstPageHeight, r.firstPageHeight},
    };
    return request;
}

// Leaves add false, so a parameter call does not ask for this kind to be installed, while
// readAddRecord sets add itself. The same holds for rgbKey, edgeColour and pathOnly.
Request hsvKey(const void *record, FaceFlag)
{
    const auto &r = *static_cast<const _filter7_param *>(record);
    Request request;
    request.parameters = {{FilterKey::kHsvH, r.hsvH}, {FilterKey::kHsvS, r.hsvS}, {FilterKey::kHsvV, r.hsvV}};
    requestPicture(request, r.bgImgPath, false, false, false);
    return request;
}

Request rgbKey(const void *record, FaceFlag)
{
    const auto &r = *static_cast<const _filter8_param *>(record);
    Request request;
    request.parameters = {{"rgb_r", r.rgbR},
                          {"rgb_g", r.rgbG},
                          {"rgb_b", r.rgbB},
                          {FilterKey::kSimilarity, r.similarity},
                          {FilterKey::kSmoothness, r.smoothness},
                          {FilterKey::kSpill, r.spill}};
    requestPicture(request, r.bgImgPath, false, false, false);
    return request;
}

Request edgeColour(const void *record, FaceFlag)
{
    const auto &r = *static_cast<const _filter9_param *>(record);
    Request request;
    requestPicture(request, r.bgImgPath, r.isBgBlured, false, false);
    return request;
}

// Kinds 9 (add call), 10 and 11: a record that begins with the picture path.
Request pathOnly(const void *record, FaceFlag)
{
    const auto &r = *static_cast<const _filter10_param *>(record);
    Request request;
    requestPicture(request, r.bgImgPath, false, false, false);
    return request;
}

Request virtualBackgroundPicture(const void *record, FaceFlag)
{
    const auto &r = *static_cast<const _virtual_background_param *>(record);
    Request request;
    request.add = true;
    requestPicture(request, r.bgImgPath, r.isBgBlured, r.isBgTransparent, r.isGreenScreen);
    return request;
}

Request virtualBackgroundKey(const void *record, FaceFlag)
{
    const auto &r = *static_cast<const _virtual_background_param *>(record);
    Request request;
    request.add = true;
    request.parameters = {{FilterKey::kSimilarity, r.similarity},
                          {FilterKey::kSmoothness, r.smoothness},
                          {FilterKey::kSpill, r.spill}};
    return request;
}

ChannelFilterTable::AvatarModel avatarModel(const _virtual_avatar_param &r)
{
    return {r.modelPath, r.bgImgPath, r.loadingImgPath, r.isPaused, r.isBgBlured, r.isBgTransparent};
}

// Carries the model over whatever its paths hold, so a call that only changes the pause flag gets
// through even with an empty model path. addAvatar is stricter and sets sendAvatar instead.
Request avatarParameters(const void *record, FaceFlag)
{
    Request request;
    request.add = true;
    request.initAvatar = true;
    request.avatar = avatarModel(*static_cast<const _virtual_avatar_param *>(record));
    return request;
}

using Reader = Request (*)(const void *, FaceFlag);

struct ParameterRow
{
    int kind;
    int code;
    Reader read;
};

// setChannelFilterParas: which (kind, code) pairs are read, and how.
const ParameterRow kParameterRows[] = {
    {SLIM_FACE_FILTER, SLIM_FACE_STRENGTH_PARAS, slimFace},
    {SKIN_SMOOTHING_FILTER, SMOOTH_STRENGTH_PARAS, smoothing},
    {RED_LIPS_FILTER, RED_LIPS_STRENGTH_PARAS, redLips},
    {WHITENING_FILTER, WHITENING_STRENGTH_PARAS, whitening},
    {SMOOTH_WHITENING_FILTER, SMOOTH_WHITENING_STRENGTH_PARAS, smoothWhitening},
    {STICKER_FILTER, STICKER_PATH_PARAS, sticker},
    {BASIC_IMAGE_FILTER, BASIC_IMAGE_PARAS, basicImage},
    {HSV_BACKGROUND_FILTER, HSV_KEY_PARAS, hsvKey},
    {RGB_BACKGROUND_FILTER, RGB_KEY_PARAS, rgbKey},
    {EDGE_COLOR_BACKGROUND_FILTER, EDGE_COLOR_BACKGROUND_PARAS, edgeColour},
    {BACKGROUND_PICTURE_FILTER, BACKGROUND_PICTURE_PARAS, pathOnly},
    {VIRTUAL_BACKGROUND_FILTER, VIRTUAL_BACKGROUND_PICTURE_PARAS, virtualBackgroundPicture},
    {VIRTUAL_BACKGROUND_FILTER, VIRTUAL_BACKGROUND_KEY_PARAS, virtualBackgroundKey},
    {AVATAR_3D_FILTER, AVATAR_3D_PARAS, avatarParameters},
};

// addChannelImageFilter: read by kind; an add always adds.
Request addAvatar(const void *record, FaceFlag)
{
    const auto &r = *static_cast<const _virtual_avatar_param *>(record);
    Request request;
    // A model is sent only with something behind it: a picture, blur or transparency. With
    // modelPath set, no background path and both flags false, sendAvatar stays false, yet
    // readAddRecord still adds the kind.
    if (!r.modelPath.empty() && (!r.bgImgPath.empty() || r.isBgBlured || r.isBgTransparent)) {
        request.sendAvatar = true;
        request.avatar = avatarModel(r);
    }
    return request;
}

// Starts from the key request for its add flag and parameters, then copies over just the picture
// fields. Returning the picture request instead would lose similarity, smoothness and spill.
Request addVirtualBackground(const void *record, FaceFlag face)
{
    Request request = virtualBackgroundKey(record, face);
    const Request picture = virtualBackgroundPicture(record, face);
    request.sendPicture = picture.sendPicture;
    request.picture = picture.picture;
    return request;
}

struct AddRow
{
    int kind;
    Reader read;
};

// The edge-colour kind uses pathOnly here but edgeColour in the parameter rows, so an add call
// does not read its blur flag: blur with an empty path sends no picture.
const AddRow kAddRows[] = {
    {SLIM_FACE_FILTER, slimFace},
    {SKIN_SMOOTHING_FILTER, smoothing},
    {RED_LIPS_FILTER, redLips},
    {WHITENING_FILTER, whitening},
    {SMOOTH_WHITENING_FILTER, smoothWhitening},
    {STICKER_FILTER, sticker},
    {BASIC_IMAGE_FILTER, basicImage},
    {HSV_BACKGROUND_FILTER, hsvKey},
    {RGB_BACKGROUND_FILTER, rgbKey},
    {EDGE_COLOR_BACKGROUND_FILTER, pathOnly},
    {BACKGROUND_PICTURE_FILTER, pathOnly},
    {BACKGROUND_ONLY_FILTER, pathOnly},
    {VIRTUAL_BACKGROUND_FILTER, addVirtualBackground},
    {AVATAR_3D_FILTER, addAvatar},
};

} // namespace

Request ChannelFilterTable::readParameterRecord(int kind, int code, const void *record)
{
    if (!record)
        return {};
    for (const ParameterRow &row : kParameterRows) {
        if (row.kind == kind && row.code == code)
            return row.read(record, FaceFlag::FromRecord);
    }
    return {};
}

Request ChannelFilterTable::readAddRecord(int kind, const void *record)
{
    if (!record)
        return {};
    for (const AddRow &row : kAddRows) {
        if (row.kind != kind)
            continue;
        // The add call takes the red-lips record's flag too.
        Request request = row.read(record, FaceFlag::FromRecord);
        if (kind == RED_LIPS_FILTER)
            request.faceDetect = static_cast<const _filter3_param *>(record)->isFaceDetect;
        // Set here because some readers leave add false. For the two background kinds that stay
        // out of the table sendParameters becomes false, so their empty parameter set is not sent
        // on.
        request.add = true;
        request.sendParameters = entersTable(kind);
        return request;
    }
    return {};
}

int ChannelFilterTable::kindBits(int kind)
{
    const KindRow *row = kindRow(kind);
    return row ? row->bits : 0;
}

bool ChannelFilterTable::needsFaceDetector(int kind)
{
    const KindRow *row = kindRow(kind);
    return row && row->faceDetector;
}

bool ChannelFilterTable::entersTable(int kind)
{
    return kind != BACKGROUND_PICTURE_FILTER && kind != BACKGROUND_ONLY_FILTER;
}

ChannelFilterTable::ChannelFilterTable() = default;

ChannelFilterTable::~ChannelFilterTable() = default;

// Returns a copy in ascending kind order, the order of the map's keys. Another thread gets a
// snapshot, which may be out of date once the lock is released.
std::vector<int> ChannelFilterTable::kinds() const
{
    QMutexLocker lock(&m_mutex);
    std::vector<int> kinds;
    for (const auto &entry : m_filters)
        kinds.push_back(entry.first);
    return kinds;
}

bool ChannelFilterTable::holds(int kind) const
{
    QMutexLocker lock(&m_mutex);
    return m_filters.count(kind) > 0;
}

// Copies the set out under the lock, so the caller can go on reading it while another thread
// stores a new one. When the kind has none, set keeps what it held before.
bool ChannelFilterTable::parameters(int kind, ParameterSet &set) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_parameters.find(kind);
    if (it == m_parameters.end())
        return false;
    set = it->second;
    return true;
}

// Replaces the whole set: storing {b: 2} after {a: 1} leaves only b. The kind needs no entry in
// m_filters for this.
void ChannelFilterTable::storeParameters(int kind, const ParameterSet &set)
{
    QMutexLocker lock(&m_mutex);
    m_parameters[kind] = set;
}

void ChannelFilterTable::forgetParameters(int kind)
{
    QMutexLocker lock(&m_mutex);
    m_parameters.erase(kind);
}

void ChannelFilterTable::install(int kind, std::unique_ptr<BeautyFilterBase> filter,
                                 std::unique_ptr<BgOperatorBase> op)
{
    // Declared before the locker, so it is destroyed after it, as locals go in reverse order.
    // Swapping the two lines would run the replaced objects' destructors under the lock and keep
    // other threads waiting for them.
    Objects gone;
    QMutexLocker lock(&m_mutex);
    Objects &entry = m_filters[kind];
    gone = std::move(entry);
    entry.filter = std::move(filter);
    entry.op = std::move(op);
    m_installedBits |= kindBits(kind);
}

// Objects are deleted once the lock is released.
void ChannelFilterTable::erase(int kind)
{
    Objects gone;
    QMutexLocker lock(&m_mutex);
    const auto it = m_filters.find(kind);
    if (it == m_filters.end())
        return;
    // Erasing the entry directly would destroy its objects under the lock. The kind's parameter
    // set is left alone; forgetParameters drops that.
    gone = std::move(it->second);
    m_filters.erase(it);
}

void ChannelFilterTable::clear()
{
    std::map<int, Objects> gone;
    QMutexLocker lock(&m_mutex);
    gone.swap(m_filters);
}

// Null both for a kind without an entry and for an entry without a filter object; holds tells the
// two apart. The table keeps ownership, so the pointer is good only until the kind is installed
// again, erased or cleared.
BeautyFilterBase *ChannelFilterTable::filter(int kind) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_filters.find(kind);
    return it == m_filters.end() ? nullptr : it->second.filter.get();
}

BgOperatorBase *ChannelFilterTable::backgroundOperator(int kind) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_filters.find(kind);
    return it == m_filters.end() ? nullptr : it->second.op.get();
}

bool ChannelFilterTable::isEmpty() const
{
    QMutexLocker lock(&m_mutex);
    return m_filters.empty();
}

bool ChannelFilterTable::holdsOnlyMarker() const
{
    QMutexLocker lock(&m_mutex);
    // The size test comes first, so begin is not dereferenced on an empty map. The marker with one
    // other kind makes a size of 2 and gives false.
    return m_filters.size() == 1 && m_filters.begin()->first == NO_IMAGE_FILTER;
}
