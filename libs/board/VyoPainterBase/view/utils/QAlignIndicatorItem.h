#pragma once

#include <QGraphicsLineItem>
#include <QObject>

class QGraphicsScene;

namespace VyoPainterBase {

// One alignment guide line on the board scene. It tells its manager when
// it has left the scene it was made for. GUI thread only.
class QAlignIndicatorItem : public QObject, public QGraphicsLineItem
{
    Q_OBJECT

public:
    QAlignIndicatorItem();
    ~QAlignIndicatorItem() override;

    void setOwnerScene(QGraphicsScene *scene) { m_ownerScene = scene; }
    QGraphicsScene *ownerScene() const { return m_ownerScene; }

signals:
    void sceneChanged(QGraphicsItem *item);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    QGraphicsScene *m_ownerScene = nullptr;
};

} // namespace VyoPainterBase
