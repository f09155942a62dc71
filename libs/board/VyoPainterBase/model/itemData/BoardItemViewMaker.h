#pragma once

namespace VyoPainterBase {

class BaseItemData;
class BoardItemView;

// Makes the view of an item's data by the kind of view it takes, so the data
// gets its view as it is built without knowing the view classes.
class BoardItemViewMaker
{
public:
    enum class Kind {
        Audio,
        Chalk,
        CircleArc,
        DistancePressureLine,
        Ellipse,
        ExtremePage,
        Markpen,
        Pixmap,
        PixmapCode,
        Polyline,
        PressureLine,
        Rectangle,
        SimpleLine,
        Skin,
        TaskGood,
        Text,
        Traceline,
        Triangle,
        Video,
        Count
    };
    using Make = BoardItemView *(*)(BaseItemData &data);
    struct Row
    {
        Kind kind;
        Make make;
    };

    // The new view, bound to data; null for a kind without a maker.
    static BoardItemView *make(Kind kind, BaseItemData &data);
};

// One row per kind, written beside the view classes it makes
// (view/itemView/ItemViewMakers.cpp): the model names the table and the view
// layer fills it, so no item data includes a view.
extern const BoardItemViewMaker::Row kItemViewMakers[];
extern const int kItemViewMakerCount;

} // namespace VyoPainterBase
