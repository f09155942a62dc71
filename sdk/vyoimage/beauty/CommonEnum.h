#pragma once

#include <QObject>

// Enumerations whose names are looked up as text through the meta-object
// system.
class CommonEnum
{
    Q_GADGET

public:
    // The face stickers, named after their files: "sticker_bear.png" is BEAR.
    enum StickerType {
        NOSTICKER,
        BEAR,
        BEARD,
        BERET,
        CAT,
        CROWN,
        COW,
        CUTEGLASSES,
        DEER,
        FACEPLATES,
        FATHERCHRISTMAS,
        FULLMARK,
        RABBIT,
        GLASSES01,
        GLASSES02,
        GAUZEMASK,
        GOODSTUDY,
        IDEA,
        JOKER01,
        JOKER02,
        KOALA,
        MEDAL,
        MUSIC,
        PIKAQIU,
        PRINCE,
        PUMPKIN,
        SHEEP,
        SPACEMAN,
        SPY,
        STAR,
        SUN,
        WATERMELON,
        GIRL1,
        GIRL2,
        GIRL3,
        BOY1,
        BOY2,
        BOY3,
        NEWYEAR1,
        NEWYEAR2,
        SUBSCRIBE,
        BOWKNOT
    };
    Q_ENUM(StickerType)
};
