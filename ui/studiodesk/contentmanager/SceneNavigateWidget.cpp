#include "SceneNavigateWidget.h"

namespace {

const int kListWidth = 210;
const int kListHeight = 20;

}

SceneNavigateWidget::SceneNavigateWidget(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(kListWidth, kListHeight);
}

void SceneNavigateWidget::setAutoRecordActive(bool active)
{
    m_bAutoRecordActive = active;
    setEnabled(!active);
}
