#pragma once

#include <cstdint>

// Packed BGR (or BGRx: the first three bytes of a pixel are blue, green, red)
// to NV12 by the BT.601 limited-range equations: a width x height luma plane
// followed by interleaved U, V pairs of each 2 x 2 block. Rows are packed
// without padding. Width and height must be even and above 0 and a pixel at
// least 3 bytes: anything else, or a null buffer, is refused with 0 and
// nothing written. Returns the height converted. Any thread.
int convertBgrToNv12(const uint8_t *source, int bytesPerPixel, int width, int height, uint8_t *destination);

// One pair of source rows into two luma rows and one chroma row; width even.
void convertBgrRowPairToNv12(const uint8_t *sourceRow0, const uint8_t *sourceRow1, int bytesPerPixel, int width,
                             uint8_t *lumaRow0, uint8_t *lumaRow1, uint8_t *chromaRow);
