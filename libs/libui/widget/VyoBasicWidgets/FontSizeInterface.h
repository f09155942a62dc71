#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

// Write-pad navigation of a size picker: a current index (the entry in force)
// and a mark (-1 none) that next and back move and confirm makes current.
// Users never delete a picker through this interface.
class VYOBASICWIDGETS_EXPORT FontSizeInterface
{
public:
    FontSizeInterface() = default;
    FontSizeInterface(const FontSizeInterface &) = default;
    FontSizeInterface(FontSizeInterface &&) = default;
    FontSizeInterface &operator=(const FontSizeInterface &) = default;
    FontSizeInterface &operator=(FontSizeInterface &&) = default;

    virtual void nextWritePadSelect() = 0;
    virtual void backWritePadSelect() = 0;
    virtual void sureWritePadSelect() = 0;
    virtual int getCurrentIndex() = 0;
    virtual void setCurrenIndex(int index) = 0;
    virtual int getCurrentWritePadSelect() = 0;
    virtual void resetWritePadSelect() = 0;

protected:
    ~FontSizeInterface() = default;
};
