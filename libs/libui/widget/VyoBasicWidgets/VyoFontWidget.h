#pragma once

#include "VyoBasicWidgets/BoardToolType.h"
#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

// Abstract base of the drawing style pop-ups: the shape, size, colour and
// line-style choices (one exclusive group each, ids are positions), the board
// colour table, usage tracking of user picks and hiding when the pointer
// leaves. A derived class lays out the buttons, fills the groups, connects
// their idClicked to the click slots and supplies the related button's images.
class VYOBASICWIDGETS_EXPORT VyoFontWidget : public QWidget
{
    Q_OBJECT

public:
    using TrackFunction = std::function<void(QString, QString, QString)>;

    // The thirteen board colours; the index is the colour button's id.
    static const std::vector<QColor> colors;

    VyoFontWidget(bool isChalk, const QString &imageDir, QWidget *parent);

    virtual void onTextFontSettingChanged(const std::vector<int> &sizes, int shortcutOffset);
    virtual int getSelectedSize();
    virtual QStringList getImages() = 0;
    virtual void setSelectedSize(int size);
    virtual void onHide();

    BoardToolType::ShapeType getSelectedShape() const;
    QColor getSelectedColor() const;
    BoardToolType::LineStyle getLineStyle() const;
    int getSelectedShapeIndex() const;
    int getSelectedSizeIndex() const;
    int getSelectedColorIndex() const;
    int getSelectLineStyleIndex() const;
    QButtonGroup *getShapeGroup() const { return m_shapeGroup; }
    QButtonGroup *getSizeGroup() { return &m_sizeGroup; }
    QButtonGroup *getColorGroup() { return &m_colorGroup; }
    bool isChalk() const { return m_isChalk; }
    QString getImagePath() const { return m_imageDir; }
    std::vector<QColor> getColors() const { return colors; }
    std::vector<int> getSizes() const { return m_sizes; }
    std::vector<int> getActualSizes() const { return m_actualSizes; }
    bool isSaveToLocal() const { return m_saveToLocal; }
    static QColor getStoredTextColor();
    static int getStoredTextSize();

    void setActualSizes(const std::vector<int> &sizes);
    void setSelectedColor(const QColor &color);
    void setSelectedLineStyle(BoardToolType::LineStyle style);
    void updateTool(const BoardToolType::ShapeType &shape);
    void resetColor();
    void setIsSupportLineSwitch(bool enabled);
    void setValueToLocal(bool save);
    void setLeaveHide(bool leaveHide);
    void setRelatedButton(QAbstractButton *button, bool paintColorMark);
    void updateButtonImages();
    static void setTrackFunction(TrackFunction track);

signals:
    void lineStyleChange();
    void shapeChanged();
    void sizeChanged();
    void colorChanged();
    void textFontSizeSettingChanged();

public slots:
    void onLineStyleButtonClicked(int id);
    void onShapeButtonClicked(int id);
    void onSizeButtonClicked(int id);
    void onColorButtonClicked(int id);
    void setShape(int index);
    virtual void setSize(int index);
    void setColor(int index);
    void setNextColor();
    void setForwardColor();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    // Created by a derived class, parented to the picker; may stay null.
    QButtonGroup *m_shapeGroup = nullptr;
    QButtonGroup *m_lineStyleGroup = nullptr;
    bool m_isSupportLineStyle = false;
    bool m_showShortcutTips = false;

private:
    void track(const QString &item) const;
    void refreshRelatedButton(bool repaint);
    void paintColorMark(QAbstractButton *button) const;

    static TrackFunction m_track;

    bool m_isChalk;
    QString m_imageDir;
    QButtonGroup m_sizeGroup;
    std::vector<int> m_sizes;
    QButtonGroup m_colorGroup;
    bool m_programmaticChange = false;
    bool m_paintColorMark = true;
    std::vector<BoardToolType::ShapeType> m_shapes;
    std::vector<int> m_actualSizes;
    QPointer<QAbstractButton> m_relatedButton;
    bool m_saveToLocal = false;
    bool m_leaveHide = true;
};
