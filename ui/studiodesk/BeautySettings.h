#pragma once

#include <QString>

// The beauty values of an earlier-interface camera channel.
struct BeautySettings
{
    QString dynamicStickerSel;
    int whiten = 0;
    int thinface = 0;
    int grinding = 0;
};
