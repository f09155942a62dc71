#pragma once

#include "capture/CFileBase.h"

#include <QImage>

// A source that counts what its channel item asks of it and hands a small
// picture as its own.
class CountingSource : public CFileBase
{
public:
    bool startCapture() override
    {
        ++starts;
        return true;
    }
    bool stopCapture() override
    {
        ++stops;
        return true;
    }
    void clearImage() override { ++cleared; }
    void hideAppWindow() override { ++hidden; }
    bool resumeCapture() override
    {
        ++resumed;
        return true;
    }
    bool getImg(QImage &out) override
    {
        out = QImage(16, 9, QImage::Format_RGB32);
        out.fill(Qt::gray);
        return true;
    }

    int starts = 0;
    int stops = 0;
    int cleared = 0;
    int hidden = 0;
    int resumed = 0;
};
