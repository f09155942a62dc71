#pragma once

class FloatLeftContainer;
class QHBoxLayout;
class QPoint;
class QPushButton;
class QWidget;

// The studio page's zoom view: the left pane leaves the page's row for a
// floating container, shown from the brand button, and comes back. It moves
// the page's widgets, made before it, and never calls the page.
class StudioZoomView
{
public:
    struct Widgets
    {
        QWidget *page = nullptr;
        QHBoxLayout *row = nullptr;
        QWidget *leftPane = nullptr;
        QPushButton *brandButton = nullptr;
        FloatLeftContainer *container = nullptr;
    };

    explicit StudioZoomView(const Widgets &widgets);

    // Hidden until the zoom view shows it.
    static QPushButton *createBrandButton(QWidget *page);
    static FloatLeftContainer *createContainer(QWidget *page);
    // A point on the border counts as inside.
    static bool containsGlobal(const QWidget *widget, const QPoint &globalPos);

    // The help button, when there is one, shows only outside the zoom view.
    void apply(bool zoomIn, QWidget *helpButton);
    void placeBrandButton();
    // The brand button gives way to the container with the left pane.
    void showContainer();
    void placeContainer();
    // A press outside the open container hides it; the brand button comes back.
    void closeOnPress(const QPoint &globalPos);

private:
    Widgets m_widgets;
};
