#include "studiodesk/WebSchemeAddress.h"

#include "TestSuite.h"

#include <QtTest>

Q_DECLARE_METATYPE(WebSchemeAddress::Request)

class TestWebSchemeAddress : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
};

void TestWebSchemeAddress::parse_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<WebSchemeAddress::Request>("request");
    QTest::addColumn<QString>("openId");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("token");

    const auto live = WebSchemeAddress::LiveAuthorization;
    const auto launch = WebSchemeAddress::WebLaunchToken;
    const auto show = WebSchemeAddress::ShowOnly;

    QTest::newRow("live success") << "ocuvi://?t=live&isSuccess=1&openId=abc" << live << "abc" << true << "";
    QTest::newRow("live failure") << "ocuvi://?t=live&isSuccess=0&openId=abc" << live << "abc" << false << "";
    QTest::newRow("live without isSuccess") << "ocuvi://?t=live&openId=abc" << live << "abc" << false << "";
    QTest::newRow("live isSuccess not a number") << "ocuvi://?t=live&isSuccess=yes&openId=abc" << live << "abc"
                                                 << false << "";
    QTest::newRow("live isSuccess above one") << "ocuvi://?t=live&isSuccess=7&openId=abc" << live << "abc" << true
                                              << "";
    QTest::newRow("live, later key wins") << "ocuvi://?t=live&openId=a&openId=b&isSuccess=1" << live << "b" << true
                                          << "";
    QTest::newRow("live, empty parts and a bare key") << "ocuvi://?&t=live&&openId&isSuccess=1" << live << "openId"
                                                      << true << "";
    QTest::newRow("log with trailing slash") << "ocuvi://?t=log&token=xyz/" << launch << "" << false << "xyz";
    QTest::newRow("only one trailing slash goes") << "ocuvi://?t=log&token=xyz//" << launch << "" << false << "xyz/";
    QTest::newRow("no t, token") << "ocuvi://login?token=xyz" << launch << "" << false << "xyz";
    QTest::newRow("token is the rest of the text") << "ocuvi://?token=ab&t=log" << launch << "" << false
                                                   << "ab&t=log";
    QTest::newRow("no question mark") << "ocuvi://token=xyz" << launch << "" << false << "xyz";
    QTest::newRow("token without value") << "ocuvi://?t=log&token=" << show << "" << false << "";
    QTest::newRow("token of only a slash") << "ocuvi://?t=log&token=/" << show << "" << false << "";
    QTest::newRow("neither t nor token") << "ocuvi://?a=1&b" << show << "" << false << "";
    QTest::newRow("other t") << "ocuvi://?t=share&token=xyz" << show << "" << false << "";
    QTest::newRow("t=live without the scheme") << "http://x/?t=live&isSuccess=1&openId=abc" << show << "" << false
                                               << "";
    QTest::newRow("scheme compared with case") << "OCUVI://?t=log&token=xyz" << show << "" << false << "";
    QTest::newRow("empty") << "" << show << "" << false << "";
}

void TestWebSchemeAddress::parse()
{
    QFETCH(QString, address);
    QFETCH(WebSchemeAddress::Request, request);
    QFETCH(QString, openId);
    QFETCH(bool, success);
    QFETCH(QString, token);

    const WebSchemeAddress parsed = WebSchemeAddress::parse(address);
    QCOMPARE(parsed.request(), request);
    QCOMPARE(parsed.openId(), openId);
    QCOMPARE(parsed.isSuccess(), success);
    QCOMPARE(parsed.token(), token);
}

OCUVI_TEST_CLASS(TestWebSchemeAddress)
#include "tst_webschemeaddress.moc"
