// Each kind of item's view: the table the model's BoardItemViewMaker reads.

#include "VyoPainterBase/model/itemData/BoardItemViewMaker.h"
#include "VyoPainterBase/model/itemData/ItemDataSkin.h"
#include "VyoPainterBase/model/itemData/ItemDataText.h"
#include "VyoPainterBase/view/itemView/ItemViewAudio.h"
#include "VyoPainterBase/view/itemView/ItemViewChalk.h"
#include "VyoPainterBase/view/itemView/ItemViewCircleArc.h"
#include "VyoPainterBase/view/itemView/ItemViewDistancePressureLine.h"
#include "VyoPainterBase/view/itemView/ItemViewEllipse.h"
#include "VyoPainterBase/view/itemView/ItemViewExtremePage.h"
#include "VyoPainterBase/view/itemView/ItemViewMarkpen.h"
#include "VyoPainterBase/view/itemView/ItemViewPixmap.h"
#include "VyoPainterBase/view/itemView/ItemViewPixmapCode.h"
#include "VyoPainterBase/view/itemView/ItemViewPolyline.h"
#include "VyoPainterBase/view/itemView/ItemViewPressureLine.h"
#include "VyoPainterBase/view/itemView/ItemViewRectangle.h"
#include "VyoPainterBase/view/itemView/ItemViewSimpleLine.h"
#include "VyoPainterBase/view/itemView/ItemViewSkin.h"
#include "VyoPainterBase/view/itemView/ItemViewTaskGood.h"
#include "VyoPainterBase/view/itemView/ItemViewText.h"
#include "VyoPainterBase/view/itemView/ItemViewTraceline.h"
#include "VyoPainterBase/view/itemView/ItemViewTriangle.h"
#include "VyoPainterBase/view/itemView/ItemViewVideo.h"

namespace VyoPainterBase {

namespace {

using Kind = BoardItemViewMaker::Kind;

// The maker runs from the data's own constructor, whose class is Data.
template <class View, class Data = BaseItemData>
BoardItemView *makeItemView(BaseItemData &data)
{
    // The cast is unchecked, so Data in a table row must be the class, or a base of the class,
    // whose constructor asks for the view. Most views take a plain BaseItemData and use the
    // default; the skin and text views take their own data class. The new view is returned as a
    // raw pointer and nothing here keeps or frees it.
    return new View(static_cast<Data *>(&data));
}

} // namespace

// Each row ties a kind to an instantiation of makeItemView, and the kind is stored in the row
// itself. A new kind needs its view's header included above and a row here; if the view's
// constructor takes a more specific data class, name that class as the second template argument,
// or the row will not compile.
const BoardItemViewMaker::Row kItemViewMakers[] = {
    {Kind::Audio, &makeItemView<ItemViewAudio>},
    {Kind::Chalk, &makeItemView<ItemViewChalk>},
    {Kind::CircleArc, &makeItemView<ItemViewCircleArc>},
    {Kind::DistancePressureLine, &makeItemView<ItemViewDistancePressureLine>},
    {Kind::Ellipse, &makeItemView<ItemViewEllipse>},
    {Kind::ExtremePage, &makeItemView<ItemViewExtremePage>},
    {Kind::Markpen, &makeItemView<ItemViewMarkpen>},
    {Kind::Pixmap, &makeItemView<ItemViewPixmap>},
    {Kind::PixmapCode, &makeItemView<ItemViewPixmapCode>},
    {Kind::Polyline, &makeItemView<ItemViewPolyline>},
    {Kind::PressureLine, &makeItemView<ItemViewPressureLine>},
    {Kind::Rectangle, &makeItemView<ItemViewRectangle>},
    {Kind::SimpleLine, &makeItemView<ItemViewSimpleLine>},
    {Kind::Skin, &makeItemView<ItemViewSkin, ItemDataSkin>},
    {Kind::TaskGood, &makeItemView<ItemViewTaskGood>},
    {Kind::Text, &makeItemView<ItemViewText, ItemDataText>},
    {Kind::Traceline, &makeItemView<ItemViewTraceline>},
    {Kind::Triangle, &makeItemView<ItemViewTriangle>},
    {Kind::Video, &makeItemView<ItemViewVideo>},
};
// Derived from the array, so adding a row needs no second edit; the 19 rows above give 19.
const int kItemViewMakerCount = int(sizeof(kItemViewMakers) / sizeof(kItemViewMakers[0]));
// Stops the build when the number of rows differs from Kind::Count. It compares totals only, so a
// kind listed twice while another is left out still passes; check the kinds themselves when
// editing the table.
static_assert(sizeof(kItemViewMakers) / sizeof(kItemViewMakers[0]) == size_t(BoardItemViewMaker::Kind::Count),
              "every kind of item view has its maker");

} // namespace VyoPainterBase
