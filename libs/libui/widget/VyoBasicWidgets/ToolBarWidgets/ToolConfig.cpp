/*
 * Fixes the string value behind each tool key and fills the registry that turns a key into a
 * button's images and tool tip. The first getInstance call builds the registry: its constructor
 * walks a fixed table and stores one record per row. After that the records are only read, through
 * getConfig. ToolbarWidget::addButton reads one for each button it builds, so a change to a row
 * shows up in bars built by a later run of the program.
 */
#include "ToolConfig.h"

// Compare tools through these constants and not through typed strings, as several values differ
// from the names: ButtonTeach holds "MaterialLibrary", ButtonTeachingCamera "Camera" and
// ButtonLoadFileImage "LoadImage", while the trailing underscore of ButtonLoadImage keeps those
// two apart. Values must stay unique, since they are the map keys here and in ToolbarWidget.
const QString ToolConfig::ButtonAdvance = QStringLiteral("Advance");
const QString ToolConfig::ButtonChalk = QStringLiteral("Chalk");
const QString ToolConfig::ButtonChat = QStringLiteral("Chat");
const QString ToolConfig::ButtonClassGroup = QStringLiteral("ClassGroup");
const QString ToolConfig::ButtonCloudDisk = QStringLiteral("CloudDisk");
const QString ToolConfig::ButtonDelete = QStringLiteral("Delete");
const QString ToolConfig::ButtonFile = QStringLiteral("File");
const QString ToolConfig::ButtonHandup = QStringLiteral("Handup");
const QString ToolConfig::ButtonLaser = QStringLiteral("Laser");
const QString ToolConfig::ButtonLoadFileImage = QStringLiteral("LoadImage");
const QString ToolConfig::ButtonLoadImage = QStringLiteral("LoadImage_");
const QString ToolConfig::ButtonMiniToolbox = QStringLiteral("MiniToolbox");
const QString ToolConfig::ButtonMore = QStringLiteral("More");
const QString ToolConfig::ButtonNone = QStringLiteral("None");
const QString ToolConfig::ButtonNote = QStringLiteral("Note");
const QString ToolConfig::ButtonOpenFile = QStringLiteral("OpenFile");
const QString ToolConfig::ButtonQuestion = QStringLiteral("Question");
const QString ToolConfig::ButtonReplace = QStringLiteral("Replace");
const QString ToolConfig::ButtonRoster = QStringLiteral("Roster");
const QString ToolConfig::ButtonRubber = QStringLiteral("Rubber");
const QString ToolConfig::ButtonScanImage = QStringLiteral("ScanImage");
const QString ToolConfig::ButtonScreenshot = QStringLiteral("Screenshot");
const QString ToolConfig::ButtonSelect = QStringLiteral("Select");
const QString ToolConfig::ButtonSharing = QStringLiteral("Sharing");
const QString ToolConfig::ButtonSplit = QStringLiteral("Split");
const QString ToolConfig::ButtonTeach = QStringLiteral("MaterialLibrary");
const QString ToolConfig::ButtonTeachingCamera = QStringLiteral("Camera");
const QString ToolConfig::ButtonText = QStringLiteral("Text");

QPointer<ToolConfig> ToolConfig::instance;

namespace {

// Normal and checked go together: the constructor looks at normal alone to decide whether to add
// both.
struct ToolRow
{
    const QString *key;
    const char *name;     // translated in the context "ToolConfig"; null for none
    const char *letter;   // the Ctrl shortcut letter, null for none
    const char *normal;   // images, null for none
    const char *checked;
};

} // namespace

ToolConfig::ToolConfig(QObject *parent)
    : QObject(parent)
{
    // The table sits inside a member function so that QT_TR_NOOP files its texts under the context
    // that tr() searches below. Chalk has a row for its text but no images, so its button starts
    // without any until the host sets them with updateButtonImages.
    const ToolRow rows[] = {
        {&ButtonNone, QT_TR_NOOP("Click"), "G",
         ":/images/ToolBarWidgets/ToolBar/arrow.svg", ":/images/ToolBarWidgets/ToolBar/arrow_normal_on.svg"},
        {&ButtonSelect, QT_TR_NOOP("Select & Move"), "M",
         ":/images/ToolBarWidgets/ToolBar/select_normal_off.svg",
         ":/images/ToolBarWidgets/ToolBar/select_active_off.svg"},
        {&ButtonChalk, QT_TR_NOOP("Paint Brush"), "P", nullptr, nullptr},
        {&ButtonRubber, QT_TR_NOOP("Eraser"), "E",
         ":/images/ToolBarWidgets/ToolBar/rubber_normal.svg", ":/images/ToolBarWidgets/ToolBar/rubber_active.svg"},
        {&ButtonText, QT_TR_NOOP("Text Box"), "T",
         ":/images/ToolBarWidgets/ToolBar/text_normal.svg", ":/images/ToolBarWidgets/ToolBar/text_normal_on.svg"},
        {&ButtonScreenshot, nullptr, nullptr,
         ":/images/ToolBarWidgets/ToolBar/capture.svg", ":/images/ToolBarWidgets/ToolBar/capture_normal_on.svg"},
        {&ButtonLaser, QT_TR_NOOP("Laser Pointer"), "L",
         ":/images/ToolBarWidgets/ToolBar/laser.svg", ":/images/ToolBarWidgets/ToolBar/laser_normal_on.svg"},
        {&ButtonCloudDisk, QT_TR_NOOP("Cloud Disk"), nullptr,
         ":/images/ToolBarWidgets/ToolBar/cloud_disc.svg",
         ":/images/ToolBarWidgets/ToolBar/cloud_disc_normal_on.svg"},
        {&ButtonMiniToolbox, QT_TR_NOOP("Teaching Tools"), nullptr,
         ":/images/ToolBarWidgets/ToolBar/tool_normal_off.svg", ":/images/ToolBarWidgets/ToolBar/tool_normal_on.svg"},
        {&ButtonChat, QT_TR_NOOP("Chat"), nullptr,
         ":/images/ToolBarWidgets/ToolBar/chat_normal_off.svg", ":/images/ToolBarWidgets/ToolBar/chat_normal_on.svg"},
        {&ButtonRoster, QT_TR_NOOP("Roster"), nullptr,
         ":/images/ToolBarWidgets/ToolBar/roster_grey.svg", ":/images/ToolBarWidgets/ToolBar/roster_color.svg"},
        {&ButtonNote, QT_TR_NOOP("Class Note"), nullptr,
         ":/images/ToolBarWidgets/ToolBar/note_normal.svg", ":/images/ToolBarWidgets/ToolBar/note_active.svg"},
        {&ButtonHandup, QT_TR_NOOP("Hand Up"), nullptr,
         ":/images/ToolBarWidgets/ToolBar/handup.svg", ":/images/ToolBarWidgets/ToolBar/handup_active.svg"},
    };
    for (const ToolRow &row : rows) {
        // tr() runs once per registry, here, so a translator installed after the first getInstance
        // call does not change the stored texts. Screenshot has no name and gets an empty text.
        QString text = row.name ? tr(row.name) : QLatin1String("");
        // The letter only extends the text and binds no key: untranslated, the Rubber row becomes
        // "Eraser(Ctrl+E)", with no space between.
        if (row.letter)
            text += getShotcutKey(QLatin1String(row.letter));
        QStringList images;
        // Order matters to addButton, which takes image 0 as normal and image 1 as checked.
        if (row.normal)
            images << QLatin1String(row.normal) << QLatin1String(row.checked);
        m_configs.insert(*row.key, ToolButtonConfig(*row.key, images, text));
    }
}

QPointer<ToolConfig> ToolConfig::getInstance()
{
    // The guarded pointer turns null if the object is deleted, and the next call then builds a
    // fresh registry from the table.
    if (!instance)
        instance = new ToolConfig;
    return instance;
}

ToolButtonConfig ToolConfig::getConfig(const QString &key) const
{
    return m_configs.value(key);
}

QString ToolConfig::getShotcutKey(const QString &letter)
{
    return QStringLiteral("(Ctrl+%1)").arg(letter);
}
