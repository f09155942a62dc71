#pragma once

#include <QString>

class QBoxLayout;

class CustomPictureBtn;
class CustomShadowCombox;
class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

// The rows and controls of the camera settings window's body, each made and
// styled here and handed back; the window lays them out and connects them.
// Sizes and texts depend on the Chinese interface where the window's
// captions are shorter.
class CameraSetLayout
{
public:
    struct BodyRows
    {
        QWidget *title = nullptr;
        QWidget *preview = nullptr;
        QWidget *tabs = nullptr;
        QWidget *pages = nullptr;
        QWidget *buttons = nullptr;
    };
    // The window's column, top to bottom: title, preview, page buttons, a
    // separator, pages, buttons; each row for the window to fill.
    static BodyRows makeBody(QWidget *window);

    struct TitleRow
    {
        QLabel *subtitle = nullptr;
        QPushButton *close = nullptr;
    };
    // Title, hidden subtitle, stretch, close button, on row.
    static TitleRow fillTitleRow(QWidget *row, bool chinese);

    struct PreviewControls
    {
        QLabel *mask = nullptr;
        CustomPictureBtn *shape = nullptr;
        CustomPictureBtn *mirror = nullptr;
        CustomPictureBtn *rotate = nullptr;
        CustomShadowCombox *cameras = nullptr;
    };
    // Children of the window over the preview; placed when a camera is shown.
    static PreviewControls makePreviewControls(QWidget *window, bool chinese);
    // The main camera gets the camera box and the rotate button; a source
    // camera only shape and mirror, over the mask strip. Nothing unless every
    // control exists.
    static void placePreviewControls(const PreviewControls &controls, bool mainCamera, bool chinese);

    // A page button: 92 x 18 beside an avatar page, else 110 x 18.
    static QPushButton *makeTabButton(QWidget *row, const QString &objectName, const QString &caption,
                                      bool avatars);
    // White, 13 px, grey text; the first button rounded on the left, the
    // last ("Advanced") on the right.
    static QString tabButtonStyleSheet(const QString &objectName);

    // Asks before the green screen is turned on; true for "Turn on".
    static bool confirmGreenScreen(QWidget *window);
    // "gsswitch", checkable, unchecked.
    static QCheckBox *makeGreenScreenSwitch(QWidget *page, const QString &caption);
    // The green-screen page: its switch line over a column for the slider
    // rows (rows), which the caller fills; the switch is returned.
    static QCheckBox *fillGreenScreenPage(QWidget *page, const QString &caption, QBoxLayout *&rows);
    // The column of a slider page: 12 pixels from the top, 12 apart.
    static QBoxLayout *makeSliderColumn(QWidget *page);

    // The page's scroll frame with its white content widget; the vertical
    // bar shows only while the mouse is over the page (the window's filter).
    static QScrollArea *framePage(QWidget *page, QWidget *&content);
    static void styleScrollArea(QScrollArea *area);

    struct ButtonRow
    {
        QPushButton *cancel = nullptr;
        QPushButton *ok = nullptr;
    };
    static ButtonRow fillButtonRow(QWidget *row);
};
