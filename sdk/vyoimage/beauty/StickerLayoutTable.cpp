/*
 * Keeps sticker placements as JSON text inside the library and looks them up by sticker name. The
 * text is parsed once, at the first lookup, and later lookups share the parsed table. An entry
 * carries either an anchor with its two flags or a pair of offsets, beside the scales and the
 * landmark index that all have. OpenglStickerFilter::loadLayout reads an entry member by member
 * and takes 0 for what is absent, so an entry may leave out what does not apply to it.
 */
#include "StickerLayoutTable.h"

#include <QJsonDocument>

namespace {

// How each sticker sits on a face; "medal", "music" and "pig" are placed by
// offsets instead of an anchor.
const char kLayoutText[] = R"({
    "bear": {"base_x_scale": 1.3, "base_y_scale": 1.5, "center_index": 52, "sticker_anchor_x": 0.5, "sticker_anchor_y": 0.7, "sticker_scaled": 0, "angle_limit": 0},
    "beret": {"base_x_scale": 1.6, "base_y_scale": 1.8, "center_index": 52, "sticker_anchor_x": 0.515, "sticker_anchor_y": 0.92, "sticker_scaled": 0, "angle_limit": 1},
    "cat": {"base_x_scale": 1.5, "base_y_scale": 1.5, "center_index": 54, "sticker_anchor_x": 0.5, "sticker_anchor_y": 0.9, "sticker_scaled": 0, "angle_limit": 0},
    "cow": {"base_x_scale": 1.9, "base_y_scale": 1.9, "center_index": 51, "sticker_anchor_x": 0.7, "sticker_anchor_y": 0.73, "sticker_scaled": 0, "angle_limit": 0},
    "cuteglasses": {"base_x_scale": 1.0, "base_y_scale": 1.0, "center_index": 51, "sticker_anchor_x": 0.5, "sticker_anchor_y": 0.6, "sticker_scaled": 0, "angle_limit": 1},
    "deer": {"base_x_scale": 1.5, "base_y_scale": 1.95, "center_index": 51, "sticker_anchor_x": 0.5, "sticker_anchor_y": 0.65, "sticker_scaled": 0, "angle_limit": 0},
    "faceplates": {"base_x_scale": 1.4, "base_y_scale": 1.5, "center_index": 51, "sticker_anchor_x": 0.58, "sticker_anchor_y": 0.48, "sticker_scaled": 1, "angle_limit": 0},
    "fullmark": {"base_x_scale": 1.5, "base_y_scale": 1.5, "center_index": 51, "sticker_anchor_x": 0.7, "sticker_anchor_y": 0.78, "sticker_scaled": 0, "angle_limit": 0},
    "glasses01": {"base_x_scale": 1.1, "base_y_scale": 1.1, "center_index": 51, "sticker_anchor_x": 0.5, "sticker_anchor_y": 0.18, "sticker_scaled": 0, "angle_limit": 1},
    "goodstudy": {"base_x_scale": 2.2, "base_y_scale": 1.95, "center_index": 51, "sticker_anchor_x": 0.7, "sticker_anchor_y": 0.75, "sticker_scaled": 0, "angle_limit": 0},
    "idea": {"base_x_scale": 1.4, "base_y_scale": 1.8, "center_index": 45, "sticker_anchor_x": 0.85, "sticker_anchor_y": 0.7, "sticker_scaled": 1, "angle_limit": 0},
    "joker01": {"base_x_scale": 1.7, "base_y_scale": 2, "center_index": 54, "sticker_anchor_x": 0.48, "sticker_anchor_y": 0.97, "sticker_scaled": 0, "angle_limit": 0},
    "joker02": {"base_x_scale": 1.8, "base_y_scale": 2.36, "center_index": 51, "sticker_anchor_x": 0.5, "sticker_anchor_y": 0.72, "sticker_scaled": 0, "angle_limit": 0},
    "koala": {"base_x_scale": 1.82, "base_y_scale": 2.24, "center_index": 52, "sticker_anchor_x": 0.53, "sticker_anchor_y": 0.75, "sticker_scaled": 0, "angle_limit": 0},
    "medal": {"base_x_scale": 0.7, "base_y_scale": 0.7, "center_index": 54, "offset_x_scale_factor": 0.5, "offset_y_scale_factor": 0.25},
    "music": {"base_x_scale": 0.7, "base_y_scale": 0.7, "center_index": 54, "offset_x_scale_factor": -0.05, "offset_y_scale_factor": 2.0},
    "pig": {"base_x_scale": 0.7, "base_y_scale": 0.7, "center_index": 54, "offset_x_scale_factor": -0.05, "offset_y_scale_factor": 2.0},
    "pikaqiu": {"base_x_scale": 1.8, "base_y_scale": 2.4, "center_index": 51, "sticker_anchor_x": 0.7, "sticker_anchor_y": 0.8, "sticker_scaled": 0, "angle_limit": 0},
    "pumpkin": {"base_x_scale": 2, "base_y_scale": 2, "center_index": 79, "sticker_anchor_x": 0.51, "sticker_anchor_y": 0.8, "sticker_scaled": 1, "angle_limit": 0},
    "rabbit": {"base_x_scale": 2.1, "base_y_scale": 2.4, "center_index": 54, "sticker_anchor_x": 0.51, "sticker_anchor_y": 0.87, "sticker_scaled": 0, "angle_limit": 0},
    "spaceman": {"base_x_scale": 1.8, "base_y_scale": 1.6, "center_index": 79, "sticker_anchor_x": 0.5, "sticker_anchor_y": 0.75, "sticker_scaled": 1, "angle_limit": 0},
    "star": {"base_x_scale": 1.3, "base_y_scale": 1.8, "center_index": 51, "sticker_anchor_x": 0.51, "sticker_anchor_y": 0.6, "sticker_scaled": 0, "angle_limit": 0},
    "watermelon": {"base_x_scale": 1.8, "base_y_scale": 1.8, "center_index": 79, "sticker_anchor_x": 0.46, "sticker_anchor_y": 0.75, "sticker_scaled": 1, "angle_limit": 0},
    "girl1": {"base_x_scale": 2.4, "base_y_scale": 2.0, "center_index": 79, "sticker_anchor_x": 0.5, "sticker_anchor_y": 0.75, "sticker_scaled": 1, "angle_limit": 0},
    "girl2": {"base_x_scale": 2.4, "base_y_scale": 2.0, "center_index": 79, "sticker_anchor_x": 0.5, "sticker_anchor_y": 0.75, "sticker_scaled": 1, "angle_limit": 0},
    "girl3": {"base_x_scale": 2.4, "base_y_scale": 2.0, "center_index": 79, "sticker_anchor_x": 0.5, "sticker_anchor_y": 0.75, "sticker_scaled": 1, "angle_limit": 0},
    "boy1": {"base_x_scale": 2.4, "base_y_scale": 2.0, "center_index": 79, "sticker_anchor_x": 0.5, "sticker_anchor_y": 0.75, "sticker_scaled": 1, "angle_limit": 0},
    "boy2": {"base_x_scale": 2.4, "base_y_scale": 2.0, "center_index": 79, "sticker_anchor_x": 0.5, "sticker_anchor_y": 0.75, "sticker_scaled": 1, "angle_limit": 0},
    "boy3": {"base_x_scale": 2.4, "base_y_scale": 2.0, "center_index": 79, "sticker_anchor_x": 0.5, "sticker_anchor_y": 0.75, "sticker_scaled": 1, "angle_limit": 0},
    "newyear1": {"base_x_scale": 1.65, "base_y_scale": 2.05, "center_index": 51, "sticker_anchor_x": 0.5, "sticker_anchor_y": 0.75, "sticker_scaled": 0, "angle_limit": 0},
    "newyear2": {"base_x_scale": 1.5, "base_y_scale": 1, "center_index": 51, "sticker_anchor_x": 0.2, "sticker_anchor_y": 1.4, "sticker_scaled": 1, "angle_limit": 0},
    "subscribe": {"base_x_scale": 1.5, "base_y_scale": 1.5, "center_index": 51, "sticker_anchor_x": 0.8, "sticker_anchor_y": 1.4, "sticker_scaled": 0, "angle_limit": 0},
    "bowknot": {"base_x_scale": 1.9, "base_y_scale": 1.6, "center_index": 79, "sticker_anchor_x": 0.5, "sticker_anchor_y": 1.15, "sticker_scaled": 1, "angle_limit": 0}
})";

} // namespace

// Hands out the raw JSON, the same characters that entry() parses, so an edit to the table shows
// in both. The pointer is to a constant array that lives as long as the library is loaded; the
// caller must not free it.
const char *StickerLayoutTable::text()
{
    return kLayoutText;
}

// Names match exactly, case included: "bear" is found and "BEAR" is not. loadLayout lowers the
// enumerator's name before it asks, so the key of a new sticker has to be that name in lower case.
// The object comes back by value, and a caller may change it without touching the table.
QJsonObject StickerLayoutTable::entry(const QString &name)
{
    // A local static is set up on the first call, and C++ makes other threads wait until that is
    // done. A parse error is not reported: fromJson then gives a null document and object() an
    // empty table, so one misplaced comma in the text would leave every sticker without a layout,
    // not just the entry it stands in.
    static const QJsonObject table = QJsonDocument::fromJson(QByteArray(kLayoutText)).object();
    // An unknown name gives an undefined value, which toObject turns into an empty object;
    // loadLayout takes that emptiness as "no layout". "koala" gives an object of seven members,
    // "medal" one of five.
    return table.value(name).toObject();
}
