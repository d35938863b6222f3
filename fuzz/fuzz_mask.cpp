// Reads any bytes as a mask file exactly as Load Mask does: for a photo of the
// size the header promises, and once for a photo of another size, which must
// be refused. The mask must come as ARGB32 words of the photo's size, ready to
// be copied into the mask layer.

#include "fuzzinput.h"
#include "imagedecoder.h"
#include "maskfile.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzinput::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzzinput::fileWith(data, size);
    const QSize promised = ImageDecoder(path).size();
    if (!promised.isValid()) {
        if (!MaskFile::read(path, QSize(1, 1)).isNull())
            fuzzinput::fail("a mask file without a size was read");
        return 0;
    }
    if (!fuzzinput::isSmall(promised))
        return 0;

    if (!MaskFile::read(path, promised + QSize(1, 0)).isNull())
        fuzzinput::fail("a mask file of another size than the photo was read");
    const QImage mask = MaskFile::read(path, promised);
    if (mask.isNull()) {
        fuzzinput::checkRefusal(path, promised);
        return 0;
    }
    if (mask.size() != promised || mask.format() != QImage::Format_ARGB32)
        fuzzinput::fail("the mask is not ARGB32 words of the photo's size");
    return 0;
}
