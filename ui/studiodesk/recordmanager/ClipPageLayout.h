#pragma once

#include <QString>

class CustomPictureBtn;
class FinishRecordBtn;
class QHBoxLayout;
class QLabel;
class QObject;
class QPushButton;
class QWidget;

// The clip page's widgets as they are built: the preview pane, the loading
// page, the editing buttons, the time pill, the three ways out and the pick-up
// button; and the editing buttons' tool tips. Widgets only: the page keeps
// them and makes their connections.
class ClipPageLayout
{
public:
    struct Preview
    {
        QWidget *pane = nullptr;
        QHBoxLayout *layout = nullptr;
    };
    struct TimePill
    {
        QLabel *current = nullptr;
        QLabel *duration = nullptr;
    };
    struct Exits
    {
        CustomPictureBtn *discard = nullptr;
        QPushButton *proceed = nullptr;
        FinishRecordBtn *finish = nullptr;
    };

    // The grey pane the preview view goes in.
    static Preview previewPane(QWidget *page);
    // The white bottom panel with its rounded lower corners.
    static QWidget *bottomPanel(QWidget *page);
    // The loading page: its picture label, filled by the page's animation.
    static QWidget *loadingPage(QWidget *stack, QLabel **picture);
    // A 54 x 32 editing button at the end of the bar's row, filtered by filter.
    static QPushButton *editButton(QWidget *bar, const char *objectName, QObject *filter);
    // The thin line between the moving and the history buttons.
    static QWidget *divider(QWidget *bar);
    // The rounded pill with "current /" and the duration, centred in the bar.
    static TimePill timePill(QWidget *bar);
    // Discard on the left; Continue and Save on the right.
    static Exits exits(QWidget *bar);
    static QPushButton *pickupButton(QWidget *bar);

    // The tool tip of an editing button, null for any other widget; tips
    // stand above the button at an offset that centres the arrow for the
    // text's length in each language.
    struct ButtonTip
    {
        const char *text;
        int xEnglish;
        int xOther;
    };
    enum class Button { Split, Undo, Redo, Delete, Restore, MoveForward, MoveBackward };
    static const ButtonTip &buttonTip(Button button);
    static constexpr int TipY = -45;
    static constexpr int TipShowMs = 2000;
};
