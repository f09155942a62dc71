/*
 * Checks the message codec from the bare ciphers up to whole messages. Fixed vectors and round
 * trips pin down MessageCipher; headers, tails and complete messages are then built on it and
 * compared with expected bytes, the _data functions supplying ciphers, key indexes, lengths and
 * results. The tests share process-wide state: the cipher keys loaded from a services file in a
 * temporary home, and the counters and source UID kept by Session. A test that changes one of
 * these has to restore or reset it, and initTestCase must have written the key file before a key
 * index can be used.
 */
#include "VYOServerProxy/CmdCode/Message.h"
#include "VYOServerProxy/Common/MessageCipher.h"
#include "MessageCapture.h"
#include "VYOServerProxy/CmdCode/MessageHeader.h"
#include "VYOServerProxy/CmdCode/MessageTail.h"
#include "MirrorTestKeys.h"
#include "VYOServerProxy/CmdCode/Session.h"
#include "TempHome.h"
#include "TestSuite.h"

#include <QtEndian>
#include <QtTest>

#include <memory>

namespace {

const QByteArray &kCipherKeys = MirrorTestKeys::cipherKeys();

using Words = QVector<quint32>;

// Neighbouring bytes step by 7, and as 7 is odd the values repeat only after 256 bytes. A moved or
// dropped byte thus shows up in a comparison, which a constant fill would hide.
QByteArray pattern(int len)
{
    QByteArray bytes(len, Qt::Uninitialized);
    for (int i = 0; i < len; ++i)
        bytes[i] = char(0x30 + i * 7);
    return bytes;
}

uchar *bytesOf(QByteArray &bytes)
{
    return reinterpret_cast<uchar *>(bytes.data());
}

QByteArray littleEndianWords(const Words &words)
{
    QByteArray bytes(words.size() * 4, Qt::Uninitialized);
    for (int i = 0; i < words.size(); ++i)
        qToLittleEndian<quint32>(words.at(i), bytes.data() + i * 4);
    return bytes;
}

// A received message: header with the given fields, body, tail; the header
// part and body enciphered as a peer would.
QByteArray peerMessage(ushort version, uchar cryptType, uchar headerKey, uchar dataKey, const QByteArray &body)
{
    MessageHeader header(0x04050440, uint(body.size()), 7, 99, version);
    header.SetCryptType(cryptType);
    header.setHeaderKeyIndex(headerKey);
    header.setDataKeyIndex(dataKey);
    QByteArray message(int(MessageHeader::kLength), '\0');
    header.Serialize(bytesOf(message), MessageHeader::kLength, false);
    message += body;
    message += char(MessageTail::kFlag);
    // Bytes 0 to 5 stay readable, because the receiver needs the crypt type at 4 and the header
    // key index at 5 to decipher the other 34. The whole crypt byte serves as the cipher here, so
    // 0x02 enciphers this part with XXTEA, whereas Serialize takes the header cipher from the high
    // four bits and would leave it plain.
    if (version == 2)
        MessageCipher::encryptByKeyIndex(bytesOf(message) + 6, 34, headerKey, cryptType);
    // The length stops before the tail, which stays plain. The qint8 cast turns the 0xFF of the
    // session key row into -1; 0 to 15 pass unchanged.
    Message::EncrptMessage(bytesOf(message) + 40, uint(body.size()), qint8(dataKey), cryptType);
    return message;
}

} // namespace

class TestMirrorCodec : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void roundTrip_data();
    void roundTrip();
    void publishedVectors_data();
    void publishedVectors();
    void coverage_data();
    void coverage();
    void refusals_data();
    void refusals();
    void unusableKeys_data();
    void unusableKeys();
    void headerWriteAndRead_data();
    void headerWriteAndRead();
    void encryptCallback_data();
    void encryptCallback();
    void decryptAll_data();
    void decryptAll();
    void populateHeader();
    void tail_data();
    void tail();
    void sequences();

private:
    void writeServices(const QByteArray &mirroringSection);

    std::unique_ptr<TempHome> m_home;
    QByteArray m_savedServicesFile;
};

// Writes the services file first and reloads second, so that the new text is what MessageCipher
// reads. A failing QVERIFY leaves this helper but not its caller: the failure is recorded and the
// calling test runs on with the keys loaded before.
void TestMirrorCodec::writeServices(const QByteArray &mirroringSection)
{
    QVERIFY(!MirrorTestKeys::writeServices(*m_home, QStringLiteral("config/Ocuvi/services.ini"), mirroringSection)
                 .isEmpty());
    MessageCipher::reloadKeys();
}

void TestMirrorCodec::initTestCase()
{
    m_savedServicesFile = qgetenv("OCUVI_SERVICES_FILE");
    qunsetenv("OCUVI_SERVICES_FILE");
    m_home = std::make_unique<TempHome>();
    QVERIFY(m_home->isValid());
    writeServices("cipherKeys=" + kCipherKeys);
}

// Undoes initTestCase: the temporary home goes first, then the variable returns, and the reload
// comes last so that the keys are looked up in the restored surroundings.
void TestMirrorCodec::cleanupTestCase()
{
    m_home.reset();
    if (!m_savedServicesFile.isEmpty())
        qputenv("OCUVI_SERVICES_FILE", m_savedServicesFile);
    MessageCipher::reloadKeys();
}

void TestMirrorCodec::roundTrip_data()
{
    QTest::addColumn<uchar>("cipher");
    QTest::addColumn<int>("len");
    for (const uchar cipher : {uchar(MessageCipher::Tea), uchar(MessageCipher::Xxtea)}) {
        for (int len = 0; len <= 64; ++len)
            QTest::addRow("cipher %d, %d bytes", cipher, len) << cipher << len;
    }
}

void TestMirrorCodec::roundTrip()
{
    QFETCH(uchar, cipher);
    QFETCH(int, len);
    const QByteArray plain = pattern(len);
    QByteArray data = plain;
    const short keyIndex = short(len % 16);
    QVERIFY(MessageCipher::encryptByKeyIndex(bytesOf(data), uint(len), keyIndex, cipher));
    // Both ciphers need at least 8 bytes. Shorter data is accepted and handed back unchanged, so 7
    // bytes compare equal and 8 bytes differ.
    QCOMPARE(data != plain, len >= 8);
    QVERIFY(MessageCipher::decryptByKeyIndex(bytesOf(data), uint(len), keyIndex, cipher));
    QCOMPARE(data, plain);
}

// A round trip passes even when both directions share a mistake in rounds or byte order; these
// fixed results catch it.
void TestMirrorCodec::publishedVectors_data()
{
    QTest::addColumn<uchar>("cipher");
    QTest::addColumn<Words>("key");
    QTest::addColumn<Words>("plain");
    QTest::addColumn<Words>("enciphered");
    const Words zeroKey {0, 0, 0, 0};
    const Words key {0x01234567, 0x12345678, 0x23456789, 0x3456789A};
    QTest::newRow("tea zero") << uchar(MessageCipher::Tea) << zeroKey << Words {0, 0}
                              << Words {0x41EA3A0A, 0x94BAA940};
    QTest::newRow("tea counting") << uchar(MessageCipher::Tea) << zeroKey << Words {0x01020304, 0x05060708}
                                  << Words {0x6A2F9CF3, 0xFCCF3C55};
    QTest::newRow("tea keyed") << uchar(MessageCipher::Tea) << key << Words {0, 0} << Words {0x34E943B0, 0x900F5DCB};
    // TEA enciphers each 8-byte block on its own, so the expected words are those of "tea zero"
    // and "tea counting" joined.
    QTest::newRow("tea two blocks") << uchar(MessageCipher::Tea) << zeroKey << Words {0, 0, 0x01020304, 0x05060708}
                                    << Words {0x41EA3A0A, 0x94BAA940, 0x6A2F9CF3, 0xFCCF3C55};
    QTest::newRow("xxtea zero") << uchar(MessageCipher::Xxtea) << zeroKey << Words {0, 0}
                                << Words {0x053704AB, 0x575D8C80};
    QTest::newRow("xxtea counting") << uchar(MessageCipher::Xxtea) << zeroKey << Words {0x01020304, 0x05060708}
                                    << Words {0xE6911910, 0x0C35DCDA};
}

void TestMirrorCodec::publishedVectors()
{
    QFETCH(uchar, cipher);
    QFETCH(Words, key);
    QFETCH(Words, plain);
    QFETCH(Words, enciphered);
    const QByteArray keyBytes = littleEndianWords(key);
    const auto *keyData = reinterpret_cast<const uchar *>(keyBytes.constData());
    QByteArray data = littleEndianWords(plain);
    QVERIFY(MessageCipher::encryptWithKey(bytesOf(data), uint(data.size()), keyData, cipher));
    QCOMPARE(data.toHex(), littleEndianWords(enciphered).toHex());
    QVERIFY(MessageCipher::decryptWithKey(bytesOf(data), uint(data.size()), keyData, cipher));
    QCOMPARE(data, littleEndianWords(plain));
}

// TEA works on whole 8-byte blocks and XXTEA on whole 4-byte words, given at least two, which
// decides how many leading bytes change. 12 bytes hold one full block, so TEA covers 8, but three
// words, so XXTEA covers 12. 34 bytes, the length of the enciphered header part, give 32 with
// either and leave the last two plain.
void TestMirrorCodec::coverage_data()
{
    QTest::addColumn<uchar>("cipher");
    QTest::addColumn<int>("len");
    QTest::addColumn<int>("covered");
    const uchar tea = MessageCipher::Tea;
    const uchar xxtea = MessageCipher::Xxtea;
    QTest::newRow("tea 7") << tea << 7 << 0;
    QTest::newRow("xxtea 7") << xxtea << 7 << 0;
    QTest::newRow("tea 9") << tea << 9 << 8;
    QTest::newRow("xxtea 9") << xxtea << 9 << 8;
    QTest::newRow("tea 12") << tea << 12 << 8;
    QTest::newRow("xxtea 12") << xxtea << 12 << 12;
    QTest::newRow("tea 34") << tea << 34 << 32;
    QTest::newRow("xxtea 34") << xxtea << 34 << 32;
}

void TestMirrorCodec::coverage()
{
    QFETCH(uchar, cipher);
    QFETCH(int, len);
    QFETCH(int, covered);
    const QByteArray plain = pattern(len);
    QByteArray data = plain;
    QVERIFY(MessageCipher::encryptByKeyIndex(bytesOf(data), uint(len), 3, cipher));
    QCOMPARE(data.mid(covered), plain.mid(covered));
    for (int word = 0; word + 4 <= covered; word += 4)
        QVERIFY2(data.mid(word, 4) != plain.mid(word, 4), qPrintable(QStringLiteral("word at %1").arg(word)));
}

// Cipher 0 is accepted and changes nothing, while 3 is refused as unknown. Key indexes run from 0
// to 15, and the rows step just outside at 16 and -1.
void TestMirrorCodec::refusals_data()
{
    QTest::addColumn<short>("keyIndex");
    QTest::addColumn<uchar>("cipher");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("cipher 3") << short(0) << uchar(3) << false;
    QTest::newRow("cipher 0") << short(0) << uchar(0) << true;
    QTest::newRow("tea, key 16") << short(16) << uchar(MessageCipher::Tea) << false;
    QTest::newRow("xxtea, key 16") << short(16) << uchar(MessageCipher::Xxtea) << false;
    QTest::newRow("tea, key -1") << short(-1) << uchar(MessageCipher::Tea) << false;
    QTest::newRow("xxtea, key -1") << short(-1) << uchar(MessageCipher::Xxtea) << false;
}

void TestMirrorCodec::refusals()
{
    QFETCH(short, keyIndex);
    QFETCH(uchar, cipher);
    QFETCH(bool, accepted);
    const QByteArray plain = pattern(24);
    QByteArray data = plain;
    QCOMPARE(MessageCipher::encryptByKeyIndex(bytesOf(data), 24, keyIndex, cipher), accepted);
    QCOMPARE(data, plain);
    QCOMPARE(MessageCipher::decryptByKeyIndex(bytesOf(data), 24, keyIndex, cipher), accepted);
    QCOMPARE(data, plain);
    const uchar key[16] = {};
    // With the key passed directly there is no index to check, so the rows with key 16 or -1
    // succeed here and just cipher 3 is refused. The data may change in this call, so it comes
    // after the comparisons.
    QCOMPARE(MessageCipher::encryptWithKey(bytesOf(data), 24, key, cipher), cipher <= MessageCipher::Xxtea);
}

// The rows spoil the list in different ways: no entry, the last key cut off at its comma, the
// first key one digit short, or a character that is not hex. One bad key makes the whole list
// unusable: the test enciphers with index 1, while the last two rows damage index 0.
void TestMirrorCodec::unusableKeys_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::newRow("absent") << QByteArray();
    QTest::newRow("fifteen keys") << "cipherKeys=" + kCipherKeys.left(kCipherKeys.lastIndexOf(','));
    QTest::newRow("short key") << "cipherKeys=" + kCipherKeys.mid(1);
    QTest::newRow("not hex") << "cipherKeys=" + QByteArray(kCipherKeys).replace(0, 1, "z");
}

void TestMirrorCodec::unusableKeys()
{
    QFETCH(QByteArray, section);
    writeServices(section);
    const QByteArray plain = pattern(16);
    QByteArray data = plain;
    {
        // The capture begins after writeServices has reloaded, so the one warning counted was
        // logged during the encrypt call.
        MessageCapture capture;
        QVERIFY(!MessageCipher::encryptByKeyIndex(bytesOf(data), 16, 1, MessageCipher::Xxtea));
        QCOMPARE(capture.count(QStringLiteral("cipher keys unusable")), 1);
        QVERIFY(!capture.joined().contains(QStringLiteral("664b767a")));
    }
    QCOMPARE(data, plain);
    QByteArray message(60, 'x');
    // 16 body bytes plus 41 for header and tail make 57, which fits the 60 given. The 0 therefore
    // comes from the unusable keys, and the same call gives 57 once they are back.
    QCOMPARE(Message::EncrptMessageInPlace(0x01000001, 1, 1, bytesOf(message), 16, 60), 0u);
    writeServices("cipherKeys=" + kCipherKeys);
    QCOMPARE(Message::EncrptMessageInPlace(0x01000001, 1, 1, bytesOf(message), 16, 60), 57u);
}

void TestMirrorCodec::headerWriteAndRead_data()
{
    // The high four bits select the header cipher and the low four the body cipher: 0x12 means TEA
    // for the header and XXTEA for the body.
    QTest::addColumn<uchar>("cryptType");
    QTest::newRow("plain header part") << uchar(0x02);
    QTest::newRow("tea header part") << uchar(0x12);
    QTest::newRow("xxtea header part") << uchar(0x22);
}

void TestMirrorCodec::headerWriteAndRead()
{
    QFETCH(uchar, cryptType);
    // The header takes the source UID from Session while it is constructed. Clearing it straight
    // afterwards shows that the header keeps its own copy, and stops the UID from reaching later
    // tests.
    Session::SetSessionSourceUID(0x0102030405060708ULL);
    MessageHeader header(0x0103000D, 300, 0x1112131415161718ULL, 0xA1B2C3D4, 2);
    Session::ClearSessionSourceUID();
    header.SetCryptType(cryptType);
    header.setHeaderKeyIndex(9);
    header.setDataKeyIndex(4);

    QByteArray plain(40, '\0');
    QCOMPARE(header.Serialize(bytesOf(plain), 40, false), 40u);
    // Numbers are big-endian: magic at byte 0, version at 2, crypt type at 4, header key index at
    // 5, data key index at 6, then five zero bytes, sequence at 12, source UID at 16, target UID
    // at 24, command at 32 and body length at 36, where 300 reads 0000012c.
    QCOMPARE(plain.toHex(), QByteArray("56590002") + QByteArray::number(cryptType, 16).rightJustified(2, '0')
                                + "09040000000000a1b2c3d40102030405060708111213141516171801030"
                                  "00d0000012c");
    auto vector = std::make_shared<std::vector<uchar>>(48, uchar(0xEE));
    QCOMPARE(header.serialize(vector), 40u);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(vector->data()), 40), plain);

    QByteArray sent(40, '\0');
    QCOMPARE(header.Serialize(bytesOf(sent), 40, true), 40u);
    QCOMPARE(sent.left(6), plain.left(6));
    QCOMPARE(sent == plain, (cryptType >> 4) == 0);
    // The body length field needs bytes 36 to 39, so with room for 39 it is left out and the count
    // stops at 36.
    QCOMPARE(header.Serialize(bytesOf(sent), 39, true), 36u);

    header.Serialize(bytesOf(sent), 40, true);
    MessageHeader received;
    int consumed = 0;
    QCOMPARE(received.PopulateData(bytesOf(sent), 40, consumed, 0), 0);
    QCOMPARE(consumed, 40);
    QVERIFY(received.isPopulated());
    QCOMPARE(received.GetCryptType(), cryptType);
    QCOMPARE(received.headerCryptType(), uchar(cryptType >> 4));
    QCOMPARE(received.bodyCryptType(), uchar(2));
    QCOMPARE(received.getHeaderKeyIndex(), uchar(9));
    QCOMPARE(received.GetDataKeyIndex(), uchar(4));
    QCOMPARE(received.GetSequence(), 0xA1B2C3D4u);
    QCOMPARE(received.GetSourceUID(), 0x0102030405060708ULL);
    QCOMPARE(received.GetTargetUID(), 0x1112131415161718ULL);
    QCOMPARE(received.GetCommandCode(), 0x0103000Du);
    QCOMPARE(received.GetBodyLength(), 300u);
    QCOMPARE(received.getVersion(), ushort(2));
    QVERIFY(received.IsValidLen(300));
    QVERIFY(!received.IsValidLen(301));

    // Copy construction takes the fields but not the populated flag, so the copy counts as not yet
    // received; assignment carries the flag over.
    const MessageHeader copied(received);
    QVERIFY(!copied.isPopulated());
    QCOMPARE(copied.GetSourceUID(), received.GetSourceUID());
    MessageHeader assigned;
    assigned = received;
    QVERIFY(assigned.isPopulated());
}

void TestMirrorCodec::encryptCallback_data()
{
    QTest::addColumn<uint>("bodyLength");
    QTest::addColumn<bool>("bodyEnciphered");
    QTest::newRow("empty body") << 0u << false;
    QTest::newRow("7-byte body") << 7u << false;
    QTest::newRow("8-byte body") << 8u << true;
    QTest::newRow("21-byte body") << 21u << true;
}

void TestMirrorCodec::encryptCallback()
{
    QFETCH(uint, bodyLength);
    QFETCH(bool, bodyEnciphered);
    const uint total = bodyLength + 41;
    const QByteArray body = pattern(int(bodyLength));
    // The body already sits at offset 40 when the call is made. The 0xAA bytes hold the places of
    // header and tail, and would show if one were left unwritten.
    QByteArray buffer = QByteArray(40, '\xAA') + body + '\xAA';

    QByteArray tooSmall = buffer;
    // One byte too few gives 0 and an untouched buffer, so the size must be checked before
    // anything is written.
    QCOMPARE(Message::EncrptMessageInPlace(0x04050440, 5, 6, bytesOf(tooSmall), bodyLength, total - 1), 0u);
    QCOMPARE(tooSmall, buffer);
    QCOMPARE(Message::EncrptMessageInPlace(0x04050440, 5, 6, nullptr, bodyLength, total), 0u);

    QCOMPARE(Message::EncrptMessageInPlace(0x04050440, 0x0A0B, 6, bytesOf(buffer), bodyLength, total), total);
    // Magic, version 2, crypt 0x02, key indexes 0, reserved, sequence, source and target UID, command, length.
    QCOMPARE(buffer.left(40).toHex(), QByteArray("5659" "0002" "02" "0000" "00" "00000000" "00000006"
                                                 "0000000000000a0b" "0000000000000000" "04050440")
                                          + QByteArray::number(bodyLength, 16).rightJustified(8, '0'));
    QCOMPARE(buffer.at(int(total) - 1), char(14));
    QByteArray expectedBody = body;
    // The body uses key index 0 and XXTEA. Of 21 bytes the cipher takes five words, so the last
    // byte stays plain.
    MessageCipher::encryptByKeyIndex(bytesOf(expectedBody), bodyLength, 0, MessageCipher::Xxtea);
    QCOMPARE(buffer.mid(40, int(bodyLength)), expectedBody);
    QCOMPARE(expectedBody != body, bodyEnciphered);
}

void TestMirrorCodec::decryptAll_data()
{
    QTest::addColumn<ushort>("version");
    QTest::addColumn<uchar>("cryptType");
    QTest::addColumn<uchar>("dataKey");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("logged");
    QTest::newRow("crypt 0x02") << ushort(2) << uchar(0x02) << uchar(5) << true << QString();
    QTest::newRow("crypt 0x01") << ushort(2) << uchar(0x01) << uchar(15) << true << QString();
    QTest::newRow("session key") << ushort(2) << uchar(0x02) << uchar(0xFF) << true << QString();
    // The refusal comes at the header, although the low four bits name XXTEA for the body, and the
    // whole buffer has to stay as received.
    QTest::newRow("crypt 0x22") << ushort(2) << uchar(0x22) << uchar(5) << false
                                << QStringLiteral("Decrypt Message header is failed");
    QTest::newRow("version 1") << ushort(1) << uchar(0x02) << uchar(5) << true << QStringLiteral("version 1");
}

void TestMirrorCodec::decryptAll()
{
    QFETCH(ushort, version);
    QFETCH(uchar, cryptType);
    QFETCH(uchar, dataKey);
    QFETCH(bool, accepted);
    QFETCH(QString, logged);
    const QByteArray body = pattern(27);
    QByteArray message = peerMessage(version, cryptType, 11, dataKey, body);
    const QByteArray received = message;
    MessageCapture capture;
    QCOMPARE(Message::DecrptMessageAll(bytesOf(message), uint(message.size())), accepted);
    if (!logged.isEmpty())
        QCOMPARE(capture.count(logged), 1);
    if (!accepted) {
        QCOMPARE(message, received);
        return;
    }
    QCOMPARE(message.mid(40, body.size()), body);
    MessageHeader header;
    QCOMPARE(MessageHeader::Deserialize(header, bytesOf(message), 40, 0), 40u);
    QCOMPARE(header.GetCommandCode(), 0x04050440u);
    QCOMPARE(header.GetBodyLength(), uint(body.size()));
    QCOMPARE(header.GetDataKeyIndex(), dataKey);
    // A length of 40 stops at the header, so the 27-byte body and the tail it announces are absent
    // and the call refuses.
    QVERIFY(!Message::DecrptMessageAll(bytesOf(message), 40));
}

void TestMirrorCodec::populateHeader()
{
    MessageHeader header(0x04050441, 8, 3, 0, 2);
    QByteArray data(40, '\0');
    header.Serialize(bytesOf(data), 40, true);

    MessageHeader received;
    // Starting at 5 shows that the count is added to, not set: 40 header bytes bring it to 45.
    // Results of -2 leave it alone.
    int consumed = 5;
    QCOMPARE(received.PopulateData(bytesOf(data), 39, consumed, 0), -2);
    QCOMPARE(received.PopulateData(nullptr, 40, consumed, 0), -2);
    QCOMPARE(consumed, 5);
    QCOMPARE(received.PopulateData(bytesOf(data), 40, consumed, 0), 0);
    QCOMPARE(consumed, 45);
    QCOMPARE(received.GetCommandCode(), 0x04050441u);
    // A header already populated answers 0 and takes no further bytes.
    QCOMPARE(received.PopulateData(bytesOf(data), 40, consumed, 0), 0);
    QCOMPARE(consumed, 45);

    // 0x32 asks for header cipher 3, which is refused. The call returns -1 and the count grows by
    // 34, the length of the enciphered part, from 45 to 79.
    data[4] = char(0x32);
    MessageHeader refused;
    MessageCapture capture;
    QCOMPARE(refused.PopulateData(bytesOf(data), 40, consumed, 0), -1);
    QCOMPARE(consumed, 79);
    QVERIFY(!refused.isPopulated());
    QCOMPARE(capture.count(QStringLiteral("Decrypt Message header is failed")), 1);
}

void TestMirrorCodec::tail_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("consumed");
    QTest::addColumn<QString>("logged");
    QTest::newRow("valid") << QByteArray("\x0e") << 0 << 1 << QString();
    QTest::newRow("bad byte") << QByteArray("\x07") << -4 << 1 << QStringLiteral("A bad message tail is received.");
    QTest::newRow("no byte yet") << QByteArray() << -2 << 0 << QStringLiteral("Waiting for more data in tail.");
}

void TestMirrorCodec::tail()
{
    QFETCH(QByteArray, data);
    QFETCH(int, result);
    QFETCH(int, consumed);
    QFETCH(QString, logged);
    MessageTail tail;
    QVERIFY(tail.IsValid());
    MessageCapture capture;
    int count = 0;
    QCOMPARE(tail.PopulateData(data.data(), data.size(), count), result);
    QCOMPARE(count, consumed);
    if (!logged.isEmpty())
        QCOMPARE(capture.count(logged), 1);
    QCOMPARE(tail.IsValid(), result != -4);
    if (result == -2)
        return;
    // Once its byte has been taken, a further call returns 0 and takes nothing, even after a bad
    // byte, so a caller has to act on the first -4.
    QCOMPARE(tail.PopulateData(data.data(), data.size(), count), 0);
    QCOMPARE(count, consumed);
}

void TestMirrorCodec::sequences()
{
    Session::ResetHeaderSequence();
    // Command codes fall into groups with separate counters. 0x04050444, 0x04050448 and 0x0405044B
    // share one and give 1, 2, 3, while 0x0405044C and 0x0405044F count apart from them.
    QCOMPARE(Session::nextSequence(0x04050444, 0), 1u);
    QCOMPARE(Session::nextSequence(0x04050448, 0), 2u);
    QCOMPARE(Session::nextSequence(0x0405044B, 0), 3u);
    QCOMPARE(Session::nextSequence(0x0405044C, 0), 1u);
    QCOMPARE(Session::nextSequence(0x0405044F, 0), 2u);
    QCOMPARE(Session::nextSequence(0x04050440, 0), 1u);
    // A non-zero sequence is returned as given and does not advance the counter, which goes on
    // from 1 to 2 afterwards.
    QCOMPARE(Session::nextSequence(0x04050440, 42), 42u);
    QCOMPARE(Session::nextSequence(0x04050440, 0), 2u);
    QCOMPARE(Session::nextSequence(0x01040003, 0), 0u);
    QCOMPARE(Session::nextSequence(0x01040003, 0), 0u);
    QCOMPARE(Session::nextSequence(0x01000001, 0), 1u);
    QCOMPARE(Session::nextSequence(0x02000007, 0), 2u);

    const MessageHeader header(0x04050CC2, 0, 0, 0, 2);
    // Sequence 0 makes the constructor draw a number. The 1 shows a counter untouched so far, as
    // those advanced above would give 3 or more.
    QCOMPARE(header.GetSequence(), 1u);
    QVERIFY(header.GetDataKeyIndex() < 16);
    QCOMPARE(MessageHeader(0x01000001, 0, 0, 0, 2).GetDataKeyIndex(), Session::kSessionKeyIndex);

    MessageCapture capture;
    Session::ResetHeaderSequence();
    QCOMPARE(capture.count(QStringLiteral("Reset Header Sequence...")), 1);
    QCOMPARE(Session::nextSequence(0x04050444, 0), 1u);
    QCOMPARE(Session::nextSequence(0x02000007, 0), 1u);
}

OCUVI_TEST_CLASS(TestMirrorCodec)
#include "tst_mirrorcodec.moc"
