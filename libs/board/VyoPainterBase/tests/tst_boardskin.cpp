/*
 * Checks how a board skin turns its description into a picture and paints it. The skin data and
 * the pixmap holder are tied together by one id: the data reads the address, file id or embedded
 * bytes, the holder keeps the pixmap, and the view draws it. The test board's web proxy records
 * downloads and file id requests without fetching anything, so the tests read those lists or emit
 * the host's reply themselves. A fresh board, skin and holder are set up for each test and taken
 * down in a fixed order.
 */
#include "BoardFixture.h"
#include "TestSuite.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/itemData/ItemDataSkin.h"
#include "VyoPainterBase/model/utils/UtilsPixmapMngr.h"
#include "VyoPainterBase/model/utils/VyoPixmapHelper.h"
#include "VyoPainterBase/view/itemView/ItemViewSkin.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QtTest>

#include <memory>

namespace Vpb = VyoPainterBase;

namespace {

const Vpb::VyoXUuid kSkin(1, 0, 0, 50);

// Left half red, right half blue.
QPixmap halves()
{
    // Two colours side by side make the orientation visible: after a quarter turn they lie one
    // above the other.
    QPixmap pixmap(40, 20);
    pixmap.fill(Qt::blue);
    QPainter painter(&pixmap);
    painter.fillRect(0, 0, 20, 20, Qt::red);
    return pixmap;
}

} // namespace

// The board skin: its description, where its picture comes from, and its
// view.
class TestBoardSkin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void description_data();
    void description();
    void embeddedPicture();
    void fileIdResolvedByTheHost();
    void angleInJson();
    void view();

private:
    std::unique_ptr<TestBoard> m_board;
    std::unique_ptr<Vpb::ItemDataSkin> m_skin;
    // Borrowed from the board's pixmap manager and not owned here; it must not be used once
    // cleanup has told the manager to forget it.
    Vpb::VyoPixmapHelper *m_helper = nullptr;
};

// The board comes first because the holder is obtained from its controller. The holder must be
// attached before a test applies a description, as that is where the picture ends up.
void TestBoardSkin::init()
{
    m_board = std::make_unique<TestBoard>();
    m_skin = std::make_unique<Vpb::ItemDataSkin>(Vpb::ItemTypePixmap, kSkin, 0, 0, Qt::black, QVector<qreal>{});
    m_helper = m_board->controller().getPixmapMngr()->getPixmapHelper(kSkin);
    m_skin->setPixmapHelper(m_helper);
}

// The holder is forgotten and the skin destroyed while the board still exists. Deferred deletions
// are then delivered before the board goes, so nothing left over from one test runs in the next.
void TestBoardSkin::cleanup()
{
    m_board->controller().getPixmapMngr()->forgetPixmapHelper(kSkin);
    m_skin.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_board.reset();
}

void TestBoardSkin::description_data()
{
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<QString>("download");
    QTest::addColumn<QString>("fileId");
    // With or without a slash at the end of the host, exactly one slash must join host and file
    // name.
    QTest::newRow("web host without a slash")
        << QByteArray(R"({"cosFile":{"host":"https://h.example","url":"a.png"}})") << "https://h.example/a.png" << "";
    QTest::newRow("web host with its slash")
        << QByteArray(R"({"cosFile":{"host":"https://h.example/","url":"a.png"}})") << "https://h.example/a.png" << "";
    // A cosFile host that is not a web address cannot be downloaded from, so the address and the
    // file id both come from the homework object.
    QTest::newRow("other host: the homework object")
        << QByteArray(R"({"cosFile":{"host":"bucket","url":"a.png"},"homework":{"url":"https://w.example/b.png","fileID":"f7"}})")
        << "https://w.example/b.png" << "f7";
    QTest::newRow("bare address gets https")
        << QByteArray(R"({"homework":{"url":"w.example/c.png","fileID":"f8"}})") << "https://w.example/c.png" << "f8";
}

// A cloud skin downloads the address its description names.
void TestBoardSkin::description()
{
    QFETCH(QByteArray, info);
    QFETCH(QString, download);
    QFETCH(QString, fileId);
    m_skin->applySkinInfo(&m_board->controller(), Vpb::ItemDataSkin::SkinModeCloud, info);
    QCOMPARE(m_skin->getUrl(), download);
    QCOMPARE(m_skin->getFileId(), fileId);
    // Exactly one download per description; a second entry would mean that the same picture is
    // fetched twice.
    QCOMPARE(m_board->webProxy().downloads.size(), 1);
    QCOMPARE(m_board->webProxy().downloads.first().second, download);
}

// Without bytes the description is the picture; with bytes an https address
// leaves the holder's source alone.
void TestBoardSkin::embeddedPicture()
{
    const QByteArray png = Vpb::VyoPixmapHelper::encodePixmap(halves());
    // The bytes passed as the description are the PNG itself. The extra 0x100 in the mode must not
    // stop it from being taken as embedded.
    m_skin->applySkinInfo(&m_board->controller(), 0x100 | Vpb::ItemDataSkin::SkinModeEmbedded, png);
    QVERIFY(m_helper->hasPixmap());
    QCOMPARE(m_helper->getSize(), QSize(40, 20));

    // The same mode with an address: the skin remembers it, but the holder gets no address and no
    // download starts.
    m_skin->applySkinInfo(&m_board->controller(), Vpb::ItemDataSkin::SkinModeEmbedded,
                          R"({"cosFile":{"host":"https://h.example","url":"a.png"}})");
    QCOMPARE(m_skin->getUrl(), QStringLiteral("https://h.example/a.png"));
    QVERIFY(m_helper->getUrl().isEmpty());
    QVERIFY(m_board->webProxy().downloads.isEmpty());
}

void TestBoardSkin::fileIdResolvedByTheHost()
{
    m_skin->applySkinInfo(&m_board->controller(), Vpb::ItemDataSkin::SkinModeCloud,
                          R"({"homework":{"fileID":"f9"}})");
    // With a file id and no address there is nothing to download yet, so the skin asks the host
    // once and waits for the reply.
    QCOMPARE(m_board->webProxy().fileRequests, QStringList{QStringLiteral("f9")});
    // The reply signal carries the file id because all listeners receive it. One for another id
    // must be ignored, or this skin would load a different picture.
    emit m_board->webProxy().responseFileUrlByFileId(QStringLiteral("other"), QStringLiteral("x.example/x.png"));
    QVERIFY(m_board->webProxy().downloads.isEmpty());
    // The matching reply has no scheme and gets https like a bare address in a description.
    emit m_board->webProxy().responseFileUrlByFileId(QStringLiteral("f9"), QStringLiteral("h.example/d.png"));
    QCOMPARE(m_board->webProxy().downloads.size(), 1);
    QCOMPARE(m_board->webProxy().downloads.first().second, QStringLiteral("https://h.example/d.png"));
}

void TestBoardSkin::angleInJson()
{
    m_skin->applySkinInfo(&m_board->controller(), Vpb::ItemDataSkin::SkinModeCloud,
                          R"({"homework":{"url":"https://w.example/e.png","fileID":"f1"}})");
    // The angle goes out in whole degrees next to the file id and the address, so the saved form
    // is enough to restore both picture and turn.
    m_skin->setRotation(270);
    const QJsonObject json = m_skin->toJson();
    QCOMPARE(json.value(QStringLiteral("angle")).toInt(), 270);
    QCOMPARE(json.value(QStringLiteral("fileId")).toString(), QStringLiteral("f1"));
    QCOMPARE(json.value(QStringLiteral("url")).toString(), QStringLiteral("https://w.example/e.png"));
    // The view turns the picture; the item stays as it is.
    QCOMPARE(m_skin->getGraphicsItem()->rotation(), 0.0);
}

// Nothing before the picture; then the picture, turned by the rotation,
// stretched into the rectangle.
void TestBoardSkin::view()
{
    m_skin->setGeometry({0, 0}, 100, 50);
    auto *view = dynamic_cast<Vpb::ItemViewSkin *>(m_skin->getItemView());
    QVERIFY(view);
    QCOMPARE(view->boundingRect(), QRectF(0, 0, 100, 50));
    // A transparent background and an alpha of 0 at the centre show that no placeholder is
    // painted.
    QCOMPARE(paintedItem(*view, {100, 50}, Qt::transparent).pixelColor(50, 25).alpha(), 0);

    m_board->controller().getPixmapMngr()->setPixmap(m_helper, halves());
    // The 40 by 20 picture is stretched to 100 by 50, which puts the colour border at x = 50. The
    // samples at 10 and 90 stay well clear of the blended pixels around it.
    QImage upright = paintedItem(*view, {100, 50}, Qt::transparent);
    QCOMPARE(upright.pixelColor(10, 25), QColor(Qt::red));
    QCOMPARE(upright.pixelColor(90, 25), QColor(Qt::blue));
    m_skin->setRotation(90);
    // A clockwise quarter turn brings the left half to the top, so red lies above blue with the
    // border at y = 25. The rectangle stays 100 by 50, and the samples at 8 and 42 fall on either
    // side.
    QImage turned = paintedItem(*view, {100, 50}, Qt::transparent);
    QCOMPARE(turned.pixelColor(50, 8), QColor(Qt::red));
    QCOMPARE(turned.pixelColor(50, 42), QColor(Qt::blue));
}

OCUVI_TEST_CLASS(TestBoardSkin)
#include "tst_boardskin.moc"
