/*
 * Builds the bare panes of the studio page as plain factory functions that keep no state. Each
 * widget or layout gets its parent on creation, so Qt's parent ownership frees it and callers hold
 * plain pointers. The page row and the two panes come first, since the other functions fill those
 * panes.
 */
#include "StudioPageLayout.h"

#include "studiodesk/AnimationWidget.h"
#include "studiodesk/sceneshow/CSceneShowLayoutWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const int kLeftPaneWidth = 210;

} // namespace

QHBoxLayout *StudioPageLayout::pageRow(QWidget *page)
{
    // Giving the parent here installs the row as the page's layout, so the page must not have one
    // yet.
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    return row;
}

QWidget *StudioPageLayout::leftPane(QWidget *page)
{
    auto *pane = new QWidget(page);
    pane->setObjectName(QStringLiteral("LeftHandWidget"));
    pane->setAttribute(Qt::WA_StyledBackground);
    // The selector names this one object, so the border and background do not spread to child
    // widgets. The object name must be set before it is read here.
    pane->setStyleSheet(QStringLiteral("QWidget#%1{border:none; border-right:1px solid #DFDFDF; background:#FFFFFF;}")
                            .arg(pane->objectName()));
    pane->setFixedWidth(kLeftPaneWidth);
    return pane;
}

QWidget *StudioPageLayout::rightPane(QWidget *page)
{
    auto *pane = new QWidget(page);
    pane->setObjectName(QStringLiteral("RightHandWidget"));
    pane->setAttribute(Qt::WA_StyledBackground);
    pane->setStyleSheet(QStringLiteral("QWidget#%1{border:none; background:#FFFFFF;}").arg(pane->objectName()));
    return pane;
}

QVBoxLayout *StudioPageLayout::fillLeftPane(QWidget *leftPane, const QString &resourceDir, AnimationWidget **stack)
{
    auto *column = new QVBoxLayout(leftPane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *logoRow = new QWidget(leftPane);
    auto *logoLayout = new QHBoxLayout(logoRow);
    // The margins and the logo fill the pane's fixed width exactly: 12 + 88 + 110 = 210. Changing
    // one of these means adjusting the others.
    logoLayout->setContentsMargins(12, 12, 110, 17);
    logoLayout->setSpacing(0);
    auto *logo = new QLabel(logoRow);
    logo->setObjectName(QStringLiteral("logoLabel"));
    logo->setFixedSize(88, 21);
    logo->setStyleSheet(QStringLiteral("image:url(%1/logo_win.svg);").arg(resourceDir));
    logoLayout->addWidget(logo);
    column->addWidget(logoRow);

    *stack = new AnimationWidget(leftPane);
    // The stack is a child of the pane but is not in the column yet; the column holds only the
    // logo row here.
    return column;
}

QVBoxLayout *StudioPageLayout::rightColumn(QWidget *rightPane)
{
    auto *column = new QVBoxLayout(rightPane);
    column->setSpacing(0);
    // Four pixels stay free below the column's last item.
    column->setContentsMargins(0, 0, 0, 4);
    return column;
}

CSceneShowLayoutWidget *StudioPageLayout::sceneArea(QWidget *rightPane)
{
    auto *area = new CSceneShowLayoutWidget(rightPane);
    area->setObjectName(QStringLiteral("sceneshowwidget"));
    return area;
}
