#pragma once

#include "VyoBasicWidgets/VyoFontWidget.h"

class BackgroundDecoration;
class QAbstractButton;
class QButtonGroup;
class FontSizeInterface;
class FontBoxInRoomTestAccess;
class FontSizeWidget;
class SliderBarWidget;

// The drawing style picker of the board's item menus: a pen box (size stops,
// optional line-style and shape rows, twelve colours), a text box (a size
// list or six stops, twelve colours) or a colour-only box (thirteen colours,
// the last transparent, or twelve). The board also keeps one, never shown,
// to turn a colour into its palette index. GUI thread only.
class VYOBASICWIDGETS_EXPORT FontBoxInRoom : public VyoFontWidget
{
    Q_OBJECT

public:
    FontBoxInRoom(bool isChalk, bool showShortcutTips, QWidget *parent, bool showShapes, bool colorOnly,
                  bool showLineStyle, bool darkTheme, bool compactColors, bool useFontSizeList);

    // The sizes the text font settings allow; no button changes.
    void onTextFontSettingChanged(const std::vector<int> &sizes, int shortcutOffset) override;
    // The size at the size control's position; its first entry when the
    // position is outside the list or there is no control.
    int getSelectedSize() override;
    QStringList getImages() override;
    // Moves the size control to the size's position, without a signal.
    void setSelectedSize(int size) override;
    // Closes the size list's pop-up; the box stays.
    void onHide() override;
    void setLightBackground();

    // Write-pad navigation: first through the size control, then through
    // every button of the box in layout order (line styles, shapes,
    // colours). Steps past either end change nothing.
    void nextWritePadSelect();
    void backWritePadSelect();
    // Confirms in the size control, or checks and clicks the marked button.
    void sureWritePadSelect();
    void resetWritePadSelect();

public slots:
    // Clamped to the last position; no signal, no tracking.
    void setSize(int index) override;

private:
    friend class ::FontBoxInRoomTestAccess;

    void addSizeSection(QLayout *layout, bool darkTheme, bool useFontSizeList);
    void addLineStyleRow(QLayout *layout, bool darkTheme);
    void addShapeRow(QLayout *layout, bool darkTheme);
    // One row of exclusive toggle buttons, the first checked, then a
    // separator.
    struct ToggleRow
    {
        QButtonGroup *group;
        int count;
        QSize size;
        int spacing;
        int spacingBelow;
        QString style;
        bool numberedTips;
        bool darkTheme;
    };
    void addToggleRow(QLayout *layout, const ToggleRow &spec);
    void addColorGrid(QLayout *layout, bool darkTheme, bool thirteen);
    void setWritePadMarked(bool marked);

    BackgroundDecoration *m_decoration;
    SliderBarWidget *m_slider = nullptr;
    FontSizeWidget *m_fontSizeList = nullptr;
    FontSizeInterface *m_sizeControl = nullptr;
    // Size positions: 4 in a pen box, 6 in a text box, 0 in a colour box.
    int m_sizeCount = 0;
    QList<QAbstractButton *> m_writePadButtons;
    // The marked button's place in layout order; -1 inside the size control.
    int m_writePadMark = -1;
};
