#include "jpegtruncation.h"

#include "jpegerrormanager.h"

#include <QByteArray>

#include <vector>

namespace {

// Where the first scan header begins, or -1: the segments after the start
// of the image walked by their lengths.
int firstScanHeader(const QByteArray& content)
{
    const auto byte = [&](int i) { return uchar(content.at(i)); };
    int at = 2;
    while (at + 4 <= content.size()) {
        if (byte(at) != 0xFF)
            return -1;
        const uchar marker = byte(at + 1);
        if (marker == 0xFF) {
            ++at; // fill byte
            continue;
        }
        if (marker == JPEG_EOI)
            return -1;
        if (marker == 0xDA)
            return at;
        at += 2 + (byte(at + 2) << 8 | byte(at + 3));
    }
    return -1;
}

// A memory source that records when the decoder asks for data past the end;
// it then gets an end-of-image marker, as libjpeg's own memory source gives.
struct RecordingSource : jpeg_source_mgr {
    bool ranOut = false;
};

const JOCTET EndOfImage[] = { 0xFF, JPEG_EOI };

void startSource(j_decompress_ptr)
{
}

boolean endReached(j_decompress_ptr info)
{
    auto* source = static_cast<RecordingSource*>(info->src);
    source->ranOut = true;
    source->next_input_byte = EndOfImage;
    source->bytes_in_buffer = sizeof(EndOfImage);
    return TRUE;
}

void skip(j_decompress_ptr info, long bytes)
{
    auto* source = static_cast<RecordingSource*>(info->src);
    while (bytes > long(source->bytes_in_buffer)) {
        bytes -= long(source->bytes_in_buffer);
        endReached(info);
    }
    source->next_input_byte += bytes;
    source->bytes_in_buffer -= size_t(bytes);
}

void endSource(j_decompress_ptr)
{
}

// The rows of the file decoded from data, or -1 when libjpeg fails on it.
// Nothing with a destructor lives between the setjmp() and libjpeg.
int rowsWithData(const QByteArray& content, jpeg_decompress_struct* info, JpegErrorManager* errors,
    RecordingSource* source, std::vector<JSAMPLE>* row)
{
    if (setjmp(errors->jump))
        return -1;
    source->next_input_byte = reinterpret_cast<const JOCTET*>(content.constData());
    source->bytes_in_buffer = size_t(content.size());
    source->init_source = startSource;
    source->fill_input_buffer = endReached;
    source->skip_input_data = skip;
    source->resync_to_restart = jpeg_resync_to_restart;
    source->term_source = endSource;
    info->src = source;
    jpeg_read_header(info, TRUE);
    if (info->progressive_mode)
        return int(info->image_height);
    // Only the blocks' mean values are needed to tell where the data ends.
    info->scale_num = 1;
    info->scale_denom = 8;
    info->out_color_space = JCS_GRAYSCALE;
    info->dct_method = JDCT_IFAST;
    // Smooth upsampling decodes a row of MCUs ahead of the rows it gives.
    info->do_fancy_upsampling = FALSE;
    jpeg_start_decompress(info);
    row->resize(size_t(info->output_width) * size_t(info->output_components));
    JSAMPROW rows[] = { row->data() };
    while (info->output_scanline < info->output_height) {
        const JDIMENSION before = info->output_scanline;
        jpeg_read_scanlines(info, rows, 1);
        if (source->ranOut)
            return int(std::min<unsigned long>(info->image_height, (unsigned long)before * 8));
    }
    return int(info->image_height);
}

}

bool JpegTruncation::isCutShort(const QByteArray& content)
{
    const int scan = firstScanHeader(content);
    return scan >= 0 && content.lastIndexOf(QByteArray::fromRawData("\xFF\xD9", 2)) < scan;
}

int JpegTruncation::missingRows(const QByteArray& content)
{
    if (!isCutShort(content))
        return 0;
    JpegErrorManager errors;
    jpeg_decompress_struct info;
    info.err = errors.install();
    jpeg_create_decompress(&info);
    RecordingSource source;
    std::vector<JSAMPLE> row;
    const int decoded = rowsWithData(content, &info, &errors, &source, &row);
    const int height = int(info.image_height);
    jpeg_destroy_decompress(&info);
    return decoded < 0 ? 0 : height - decoded;
}
