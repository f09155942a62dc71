#include "VyoBasicWidgets/expansionScreen/ExpansionListWidget.h"
#include "VyoBasicWidgets/expansionScreen/ListData.h"
#include "VyoBasicWidgets/expansionScreen/ListModel.h"
#include "VyoBasicWidgets/expansionScreen/ListView.h"

#include "TestSuite.h"

#include <QDataStream>
#include <QFile>
#include <QFontMetrics>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

class TestExpansionList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void streamRoundTrip();
    void damagedStreamsGiveNoRow();
    void notifyOnlyOnChange();
    void modelRolesAndSetData();
    void placeholderRows();
    void reinitOrderAndWidth();
    void clicks_data();
    void clicks();
    void outsidePressCloses();
    void paintsSeparatorAndDot();
    void writesOneLineDump();
};

namespace {

using Row = std::shared_ptr<ListData>;

Row makeRow(const QString &name, const QString &id, ListData::Type type, QWidget *owner = nullptr)
{
    return std::make_shared<ListData>(name, id, type, owner);
}

QByteArray written(const Row &row)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << row;
    return bytes;
}

QStringList rowNames(const ListModel *model)
{
    QStringList names;
    for (int i = 0; i < model->rowCount(); ++i)
        names << model->getItem(i)->showName();
    return names;
}

QRect rowRect(ExpansionListWidget *list, int row)
{
    return list->findChild<ListView *>(QStringLiteral("expansionListView"))->visualRect(list->findChild<ListModel *>(QStringLiteral("expansionListModel"))->index(row, 0));
}

} // namespace

void TestExpansionList::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestExpansionList::cleanupTestCase()
{
    QStandardPaths::setTestModeEnabled(false);
}

void TestExpansionList::streamRoundTrip()
{
    QWidget owner;
    const Row source = makeRow(QStringLiteral("Lesson 3 slides"), QStringLiteral("f-17"), ListData::PDF, &owner);
    source->setDataEnable(true);
    const QByteArray serialized = ListData::serialize(source);
    QCOMPARE(serialized, written(source));

    QDataStream in(serialized);
    const Row read = ListData::deserialize(in);
    QVERIFY(read);
    QCOMPARE(read->showName(), source->showName());
    QCOMPARE(read->fileId(), source->fileId());
    QCOMPARE(read->type(), ListData::PDF);
    QVERIFY(read->dataEnable());
    QVERIFY(!read->ownerWidget());

    QWidget otherOwner;
    const Row target = makeRow(QString(), QString(), ListData::PPT, &otherOwner);
    QDataStream again(serialized);
    again >> target;
    QCOMPARE(again.status(), QDataStream::Ok);
    QCOMPARE(target->showName(), source->showName());
    QCOMPARE(target->fileId(), source->fileId());
    QCOMPARE(target->type(), ListData::PDF);
    QVERIFY(target->dataEnable());
    QCOMPARE(target->ownerWidget(), &otherOwner);
}

void TestExpansionList::damagedStreamsGiveNoRow()
{
    const QByteArray whole = written(makeRow(QStringLiteral("Board"), QStringLiteral("b-1"), ListData::EXPANSION_BOARD));
    QList<QByteArray> damaged;
    for (int length = 0; length < whole.size(); ++length)
        damaged << whole.left(length);
    for (const qint32 kind : {qint32(7), qint32(-1), qint32(1 << 30)}) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << QStringLiteral("x") << QStringLiteral("y") << kind << true;
        damaged << bytes;
    }
    for (const QByteArray &bytes : damaged) {
        QDataStream in(bytes);
        QVERIFY2(!ListData::deserialize(in), qPrintable(bytes.toHex()));
        const Row target = makeRow(QStringLiteral("kept"), QStringLiteral("k"), ListData::WORD);
        QSignalSpy name(target.get(), &ListData::sigShowNameChanged);
        QDataStream again(bytes);
        again >> target;
        QCOMPARE(target->showName(), QStringLiteral("kept"));
        QCOMPARE(target->fileId(), QStringLiteral("k"));
        QCOMPARE(target->type(), ListData::WORD);
        QCOMPARE(name.count(), 0);
    }
    QDataStream in(whole);
    in >> Row();
    QCOMPARE(in.status(), QDataStream::Ok);
}

void TestExpansionList::notifyOnlyOnChange()
{
    ListData row;
    QSignalSpy id(&row, &ListData::sigFileIdChanged);
    QSignalSpy name(&row, &ListData::sigShowNameChanged);
    QSignalSpy flag(&row, &ListData::sigDataEnableChanged);
    QSignalSpy owner(&row, &ListData::sigOwnerWidgetChanged);
    row.setFileId(QStringLiteral("a"));
    row.setFileId(QStringLiteral("a"));
    row.setShowName(QString());
    row.setShowName(QStringLiteral("n"));
    row.setDataEnable(false);
    row.setDataEnable(true);
    QWidget w;
    row.setOwnerWidget(&w);
    row.setOwnerWidget(&w);
    QCOMPARE(id.count(), 1);
    QCOMPARE(name.count(), 1);
    QCOMPARE(flag.count(), 1);
    QCOMPARE(owner.count(), 1);
    // Reading the same values back changes nothing, so nothing fires.
    const Row shared = makeRow(QStringLiteral("n"), QStringLiteral("a"), ListData::PPT);
    shared->setDataEnable(true);
    const QByteArray bytes = written(shared);
    auto target = makeRow(QStringLiteral("n"), QStringLiteral("a"), ListData::PPT);
    target->setDataEnable(true);
    QSignalSpy targetName(target.get(), &ListData::sigShowNameChanged);
    QSignalSpy targetFlag(target.get(), &ListData::sigDataEnableChanged);
    QDataStream in(bytes);
    in >> target;
    QCOMPARE(targetName.count() + targetFlag.count(), 0);
}

void TestExpansionList::modelRolesAndSetData()
{
    ListModel model;
    model.appendItem(std::vector<Row>{makeRow(QStringLiteral("a"), QStringLiteral("1"), ListData::PPT),
                                      makeRow(QStringLiteral("b"), QStringLiteral("2"), ListData::WORD)});
    QCOMPARE(model.rowCount(), 2);
    QVERIFY(model.hasChildren(model.index(1, 0)));
    const QModelIndex second = model.index(1, 0);
    QCOMPARE(second.data(ListModel::FileIdRole).toString(), QStringLiteral("2"));
    QCOMPARE(second.data(ListModel::TypeRole).toInt(), int(ListData::WORD));
    QCOMPARE(second.data(ListModel::ShowNameRole).toString(), QStringLiteral("b"));
    QVERIFY(!second.data(Qt::DisplayRole).isValid());
    QVERIFY(!model.getItem(2));
    QVERIFY(!model.getItem(-1));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.setData(second, true, ListModel::DataEnableRole));
    QVERIFY(model.setData(second, true, ListModel::DataEnableRole));
    QCOMPARE(changed.count(), 1);
    QVERIFY(!model.setData(second, QStringLiteral("x"), Qt::DisplayRole));
    QVERIFY(!model.setData(QModelIndex(), QStringLiteral("x"), ListModel::ShowNameRole));
    QCOMPARE(model.roleNames().size(), 3);
    QCOMPARE(model.roleNames().value(ListModel::FileIdRole), QByteArray("fileId"));
    QVERIFY(!model.removeRows(5, 1));
    QVERIFY(model.insertRows(0, 2));
    QCOMPARE(model.rowCount(), 4);
    QVERIFY(model.removeRows(1, 10));
    QCOMPARE(model.rowCount(), 1);
}

void TestExpansionList::placeholderRows()
{
    ExpansionListWidget list;
    QCOMPARE(list.findChild<ListModel *>(QStringLiteral("expansionListModel"))->rowCount(), 2);
    QCOMPARE(list.findChild<ListModel *>(QStringLiteral("expansionListModel"))->getItem(0)->type(), ListData::SpliteLine);
    QCOMPARE(list.findChild<ListModel *>(QStringLiteral("expansionListModel"))->getItem(1)->fileId(), ListData::s_mainBoard);
    QCOMPARE(list.height(), 65);
    QVERIFY(list.width() >= 180);
    QVERIFY(list.testAttribute(Qt::WA_DeleteOnClose));
}

void TestExpansionList::reinitOrderAndWidth()
{
    ExpansionListWidget list;
    list.onReinitData({});
    QCOMPARE(list.findChild<ListModel *>(QStringLiteral("expansionListModel"))->rowCount(), 2);
    list.onReinitData({makeRow(QStringLiteral("A"), QStringLiteral("a"), ListData::PPT),
                       makeRow(QStringLiteral("B"), QStringLiteral("b"), ListData::EXCEL),
                       makeRow(QStringLiteral("C"), QStringLiteral("c"), ListData::WORD)});
    QCOMPARE(rowNames(list.findChild<ListModel *>(QStringLiteral("expansionListModel"))).mid(0, 4),
             (QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("spliteline")}));
    QCOMPARE(list.findChild<ListModel *>(QStringLiteral("expansionListModel"))->getItem(4)->type(), ListData::MAIN_BOARD);
    QCOMPARE(list.height(), 16 + 4 * 40 + 9);
    list.onReinitData({makeRow(QString(60, QLatin1Char('W')), QStringLiteral("w"), ListData::PDF)});
    QCOMPARE(list.width(), 228);
    list.select(QStringLiteral("no such id"));
    QVERIFY(list.findChild<ListView *>(QStringLiteral("expansionListView"))->selectionModel()->selectedIndexes().isEmpty());
    list.select(QStringLiteral("w"));
    QCOMPARE(list.findChild<ListView *>(QStringLiteral("expansionListView"))->selectionModel()->selectedIndexes().size(), 1);
}

void TestExpansionList::clicks_data()
{
    QTest::addColumn<int>("row");          // 0 expansion row, 1 separator, 2 main board
    QTest::addColumn<bool>("ownerGone");
    QTest::addColumn<bool>("selectedFirst");
    QTest::addColumn<QString>("reported");  // "main", "expansion" or ""
    QTest::addColumn<bool>("closes");
    QTest::newRow("expansion row") << 0 << false << false << "expansion" << true;
    QTest::newRow("expansion row whose widget is gone") << 0 << true << false << "expansion" << true;
    QTest::newRow("separator") << 1 << false << false << "" << false;
    QTest::newRow("main board") << 2 << false << false << "main" << true;
    QTest::newRow("the row already chosen") << 0 << false << true << "" << true;
}

void TestExpansionList::clicks()
{
    QFETCH(int, row);
    QFETCH(bool, ownerGone);
    QFETCH(bool, selectedFirst);
    QFETCH(QString, reported);
    QFETCH(bool, closes);
    QWidget window;
    window.resize(400, 400);
    auto *owner = new QWidget;
    QPointer<ExpansionListWidget> list = new ExpansionListWidget(&window);
    list->onReinitData({makeRow(QStringLiteral("Slides"), QStringLiteral("s-1"), ListData::PPT, owner)});
    if (ownerGone)
        delete owner;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (selectedFirst) {
        list->findChild<ListView *>(QStringLiteral("expansionListView"))->setCurrentIndex(list->findChild<ListModel *>(QStringLiteral("expansionListModel"))->index(row, 0));
        list->select(row);
    }
    QSignalSpy main(list.data(), &ExpansionListWidget::sigShowMainBoard);
    QSignalSpy expansion(list.data(), &ExpansionListWidget::sigShowExpansionWidget);
    QTest::mouseClick(list->findChild<ListView *>(QStringLiteral("expansionListView"))->viewport(), Qt::LeftButton, {}, rowRect(list, row).center());
    QCOMPARE(main.count(), reported == QLatin1String("main") ? 1 : 0);
    QCOMPARE(expansion.count(), reported == QLatin1String("expansion") ? 1 : 0);
    if (!main.isEmpty())
        QCOMPARE(main.first().at(0).toString(), QStringLiteral("mainBoard"));
    if (!expansion.isEmpty()) {
        QCOMPARE(expansion.first().at(1).toString(), QStringLiteral("s-1"));
        QCOMPARE(expansion.first().at(0).value<QPointer<QWidget>>().isNull(), ownerGone);
    }
    if (closes)
        QTRY_VERIFY(list.isNull());
    else
        QVERIFY(list->isVisible());
    if (!ownerGone)
        delete owner;
}

void TestExpansionList::outsidePressCloses()
{
    QWidget window;
    window.resize(400, 400);
    QPointer<ExpansionListWidget> list = new ExpansionListWidget(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(list);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(350, 350));
    QTRY_VERIFY(list.isNull());
}

void TestExpansionList::paintsSeparatorAndDot()
{
    QWidget window;
    auto *list = new ExpansionListWidget(&window);
    const Row fresh = makeRow(QStringLiteral("New"), QStringLiteral("n"), ListData::EXPANSION_BOARD);
    fresh->setDataEnable(true);
    list->onReinitData({fresh});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget *viewport = list->findChild<ListView *>(QStringLiteral("expansionListView"))->viewport();
    QImage image(viewport->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    viewport->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    const QRect separator = rowRect(list, 1);
    QCOMPARE(image.pixelColor(separator.center().x(), separator.y() + separator.height() / 2).name(),
             QStringLiteral("#424242"));
    const QRect first = rowRect(list, 0);
    QCOMPARE(image.pixelColor(47 + 3, first.y() + 4 + 3).name(), QStringLiteral("#ff0000"));
    // The main board row carries its kind's picture.
    const QRect mainRow = rowRect(list, 2);
    QVERIFY(qAlpha(image.pixel(mainRow.x() + 38, mainRow.y() + 20)) > 0);
}

void TestExpansionList::writesOneLineDump()
{
    ListData row(QStringLiteral("Name"), QStringLiteral("id"), ListData::PDF, nullptr);
    row.setDataEnable(true);
    row.writeToFile(QStringLiteral("before:"));
    row.writeToFile(QStringLiteral("p:"));
    QFile file(ListData::dumpFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QCOMPARE(file.readAll(), QByteArray("p:Nameid31\n"));
    file.remove();
}

OCUVI_TEST_CLASS(TestExpansionList)
#include "tst_expansionlist.moc"
