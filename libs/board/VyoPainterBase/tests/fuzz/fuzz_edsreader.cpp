// Arbitrary bytes through the board's .eds reader, as a host hands over a
// stored board; what it reads replays on a live board.
#include "BoardEdsData.h"
#include "BoardFixture.h"
#include "BoardFuzzApp.h"

#include "VyoPainterBase/VyoGraphicsScene.h"

#include <QCoreApplication>

#include <cstdint>

QList<QByteArray> ocuviFuzzSeeds()
{
    const QByteArrayList stroke = BoardEdsData::edsStroke(VyoPainterBase::VyoXUuid(3, 0, 0, 1));
    return {BoardEdsData::edsData({}), BoardEdsData::edsData(stroke), BoardEdsData::edsData(stroke, 1)};
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startBoardFuzzApp(argc, argv, ocuviFuzzSeeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A copy of exactly the input's size, so an over-read meets the
    // sanitizer.
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    TestBoard board;
    board.view().getBoardScene()->readEdsData(bytes);
    QCoreApplication::processEvents();
    return 0;
}
