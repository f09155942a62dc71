/*
 * Holds the fixed data for the adjustment rows in two kinds of table: one describes each slider
 * type, the others list which rows a page shows and in what order. A page is built by taking its
 * list from pageRows() and passing each entry's type and caption to info(), which adds the icon,
 * range, start value and pattern. The key in a page list leads back to the same type through
 * typeOfKey(), so both tables must spell it alike.
 */
#include "CameraSetSliderTable.h"

#include <QtGlobal>

#include <iterator>

namespace {

// Accepts 0 to 100 without leading zeros when matched as a whole: 7 and 100 pass, 07 and 101 do
// not.
const char kPercent[] = "(0|[1-9]?\\d|100)$";
// Accepts -50 to 50. A minus needs a number from 1 to 50 after it, so -0 is refused, as is 05.
const char kFifty[] = "^(?:-(?:[1-4]\\d|50|[1-9])|\\d|[1-4]\\d|50)$";
// Accepts 1 to 1000; 0 is refused because the range of these rows starts at 1.
const char kThousand[] = "^([1-9]|[1-9][0-9]|[1-9][0-9][0-9]|1000)$";

// Range and pattern describe the same limits and have to change together, along with the bounds
// CameraSetShownLook::of() clamps to. The start value must lie in the range, which is why the last
// three rows start at 1. Lookups go by type or key, so the order of entries does not matter.
const CameraSetSliderTable::Row kSliderKinds[] = {
    {CameraSetSliderBeauty, "BeautySlider", "%1/grinding.svg", 0, 100, 0, kPercent},
    {CameraSetSliderGrinding, "GrindingSlider", "%1/grinding.svg", 0, 100, 0, kPercent},
    {CameraSetSliderWhiten, "WhitenSlider", "%1/whiten.svg", 0, 100, 0, kPercent},
    {CameraSetSliderThinFace, "ThinfaceSlider", "%1/thin.svg", 0, 100, 0, kPercent},
    {CameraSetSliderLipstick, "Lipstick", "%1/lipstick.svg", 0, 100, 0, kPercent},
    {CameraSetSliderTransparency, "AlphaSlider", "%1/transparency.svg", 0, 100, 0, kPercent},
    {CameraSetSliderZoom, "ZoomSlider", "%1/zoom.svg", 0, 100, 0, kPercent},
    {CameraSetSliderSaturation, "SaturationSlider", "%1/saturation.svg", -50, 50, 0, kFifty},
    {CameraSetSliderContrast, "ContrastSlider", "%1/contrast.svg", -50, 50, 0, kFifty},
    {CameraSetSliderBrightness, "BrightnessSlider", "%1/brightness.svg", 0, 100, 0, kPercent},
    {CameraSetSliderSimilarity, "SimilaritySlider", "%1/similarity.svg", 1, 1000, 1, kThousand},
    {CameraSetSliderSmoothness, "SmoothnessSlider", "%1/smooth.svg", 1, 1000, 1, kThousand},
    {CameraSetSliderKeyColor, "SpillSlider", "%1/spill_reduction.svg", 1, 1000, 1, kThousand},
};

using PageRow = CameraSetSliderTable::PageRow;
// QT_TRANSLATE_NOOP only marks a caption for the translation tools and leaves the English text in
// the table. Whoever shows it has to translate it in the CameraSetWindow context.
const PageRow kChineseTouchUp[] = {
    {"GrindingSlider", QT_TRANSLATE_NOOP("CameraSetWindow", "Smooth"), CameraSetSliderGrinding, false},
    {"WhitenSlider", QT_TRANSLATE_NOOP("CameraSetWindow", "Whitening"), CameraSetSliderWhiten, false},
    {"ThinfaceSlider", QT_TRANSLATE_NOOP("CameraSetWindow", "Face Slimming"), CameraSetSliderThinFace, false},
    {"Lipstick", QT_TRANSLATE_NOOP("CameraSetWindow", "Lipstick"), CameraSetSliderLipstick, false},
};
const PageRow kTouchUp[] = {
    {"BeautySlider", QT_TRANSLATE_NOOP("CameraSetWindow", "Touch Up"), CameraSetSliderBeauty, false},
    {"Lipstick", QT_TRANSLATE_NOOP("CameraSetWindow", "Lipstick"), CameraSetSliderLipstick, false},
};
const PageRow kGreenScreen[] = {
    {"SimilaritySlider", QT_TRANSLATE_NOOP("CameraSetWindow", "Similarity"), CameraSetSliderSimilarity, false},
    {"SmoothnessSlider", QT_TRANSLATE_NOOP("CameraSetWindow", "Smoothness"), CameraSetSliderSmoothness, false},
    {"SpillSlider", QT_TRANSLATE_NOOP("CameraSetWindow", "Key Color Spill Reduction"), CameraSetSliderKeyColor,
     false},
};
// The two rows that run from -50 to 50 have a bar growing from the middle, so 0 shows as no bar on
// either side.
const PageRow kMore[] = {
    {"SaturationSlider", QT_TRANSLATE_NOOP("CameraSetWindow", "Saturation"), CameraSetSliderSaturation, true},
    {"ContrastSlider", QT_TRANSLATE_NOOP("CameraSetWindow", "Contrast"), CameraSetSliderContrast, true},
    {"AlphaSlider", QT_TRANSLATE_NOOP("CameraSetWindow", "Transparency"), CameraSetSliderTransparency, false},
    {"ZoomSlider", QT_TRANSLATE_NOOP("CameraSetWindow", "Zoom"), CameraSetSliderZoom, false},
    {"BrightnessSlider", QT_TRANSLATE_NOOP("CameraSetWindow", "Brightness"), CameraSetSliderBrightness, false},
};

// The length comes from the array type, so adding a row to a page list needs no count to be
// updated.
template <size_t N>
QVector<PageRow> rowsOf(const PageRow (&rows)[N])
{
    return QVector<PageRow>(std::begin(rows), std::end(rows));
}

} // namespace

QVector<CameraSetSliderTable::PageRow> CameraSetSliderTable::pageRows(Page page, bool chinese)
{
    switch (page) {
    case Page::TouchUp:
        return chinese ? rowsOf(kChineseTouchUp) : rowsOf(kTouchUp);
    case Page::GreenScreen:
        return rowsOf(kGreenScreen);
    case Page::More:
        return rowsOf(kMore);
    }
    // Reached only for a value that is none of the three pages.
    return {};
}

// The result points into the constant table, so it stays valid and must not be deleted.
const CameraSetSliderTable::Row *CameraSetSliderTable::row(CameraSetSliderType type)
{
    for (const Row &entry : kSliderKinds) {
        if (entry.type == type)
            return &entry;
    }
    return nullptr;
}

CameraSetSliderType CameraSetSliderTable::typeOfKey(const QString &key)
{
    for (const Row &entry : kSliderKinds) {
        if (key == QLatin1String(entry.key))
            return entry.type;
    }
    return CameraSetSliderNone;
}

CameraSetSliderInfo CameraSetSliderTable::info(CameraSetSliderType type, const QString &caption, bool bidirectional,
                                               const QString &resourceDir)
{
    CameraSetSliderInfo info;
    info.type = type;
    info.strTitle = caption;
    // An unknown type returns early with its type and caption set; the bidirectional argument is
    // then ignored.
    const Row *entry = row(type);
    if (!entry)
        return info;
    // A folder of ":/res" turns "%1/zoom.svg" into ":/res/zoom.svg".
    info.strIconPath = QString::fromLatin1(entry->icon).arg(resourceDir);
    info.iMin = entry->min;
    info.iMax = entry->max;
    info.iValue = entry->start;
    info.strRegExp = QString::fromLatin1(entry->pattern);
    info.bBidirectional = bidirectional;
    return info;
}
