/*
 * Styles a list view to sit flat and left-aligned, without border or row gaps.
 */
#include "ListView.h"

ListView::ListView(QWidget *parent)
    : QListView(parent)
{
    setItemAlignment(Qt::AlignLeft);
    setStyleSheet(QStringLiteral(
        "QListView { border: none; margin: 0px; padding: 0px 1px; background-color: transparent;}"));
    setSpacing(0);
}
