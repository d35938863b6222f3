// Opens any bytes as a photo exactly as the program and vellify-fill do (the
// picture, its Exif, the turn to upright, the 32-bit working format), then
// saves it back as they do: encoded by the format the input's checksum picks,
// with the kept Exif and the program's IPTC written into the encoded data.

#include "fuzzinput.h"
#include "imagedecoder.h"
#include "photometadata.h"
#include "photoreader.h"
#include "photowriter.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzinput::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzzinput::fileWith(data, size);
    const QSize promised = ImageDecoder(path).size();
    if (promised.isValid() && !fuzzinput::isSmall(promised))
        return 0;

    QImage photo;
    PhotoMetadata metadata;
    bool wasIndexed8 = false;
    if (!PhotoReader::read(path, &photo, &metadata, &wasIndexed8)) {
        fuzzinput::checkRefusal(path, promised);
        return 0;
    }
    if (photo.depth() != 32)
        fuzzinput::fail("the photo does not reach the canvas in 32 bits");
    if (photo.size() != promised && photo.size() != promised.transposed())
        fuzzinput::fail("the photo has neither its promised size nor the size turned by 90 degrees");

    static const char* const formats[] = { "jpeg", "png", "tiff" };
    const char* format = formats[size % 3];
    QByteArray saved
        = PhotoWriter::encode(wasIndexed8 ? photo.convertToFormat(QImage::Format_Indexed8) : photo, format, 85);
    if (!saved.isEmpty())
        metadata.writeInto(&saved);
    return 0;
}
