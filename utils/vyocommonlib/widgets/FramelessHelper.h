#pragma once

#include "vyocommonlib/vyocommonlib_global.h"

#include <QObject>

#include <memory>
#include <unordered_map>

class FramelessWidgetState;
class QWidget;
struct FramelessHelperSettings;

// Lets the user move frameless top-level widgets by their title band and
// resize them by their borders, with resize cursors and an optional rubber
// band. Border width, title height and the bottom-right corner option are
// shared by every helper of the process. Events are watched, never consumed.
class VYOCOMMONLIB_EXPORT FramelessHelper : public QObject
{
    Q_OBJECT

public:
    explicit FramelessHelper(QObject *parent = nullptr);
    ~FramelessHelper() override;

    void activateOn(QWidget *widget);
    void removeFrom(QWidget *widget);

    void setWidgetMovable(bool movable);
    void setWidgetResizable(bool resizable);
    void setRubberBandOnMove(bool enable);
    void setRubberBandOnResize(bool enable);
    void setDragDirection(bool left, bool top, bool right, bool bottom);
    // 0 is ignored for the three sizes.
    void setBorderWidth(unsigned int width);
    void setTitleHeight(unsigned int height);
    void setRightBottomAreaExtraPix(unsigned int pixels);
    void setEnabelRightBottomAreaResize(bool enable);

    bool widgetMovable() const;
    bool widgetResizable() const;
    bool rubberBandOnMove() const;
    bool rubberBandOnResisze() const;
    unsigned int borderWidth() const;
    unsigned int titleHeight() const;
    bool enableRightBottomAreaResizeState() const;
    unsigned int rightBottomAreaExtraPix() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateRubberBands();
    void dropDestroyedWidget(QObject *widget);

    std::unique_ptr<FramelessHelperSettings> m_settings;
    std::unordered_map<const QObject *, std::unique_ptr<FramelessWidgetState>> m_widgetStates;
};
