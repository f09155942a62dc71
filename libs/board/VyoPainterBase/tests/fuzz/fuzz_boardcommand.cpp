// Arbitrary bytes through the board's command decoder, as peers, the board's
// loop-back, the host and stored boards hand them over; what decodes runs on
// a live board as a remote command and asks for its undo twin.
#include "BoardCommandSeeds.h"
#include "BoardFixture.h"
#include "BoardFuzzApp.h"

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/controller/VyoController.h"

#include <cstdint>

QList<QByteArray> ocuviFuzzSeeds()
{
    QList<QByteArray> seeds;
    for (const BoardCommandSeeds::Seed &seed : BoardCommandSeeds::seeds())
        seeds.append(seed.bytes);
    return seeds;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startBoardFuzzApp(argc, argv, ocuviFuzzSeeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    const std::shared_ptr<VyoPainterBase::CommandBase> command =
        VyoPainterBase::CommandBase::decodeCommand(QStringLiteral("board"), bytes, 1280, 720);
    if (!command)
        return 0;
    TestBoard board;
    command->doCommand(&board.controller(), true);
    command->createRedoUndoCommand(true);
    return 0;
}
