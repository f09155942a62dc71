#pragma once

#include "VyoBasicWidgets/CircleBarWidget/BoardBrushTool.h"
#include "VyoBasicWidgets/CircleBarWidget/CircleBarButtonSet.h"
#include "VyoBasicWidgets/CircleBarWidget/CircleBarConfig.h"
#include "VyoBasicWidgets/CircleBarWidget/CircleBarDrag.h"
#include "VyoBasicWidgets/CircleBarWidget/CircleBarGlide.h"
#include "VyoBasicWidgets/CircleBarWidget/CircleBarLayout.h"
#include "VyoBasicWidgets/CircleBarWidget/CircleBarPopOuts.h"
#include "VyoBasicWidgets/CircleBarWidget/FileCircleWidget.h"
#include "VyoBasicWidgets/CircleBarWidget/InCircleWidget.h"
#include "VyoBasicWidgets/CircleBarWidget/RubberCircleWidget.h"
#include "VyoBasicWidgets/CircleBarWidget/VyoFontSector.h"
#include "VyoBasicWidgets/CircleBarWidget/VyoSectorToolButton.h"
#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QMap>
#include <QPainterPath>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>
#include <QWidget>

class AdvanceWidget;
class ChatNumberWidget;
class CircleBarTestAccess;
class FollowContainer;
class HandupHandler;
class ShrinkCircleWidget;

// What the circle menu shows.
enum CIRCLEBAR_MODEL : int {
    MODEL_NORMAL = 0,
    MODEL_CHALK = 1,
    MODEL_RUBBER = 2,
    MODEL_ADVANCE = 3,
    MODEL_FILE = 4,
    MODEL_TOOL = 5,
    MODEL_SHRINK = 6,
};

enum CIRCLEBAR_SHOW : int {
    SHOW_SHRINK = 0,
    SHOW_NORMAL = 1,
    SHOW_EXPAND = 2,
};

enum BORDER_DIRECTION : int {
    BORDER_NONE = 0,
    BORDER_LEFT = 1,
    BORDER_RIGHT = 2,
};

// The circle menu: a frameless round window of concentric rings of tool
// sectors over the host's board, with pen and eraser pop-outs, a file ring,
// a folded form that docks at screen edges, an unread-chat badge, follow
// widgets and a hand-up anchor. It never acts on a board: every tool click
// leaves as onClicked with the tool's name, and the host drives it back
// through its public operations. GUI thread only.
class VYOBASICWIDGETS_EXPORT CircleBarWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int radio READ radio WRITE setRadio)

public:
    CircleBarWidget(double scale, QWidget *parent);
    ~CircleBarWidget() override;

    void updateSize(double scale);
    // Rebuilds every ring button and pop-out from the configuration.
    void updateButtons();
    void setCircleType(CIRCLEBAR_TYPE type);
    // From the next rebuild on.
    void setShowText(bool show) { m_showText = show; }
    // The host reports a tool's state.
    void setActionChecked(const QString &name, bool checked);
    void setActionEnable(const QString &name, bool enable);
    void setDisable();
    void resetButtons();
    void resetBaseButtons();
    // Puts newName's tool in name's sector.
    void switchButton(const QString &name, const QString &newName);
    void clearButtons();
    void updateMask();
    void updateModel();
    void setCircleShow(CIRCLEBAR_SHOW show);
    CIRCLEBAR_MODEL getModel() const { return m_model; }
    bool isBorderModel() const { return m_isBorder; }
    BORDER_DIRECTION getBorderDirection() const { return m_borderDirection; }
    // The inner disc, by which the menu is dragged.
    QWidget *getGrabWidget() const;
    int getShrinkWidgetWidth() const;
    bool isChalkExtendShow() const;
    BoardBrushTool getBrushTool() const;
    void onFontNumberChange(int index);
    void onFontColorChange(int index);
    void onFontColorChangeNext();
    void onFontColorChangeForward();
    // Accepted for hosts; the menu stays where it is.
    void setDisplayScreen(int) {}
    void updateVisibleState() { show(); }
    QRect getToolbarRect() const;
    QRect getCircleGlobalCenterRect() const;
    QSize getVisibleSize() const;
    double inCircleStartAngle() const { return m_layout.inCircleStartAngle(); }
    double outCircleStartAngle() const { return 0; }
    void borderAdjust(BORDER_DIRECTION direction);
    void adjustToBorder(bool toRight);
    // Moves the window so that the ring centre goes to the global point.
    void adjustPositionByPos(const QPoint &pos);
    void addFollowWidget(QWidget *widget);
    void setHandupWidget(QWidget *widget);
    QPoint getFollowContainerPos() const;
    void getHandUpPosInfo(QPoint &pos, Qt::ArrowType &arrow) const;
    int radio() const { return m_radio; }
    void setRadio(int radius);

    // What the rings and pop-outs are, for hosts that place things by them.
    QMap<QString, QPointer<VyoSectorToolButton>> buttons() const { return m_buttonSet.all(); }

public slots:
    void chatCountChange(int count);
    void setModel(CIRCLEBAR_MODEL model, bool bUpdate = true);
    void updateActiveSelectButton(const QString &name = QString());

signals:
    void trackSignal(const QString &eventName, const QString &name);
    void trackDrawingMenuSignal(const QString &event, const QString &object, const QString &value);
    void onClicked(bool checked, const QString &name);
    void maskChange();
    void fontStyleChanged();
    void rubberChanged(int eraser);
    void showStateChange(bool isBorder);
    void changeHandUpState(bool isHandUp);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Docks when the centre came within the centre disc's radius of a side edge.
    void updateBorderState(const QPoint &globalCenter);

private slots:
    void circleHide();
    void openFile(int type, bool open);

private:
    friend class ::CircleBarTestAccess;

    void createSubWidgets();
    void connectRings();
    void createConnect(VyoSectorToolButton *button, const QString &name);
    VyoSectorToolButton *makeButton(const QString &name, const QString &geometryName);
    void createBaseButtons();
    void createPainterButtons();
    void createSubWidget();
    void placeButton(const QString &name, VyoSectorToolButton *button);
    void centre(QWidget *child) const;
    void setToolCircleMask();
    void setFontImage(const QString &name);
    void updateShrinkDetailImage();
    void updateExtendShow();
    void setActionPressed(const QString &name, bool pressed);
    void setChatNumberShow(bool show);
    void adjustChatNumberPosition();
    void adjustFollowWidgetPos();
    void adjustFollowWidgetLayout(bool vertical);
    void adjustHandupListPos();
    void setIsBorder(bool border);
    void setMoved(bool moved);
    QRect getScreenRect() const;
    QPoint globalCentre() const;
    VyoSectorToolButton *button(const QString &name) const { return m_buttonSet.button(name); }
    bool isDrawingTool(const QString &name) const { return m_buttonSet.isDrawingTool(name); }
    bool onToolRing(const QString &name) const { return m_buttonSet.onToolRing(name); }
    bool onInnerRing(const QString &name) const { return m_buttonSet.onInnerRing(name); }

    CircleBarRadii m_radii;
    bool m_isMoved = false;
    CIRCLEBAR_MODEL m_model = MODEL_NORMAL;
    ChatNumberWidget *m_chatNumberWidget = nullptr;
    bool m_isBorder = false;
    BORDER_DIRECTION m_borderDirection = BORDER_NONE;
    ToolCircleWidget *m_toolCircle = nullptr;
    InCircleWidget *m_inCircle = nullptr;
    CircleBarButtonSet m_buttonSet;
    ShrinkCircleWidget *m_shrinkWidget = nullptr;
    AdvanceWidget *m_advanceWidget = nullptr;
    CircleBarPopOuts m_popOuts;
    QPainterPath m_circlePath;
    HandupHandler *m_handupHandler = nullptr;
    QPointer<CircleBarConfig> m_config;
    CircleBarLayout m_layout;
    QTimer m_hideTimer;
    int m_radio = 0;
    bool m_showText = true;
    CIRCLEBAR_SHOW m_circleShow = SHOW_NORMAL;
    QPointer<QWidget> m_handupWidget;
    QPoint m_handUpPos;
    Qt::ArrowType m_handUpArrow = Qt::NoArrow;
    QPointer<FollowContainer> m_followContainer;
    CircleBarGlide m_glide{this};
    CircleBarDrag m_drag;
};
