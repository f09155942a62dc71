/*
 * Keeps a pointer to each slider row in an array slot found from its type, and passes values
 * between the window and those rows. A row is filed by key, which the slider table turns into a
 * type; after that, access is by type. Slots stay null until a row is filed, and calls for such a
 * type do nothing or return the caller's fallback. The rows are not owned or deleted here.
 */
#include "CameraSetSliderRows.h"

#include "studiodesk/cameraset/CameraSetShownLook.h"
#include "studiodesk/cameraset/CameraSetSliderTable.h"
#include "studiodesk/cameraset/CameraSetSliderWidget.h"

#include <utility>

// Filing a second row under the same key replaces the first.
void CameraSetSliderRows::file(const QString &key, CameraSetSliderWidget *row)
{
    const CameraSetSliderType filed = CameraSetSliderTable::typeOfKey(key);
    if (filed != CameraSetSliderNone)
        m_pSliders[size_t(filed - 1)] = row;
}

CameraSetSliderWidget *CameraSetSliderRows::row(CameraSetSliderType type) const
{
    // Types start at 1 and slots at 0, so type 13 is in slot 12. The check keeps type 0 from
    // becoming index -1.
    return type >= CameraSetSliderBeauty && type <= CameraSetSliderKeyColor ? m_pSliders[size_t(type - 1)] : nullptr;
}

int CameraSetSliderRows::value(CameraSetSliderType type, int held) const
{
    CameraSetSliderWidget *shown = row(type);
    return shown ? shown->value() : held;
}

void CameraSetSliderRows::show(CameraSetSliderType type, int value) const
{
    if (CameraSetSliderWidget *shown = row(type))
        shown->setValue(value);
}

void CameraSetSliderRows::showLook(const CameraSetShownLook &shown) const
{
    // Both the single beauty level and the three separate levels are listed; show() passes over
    // those whose rows were not filed.
    const std::pair<CameraSetSliderType, int> rows[] = {
        {CameraSetSliderGrinding, shown.grinding},    {CameraSetSliderWhiten, shown.whiten},
        {CameraSetSliderThinFace, shown.thinFace},    {CameraSetSliderBeauty, shown.beauty},
        {CameraSetSliderLipstick, shown.lipstick},    {CameraSetSliderTransparency, shown.transparency},
        {CameraSetSliderZoom, shown.zoom},            {CameraSetSliderSaturation, shown.saturation},
        {CameraSetSliderContrast, shown.contrast},    {CameraSetSliderBrightness, shown.brightness},
        {CameraSetSliderSimilarity, shown.similarity}, {CameraSetSliderSmoothness, shown.smoothness},
        {CameraSetSliderKeyColor, shown.colorReduce}};
    for (const auto &entry : rows)
        show(entry.first, entry.second);
}

// The state is not remembered, so a row filed later needs another call.
void CameraSetSliderRows::enableKeying(bool on) const
{
    for (CameraSetSliderType type : {CameraSetSliderSimilarity, CameraSetSliderSmoothness, CameraSetSliderKeyColor}) {
        if (CameraSetSliderWidget *shown = row(type))
            shown->setSliderDisabled(!on);
    }
}
