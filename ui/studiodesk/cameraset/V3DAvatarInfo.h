#pragma once

#include <QString>

// One 3D avatar of the catalogue, keyed by its id at the web service. The
// poster and the model live in the catalogue's cache folder under their names.
struct V3DAvatarInfo
{
    QString virtualID;
    QString posterName;
    int order = 0;   // 1-based position in the last list the web service sent
    QString modelName;
    QString modelLink;
    QString modelMD5;
    bool downloadstate = false;   // the model file is on disk and intact
};
