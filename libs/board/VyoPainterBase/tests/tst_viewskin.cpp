/*
 * Exercises what the view does with a skin description: the command it sends, the angle it keeps
 * and the address it downloads. A test builds its own TestBoard, passes skinInfoRequested a JSON
 * object from description(), and reads the outcome back from the recorded commands, the view's
 * getters or the web proxy's download list. Where commands are checked, SentCommands is set up
 * before the request, and sentSkin() then picks the skin command out of them.
 */
#include "BoardFixture.h"
#include "TestSuite.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/command/CommandSkinImage.h"
#include "VyoPainterBase/model/itemData/ItemDataSkin.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace VyoPainterBase;

namespace {

QJsonObject description(const QString &host, const QString &url, int angle)
{
    return QJsonObject{{QStringLiteral("url"), url},
                       {QStringLiteral("fileId"), QStringLiteral("F-7")},
                       {QStringLiteral("host"), host},
                       {QStringLiteral("angle"), angle}};
}

// Returns the first skin command among those recorded, or null when none was sent, so a test has
// to verify the pointer before it reads the header.
std::shared_ptr<CommandSkinImage> sentSkin(const SentCommands &sent)
{
    for (const auto &command : sent.commands())
        if (const auto skin = std::dynamic_pointer_cast<CommandSkinImage>(command))
            return skin;
    return nullptr;
}

} // namespace

// A host's skin description becomes the board's background through one skin
// command that every board applies alike.
class TestViewSkin : public QObject
{
    Q_OBJECT

private slots:
    void descriptionTravelsInTheHeader();
    void angleIsTakenModulo360_data();
    void angleIsTakenModulo360();
    void onlyServiceAddressesAreFetched_data();
    void onlyServiceAddressesAreFetched();
};

void TestViewSkin::descriptionTravelsInTheHeader()
{
    TestBoard board;
    // The empty start state shows that the values checked at the end come from the request.
    QVERIFY(board.view().getSkinInfo().isEmpty());
    QCOMPARE(board.view().getSkinImageAngle(), quint16(0));
    SentCommands sent(board);
    board.view().skinInfoRequested(description(QStringLiteral("https://cdn.example"), QStringLiteral("s/a.png"), 90));
    const auto skin = sentSkin(sent);
    QVERIFY(skin);
    const VYOEdbFileHeader header = skin->getSkinInfo();
    QCOMPARE(header.getSkinKind(), quint8(10));
    QCOMPARE(QRectF(header.getSkinX(), header.getSkinY(), header.getSkinWidth(), header.getSkinHeight()),
             QRectF(0, 0, 1, 1));
    QCOMPARE(header.getSkinSourceMode(), quint8(3));
    QCOMPARE(header.getSkinRotateAngle(), quint16(90));
    const QJsonObject stored = QJsonDocument::fromJson(header.getSkinDescription()).object();
    const QJsonObject homework = stored.value(QStringLiteral("homework")).toObject();
    const QJsonObject cosFile = stored.value(QStringLiteral("cosFile")).toObject();
    // The description spells the key fileId, the stored JSON fileID; the two spellings are not
    // interchangeable.
    QCOMPARE(homework.value(QStringLiteral("fileID")).toString(), QStringLiteral("F-7"));
    QCOMPARE(homework.value(QStringLiteral("url")).toString(), QStringLiteral("s/a.png"));
    QCOMPARE(cosFile.value(QStringLiteral("url")).toString(), QStringLiteral("s/a.png"));
    // Host and path are stored apart here; the view's own info, checked below, joins them with a
    // slash.
    QCOMPARE(cosFile.value(QStringLiteral("host")).toString(), QStringLiteral("https://cdn.example"));

    // Applied here as well.
    const QJsonObject shown = board.view().getSkinInfo();
    QCOMPARE(shown.value(QStringLiteral("angle")).toInt(), 90);
    QCOMPARE(shown.value(QStringLiteral("url")).toString(), QStringLiteral("https://cdn.example/s/a.png"));
    QCOMPARE(board.view().getSkinImageAngle(), quint16(90));
    // Info and angle are in place although no picture is held yet.
    QVERIFY(board.view().getSkinOriginImage().isNull());
}

void TestViewSkin::angleIsTakenModulo360_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("stored");
    // C++ keeps the sign of a remainder: -90 % 360 is -90, and one more turn gives the expected
    // 270.
    QTest::newRow("quarter turn back") << -90 << 270;
    QTest::newRow("full turn and a quarter") << 450 << 90;
    QTest::newRow("two turns back") << -720 << 0;
    QTest::newRow("half") << 180 << 180;
}

void TestViewSkin::angleIsTakenModulo360()
{
    QFETCH(int, given);
    QFETCH(int, stored);
    TestBoard board;
    SentCommands sent(board);
    board.view().skinInfoRequested(description(QStringLiteral("https://cdn.example"), QStringLiteral("a.png"), given));
    const auto skin = sentSkin(sent);
    QVERIFY(skin);
    QCOMPARE(int(skin->getSkinInfo().getSkinRotateAngle()), stored);
    QCOMPARE(int(board.view().getSkinImageAngle()), stored);
}

void TestViewSkin::onlyServiceAddressesAreFetched_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("fetched");
    // An empty second column means that no download may start.
    QTest::newRow("https") << "https://cdn.example" << "https://cdn.example/skin.png";
    QTest::newRow("plain http elsewhere") << "http://cdn.example" << "";
    QTest::newRow("plain http on loopback") << "http://127.0.0.1:9" << "http://127.0.0.1:9/skin.png";
    // The word http stands in the path while the scheme is file, so a check that merely searched
    // the text for http would let this row through.
    QTest::newRow("a local file named like a host") << "file:///tmp/http" << "";
}

void TestViewSkin::onlyServiceAddressesAreFetched()
{
    QFETCH(QString, host);
    QFETCH(QString, fetched);
    TestBoard board;
    board.view().skinInfoRequested(description(host, QStringLiteral("skin.png"), 0));
    QStringList asked;
    for (const auto &download : board.webProxy().downloads)
        asked.append(download.second);
    // The whole list is compared, so a second download of the right address fails as well.
    QCOMPARE(asked, fetched.isEmpty() ? QStringList() : QStringList{fetched});
}

OCUVI_TEST_CLASS(TestViewSkin)
#include "tst_viewskin.moc"
