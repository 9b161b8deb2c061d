// The user panel picture reader over arbitrary bytes, as the board reads a
// picture file: whatever it returns fits the board.
#include "board/PanelPictureFile.h"
#include "platform/AppError.h"

#include <QBuffer>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const QSize board(518, 240);
    try {
        const QImage picture = decodePanelPicture(buffer, board);
        if (picture.isNull() || picture.width() > board.width() || picture.height() > board.height()) __builtin_trap();
    } catch (const AppError &e) {
        if (e.number != 481 && e.number != 57) __builtin_trap();
    }
    return 0;
}
