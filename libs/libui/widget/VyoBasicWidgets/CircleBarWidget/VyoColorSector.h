#pragma once

#include "VyoBasicWidgets/CircleBarWidget/SectorWidget.h"

#include <vector>

class ColorSectorTestAccess;

// The colour ring of the pen pop-out. Folded it offers five colours and a
// "more" item; extended all twelve and a "fold" item. A pick is recorded and
// reported; a pick in the extended ring folds it 10 ms later.
class VYOBASICWIDGETS_EXPORT VyoColorSector : public SectorWidget
{
    Q_OBJECT

public:
    VyoColorSector(double outerRadius, double innerRadius, double radius, double scale, QWidget *parent);

    // 0xRRGGBB of the pick.
    int color() const;
    bool isExtended() const { return m_extended; }
    // Clicks the item of index n on and every other colour item off, as a
    // user's pick would; an index no item bears unchecks them all.
    void selectIndex(int n);
    // The index in the colour picker's palette of ring colour n, and back;
    // 0 for a colour the other palette lacks.
    int fromFontWidgetIndex(int n) const;
    int toFontWidgetIndex(int n) const;

signals:
    void colorChange();
    void updateUI();
    void track(const QString &event, const QString &object, const QString &value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private slots:
    void selectChanged(bool clicked);
    void changeExtendStatus();
    void init();

private:
    friend class ::ColorSectorTestAccess;

    void buildMask();
    void buildItems();
    QString moreImage() const;

    VyoSectorToolButton *m_moreItem = nullptr;
    std::vector<int> m_palette;
    std::vector<int> m_fontWidgetPalette;
    bool m_extended = false;
};
