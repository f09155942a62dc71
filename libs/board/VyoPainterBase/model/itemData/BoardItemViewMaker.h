#pragma once

namespace VyoPainterBase {

class BaseItemData;
class BoardItemView;

// Makes the view of an item's data by the kind of view it takes, so the data
// gets its view as it is built without knowing the view classes. The view
// layer installs one maker per kind as the library loads, before any item is
// made.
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

    // On the thread that loads the library, before any item is made.
    static void install(Kind kind, Make make);
    // The new view, bound to data; null for a kind without a maker.
    static BoardItemView *make(Kind kind, BaseItemData &data);

private:
    static Make *makers();
};

} // namespace VyoPainterBase
