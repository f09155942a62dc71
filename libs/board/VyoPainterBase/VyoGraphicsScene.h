#pragma once

#include <QGraphicsScene>
#include <QPointer>

namespace VyoPainterBase {

class VyoController;
class VyoDataMngr;
class VyoGraphicsViewBase;

// The graphics scene of one board and the hub of its model: it holds the
// items' views, the board's name, and owns the controller and the data
// manager. Not the studio's canvas scene of the same short name.
class VyoGraphicsScene : public QGraphicsScene
{
public:
    // The parent is the view that owns the scene; the controller gets the
    // whole strip (width, height x pages).
    VyoGraphicsScene(const QRectF &rect, QObject *parent, double width, double height, int pageCount);
    ~VyoGraphicsScene() override;

    QPointer<VyoController> getController() const { return m_controller; }
    QPointer<VyoDataMngr> getDataMngr() const { return m_dataMngr; }
    QPointer<VyoGraphicsViewBase> getView() const { return m_view; }
    QString getName() const { return m_name; }
    int getBoardType() const { return m_boardType; }
    void setName(const QString &name, int boardType);

private:
    QPointer<VyoGraphicsViewBase> m_view;
    QString m_name;
    int m_boardType = 0;
    QPointer<VyoController> m_controller;
    QPointer<VyoDataMngr> m_dataMngr;
};

} // namespace VyoPainterBase
