/*
 * Turns fixed tables into the button records, tool lists and slot maps a circle menu is built
 * from. The constructor fills what is the same for each circle type; the type-dependent getters
 * turn m_circleType into a table column when called, so a result fetched before setCircleType
 * keeps the old type's tools. Slot maps may name tools the type does not show, and
 * CircleBarLayout::refresh drops those absent from both allow lists. A new tool therefore needs an
 * allow entry and a slot to reach a ring, and a row in initInfo for its label and images.
 */
#include "CircleBarConfig.h"

#include "ToolBarWidgets/ToolConfig.h"

namespace {

// One tool's record in plain literals, which initInfo turns into a CircleBarButtonConfig.
struct CircleBarRow
{
    const QString *tool;
    const char *label;   // translated in the context "CircleBarConfig"
    // Normal, active and disabled image, in this order; a tool without separate artwork repeats a
    // path.
    const char *images[3];
    int index;
    bool isMomentary;
    bool isKeepChecked;
};

// Columns of the type tables: types 0 and 4, 1, 2, 3, 5, any other value.
constexpr int kTypeColumns = 6;

// Per column: 'o' shown and enabled, 'x' shown and disabled, '-' not shown.
struct BaseToolAllow
{
    // An address instead of a copy, so the table does not depend on ToolConfig's strings being
    // constructed first; they are read only when a getter follows the pointer.
    const QString *tool;
    // One character per column plus the terminating zero. A shorter literal still compiles and
    // leaves zeros, which getBaseButtonsAllow takes as shown and disabled, because they are
    // neither '-' nor 'o'.
    const char states[kTypeColumns + 1];
};

// Read a row by column, not by type number. ButtonHandup with "--oxoo" is absent for types 0, 4
// and 1, enabled for 2, disabled for 3, and enabled for 5 and for unknown values.
const BaseToolAllow kBaseToolAllow[] = {
    {&ToolConfig::ButtonRoster, "oooooo"},  {&ToolConfig::ButtonChat, "oooooo"},
    {&ToolConfig::ButtonTeach, "oo----"},   {&ToolConfig::ButtonScanImage, "ooo---"},
    {&ToolConfig::ButtonScreenshot, "ooo---"}, {&ToolConfig::ButtonSharing, "o-----"},
    {&ToolConfig::ButtonFile, "ooo---"},    {&ToolConfig::ButtonMiniToolbox, "oox---"},
    {&ToolConfig::ButtonAdvance, "o-----"}, {&ToolConfig::ButtonReplace, "oox---"},
    {&ToolConfig::ButtonHandup, "--oxoo"},  {&ToolConfig::ButtonNote, "-ooxoo"},
};

// Slot and tool of a ring side, per column.
struct RingSlot
{
    // Sets the order along the side; the numbers may have gaps, since the layout spaces tools by
    // their place in the list and not by this value.
    int slot;
    const QString *tool;
    const char columns[kTypeColumns + 1];   // '1' where the slot is used
};

// Types 3 and 5 use slots 0, 1, 2 and 5 here. As none of their inner tools are allowed,
// CircleBarLayout::refresh turns these four into the inner ring. The last column is all '0', so
// unknown types have no left side.
const RingSlot kLeftSlots[] = {
    {0, &ToolConfig::ButtonNote, "000110"},   {1, &ToolConfig::ButtonRoster, "111110"},
    {2, &ToolConfig::ButtonChat, "111110"},   {3, &ToolConfig::ButtonTeach, "110000"},
    {5, &ToolConfig::ButtonHandup, "001110"},
};

// At most one of the two rows applies to a type: sharing for 0 and 4, the note for 1 and 2. The
// other types have no bottom side, which widens the left and right sides in the layout.
const RingSlot kBottomSlots[] = {
    {0, &ToolConfig::ButtonNote, "011000"},
    {4, &ToolConfig::ButtonSharing, "100000"},
};

// Collects the tools used in one column. The result is keyed by slot, so iterating it gives
// ascending slots whatever the row order; two rows with the same slot in one column would leave
// only the later one.
QMap<int, QString> slotsOf(const RingSlot *begin, const RingSlot *end, int column)
{
    QMap<int, QString> tools;
    for (const RingSlot *slot = begin; slot != end; ++slot) {
        if (slot->columns[column] == '1')
            tools.insert(slot->slot, *slot->tool);
    }
    return tools;
}

} // namespace

CircleBarConfig::CircleBarConfig(QObject *parent)
    : QObject(parent)
{
    initInfo();
    initTypeInfo();
}

CircleBarConfig::~CircleBarConfig() = default;

// Labels are translated here, once, so a translator installed after construction does not change
// them. QT_TR_NOOP only marks the literals for extraction; the lookup is the tr call in the loop,
// and both must use this class's context.
void CircleBarConfig::initInfo()
{
    const CircleBarRow rows[] = {
        {&ToolConfig::ButtonRoster, QT_TR_NOOP("Roster"),
         {":/images/CircleBar/roster_normal.svg", ":/images/CircleBar/roster_active.svg",
          ":/images/CircleBar/roster_disable.svg"},
         1, false, false},
        {&ToolConfig::ButtonHandup, QT_TR_NOOP("Hand up"),
         {":/images/CircleBar/handup.svg", ":/images/CircleBar/handup_active.svg",
          ":/images/CircleBar/handup_disable.svg"},
         5, true, false},
        {&ToolConfig::ButtonMiniToolbox, QT_TR_NOOP("Tools"),
         {":/images/CircleBar/tool_normal.svg", ":/images/CircleBar/tool_active.svg",
          ":/images/CircleBar/tool_disable.svg"},
         0, false, false},
        {&ToolConfig::ButtonFile, QT_TR_NOOP("File"),
         {":/images/CircleBar/local_file_normal.svg", ":/images/CircleBar/local_file_active.svg",
          ":/images/CircleBar/local_file_disable.svg"},
         5, false, false},
        {&ToolConfig::ButtonChat, QT_TR_NOOP("Chat"),
         {":/images/CircleBar/chat_normal.svg", ":/images/CircleBar/chat_active.svg",
          ":/images/CircleBar/chat_disable.svg"},
         2, false, false},
        {&ToolConfig::ButtonNote, QT_TR_NOOP("Note"),
         {":/images/CircleBar/note_normal.svg", ":/images/CircleBar/note_active.svg",
          ":/images/CircleBar/note_disable.svg"},
         0, false, false},
        {&ToolConfig::ButtonScreenshot, QT_TR_NOOP("Screen\nshot"),
         {":/images/CircleBar/cut_normal.svg", ":/images/CircleBar/cut_active.svg",
          ":/images/CircleBar/cut_disable.svg"},
         7, false, false},
        {&ToolConfig::ButtonReplace, QT_TR_NOOP("Undo"),
         {":/images/CircleBar/replace_normal.svg", ":/images/CircleBar/replace_active.svg",
          ":/images/CircleBar/replace_disable.svg"},
         6, true, false},
        {&ToolConfig::ButtonSharing, QT_TR_NOOP("Save/Share"),
         {":/images/CircleBar/share_normal.svg", ":/images/CircleBar/share_active.svg",
          ":/images/CircleBar/share_disable.svg"},
         4, true, false},
        {&ToolConfig::ButtonText, QT_TR_NOOP("Text"),
         {":/images/CircleBar/text_normal.svg", ":/images/CircleBar/text_active.svg",
          ":/images/CircleBar/text_disable.svg"},
         6, false, true},
        {&ToolConfig::ButtonRubber, QT_TR_NOOP("Eraser"),
         {":/images/CircleBar/rubber_normal.svg", ":/images/CircleBar/rubber_active.svg",
          ":/images/CircleBar/rubber_disable.svg"},
         1, false, true},
        {&ToolConfig::ButtonChalk, QT_TR_NOOP("Brush"),
         {":/images/fontbox/circle/chalk_1_1.svg", ":/images/fontbox/circle/chalk_1_1.svg",
          ":/images/fontbox/circle/chalk_1_1.svg"},
         2, false, true},
        {&ToolConfig::ButtonSelect, QT_TR_NOOP("Select"),
         {":/images/CircleBar/select_normal.svg", ":/images/CircleBar/select_active.svg",
          ":/images/CircleBar/select_disable.svg"},
         3, false, true},
        {&ToolConfig::ButtonNone, QT_TR_NOOP("Click"),
         {":/images/CircleBar/arrow_normal.svg", ":/images/CircleBar/arrow_active.svg",
          ":/images/CircleBar/arrow_disable.svg"},
         4, false, true},
        {&ToolConfig::ButtonTeach, QT_TR_NOOP("Teach"),
         {":/images/CircleBar/teach_normal.svg", ":/images/CircleBar/teach_active.svg",
          ":/images/CircleBar/teach_disable.svg"},
         3, true, false},
        {&ToolConfig::ButtonScanImage, QT_TR_NOOP("Scan upload"),
         {":/images/CircleBar/screen_QR_normal.svg", ":/images/CircleBar/screen_QR_active.svg",
          ":/images/CircleBar/screen_QR_disable.svg"},
         8, false, false},
        {&ToolConfig::ButtonLoadImage, QT_TR_NOOP("Open image"),
         {":/images/CircleBar/image_normal.svg", ":/images/CircleBar/image_active.svg",
          ":/images/CircleBar/image_disable.svg"},
         8, true, false},
        {&ToolConfig::ButtonTeachingCamera, QT_TR_NOOP("Assist cam"),
         {":/images/CircleBar/teachingCamera.svg", ":/images/CircleBar/teachingCamera.svg",
          ":/images/CircleBar/teachingCamera_disable.svg"},
         0, true, false},
        {&ToolConfig::ButtonClassGroup, QT_TR_NOOP("Class Group"),
         {":/images/CircleBar/classGroup.svg", ":/images/CircleBar/classGroup.svg",
          ":/images/CircleBar/classGroup.svg"},
         5, true, false},
    };
    for (const CircleBarRow &row : rows) {
        const QStringList images{QLatin1String(row.images[0]), QLatin1String(row.images[1]),
                                 QLatin1String(row.images[2])};
        // Keyed by the tool's string, so a second row for the same tool would replace the first.
        m_buttonInfos.insert(*row.tool, CircleBarButtonConfig(*row.tool, images, tr(row.label), row.index,
                                                              row.isMomentary, row.isKeepChecked));
    }
}

void CircleBarConfig::initTypeInfo()
{
    // These lists do not depend on the circle type, and being listed does not imply a record:
    // ButtonCloudDisk, ButtonQuestion and ButtonAdvance have no row in initInfo, nor has
    // ButtonLaser below.
    m_baseToolTypes = {ToolConfig::ButtonRoster,   ToolConfig::ButtonHandup,    ToolConfig::ButtonCloudDisk,
                       ToolConfig::ButtonChat,     ToolConfig::ButtonNote,      ToolConfig::ButtonSharing,
                       ToolConfig::ButtonQuestion, ToolConfig::ButtonAdvance,   ToolConfig::ButtonScreenshot,
                       ToolConfig::ButtonMiniToolbox};
    m_painterToolTypes = {ToolConfig::ButtonLaser,  ToolConfig::ButtonText,   ToolConfig::ButtonChalk,
                          ToolConfig::ButtonSelect, ToolConfig::ButtonRubber, ToolConfig::ButtonNone};
    // All possible inner tools, whatever the type. For type 0 all seven pass the allow lists; for
    // an unknown type only the rubber, chalk, select and none tools do.
    m_insideTypes = {{0, ToolConfig::ButtonMiniToolbox}, {1, ToolConfig::ButtonRubber},
                     {2, ToolConfig::ButtonChalk},       {3, ToolConfig::ButtonSelect},
                     {4, ToolConfig::ButtonNone},        {5, ToolConfig::ButtonFile},
                     {6, ToolConfig::ButtonReplace}};
}

// Column and type number part ways after 3: type 4 shares column 0, and type 5 reads column 4.
// Index the tables only through this method.
int CircleBarConfig::typeColumn() const
{
    switch (m_circleType) {
    case CIRCLE_FULL:
    case CIRCLE_FULL_ALT: return 0;
    case CIRCLE_NOTE: return 1;
    case CIRCLE_HANDUP: return 2;
    case CIRCLE_INNER_LIMITED: return 3;
    case CIRCLE_INNER: return 4;
    }
    // Reached by values outside the enumerators, which a cast from int can produce; there is a
    // column for them, so the index stays in range.
    return 5;
}

CircleBarButtonConfig CircleBarConfig::getButtonInfo(const QString &name) const
{
    return m_buttonInfos.value(name);
}

QMap<QString, bool> CircleBarConfig::getBaseButtonsAllow() const
{
    const int column = typeColumn();
    QMap<QString, bool> allowed;
    for (const BaseToolAllow &row : kBaseToolAllow) {
        // Absence from the map means not shown, while false means shown and disabled. For type 3
        // the result holds roster and chat as true, hand up and note as false.
        if (row.states[column] != '-')
            allowed.insert(*row.tool, row.states[column] == 'o');
    }
    return allowed;
}

QStringList CircleBarConfig::getPainterButtonsAllow() const
{
    const int column = typeColumn();
    // Columns 3 and 4 are circle types 3 and 5, which have no drawing tools; that empties their
    // inner slots and the text slot on the right.
    if (column == 3 || column == 4)
        return {};
    return {ToolConfig::ButtonNone, ToolConfig::ButtonSelect, ToolConfig::ButtonChalk, ToolConfig::ButtonText,
            ToolConfig::ButtonRubber};
}

QMap<int, QString> CircleBarConfig::getOutsideLeftTypes() const
{
    return slotsOf(std::begin(kLeftSlots), std::end(kLeftSlots), typeColumn());
}

// The same map for each type; the filter in CircleBarLayout::refresh does the selecting. Types 3
// and 5 allow none of the three, so their right side ends up empty.
QMap<int, QString> CircleBarConfig::getOutsideRightTypes() const
{
    return {{6, ToolConfig::ButtonText}, {7, ToolConfig::ButtonScreenshot}, {8, ToolConfig::ButtonScanImage}};
}

QMap<int, QString> CircleBarConfig::getOutsideBottomTypes() const
{
    return slotsOf(std::begin(kBottomSlots), std::end(kBottomSlots), typeColumn());
}
