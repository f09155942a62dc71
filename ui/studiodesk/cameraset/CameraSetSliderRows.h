#pragma once

#include "studiodesk/cameraset/CameraSetSliderType.h"

#include <QString>

#include <array>

class CameraSetSliderWidget;
struct CameraSetShownLook;

// The window's slider rows, one per type: which row shows a type, what the
// rows show, and whether the keying rows take input. It stands alone
// because the rows only carry values; what a value does is the window's.
class CameraSetSliderRows
{
public:
    // Holds the row under the type its key names; a key of no type is not held.
    void file(const QString &key, CameraSetSliderWidget *row);
    // Null for a type of no row and for a row not built.
    CameraSetSliderWidget *row(CameraSetSliderType type) const;
    // The row's value, or held while the row is not built.
    int value(CameraSetSliderType type, int held) const;
    void show(CameraSetSliderType type, int value) const;
    // Every row shows its value of the look.
    void showLook(const CameraSetShownLook &shown) const;
    // The similarity, smoothness and key colour rows.
    void enableKeying(bool on) const;

private:
    std::array<CameraSetSliderWidget *, CameraSetSliderKeyColor> m_pSliders {};
};
