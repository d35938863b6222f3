/*
 * Reads, rewrites and encodes JPEG data in memory through libjpeg, and compares files MCU by MCU.
 * Each libjpeg job runs in a helper that returns bool: a libjpeg error jumps back to the setjmp in
 * that helper, which destroys the libjpeg objects and returns false, and the calling function
 * turns that into an empty result. Compressed bytes collect in an Output that belongs to the
 * helper's caller and are copied out once the helper has succeeded. The comparisons work on
 * coefficients read beforehand and number the MCUs row by row.
 */
#include "jpegtestfiles.h"

#include <csetjmp>
#include <cstdlib>
#include <cstring>

namespace jpegtest {

namespace {

    // library has to stay the first member: libjpeg hands back a pointer to it, and jumpBack casts
    // that pointer to the whole struct to reach jump.
    struct Errors {
        jpeg_error_mgr library;
        std::jmp_buf jump;
    };

    // Replaces libjpeg's default error exit, which ends the process. libjpeg does not expect this
    // handler to return, so it leaves by longjmp, which is valid only while the function that
    // called setjmp is still running.
    void jumpBack(j_common_ptr info)
    {
        std::longjmp(reinterpret_cast<Errors*>(info->err)->jump, 1);
    }

    // Drops libjpeg's warnings and trace messages instead of printing or counting them, so only a
    // real error makes a helper fail.
    void quiet(j_common_ptr, int)
    {
    }

    jpeg_error_mgr* install(Errors* errors)
    {
        // jpeg_std_error fills in every handler, so the two replacements have to come after it.
        jpeg_std_error(&errors->library);
        errors->library.error_exit = jumpBack;
        errors->library.emit_message = quiet;
        return &errors->library;
    }

    // Output of a compressor into memory, kept outside the setjmp frames.
    struct Output {
        unsigned char* data = nullptr;
        unsigned long size = 0;
        ~Output()
        {
            // jpeg_mem_dest allocates the buffer with malloc and leaves it to the caller, hence
            // free and not delete. When nothing was written data is null, which free accepts.
            std::free(data);
        }
        QByteArray bytes() const
        {
            return QByteArray(reinterpret_cast<const char*>(data), int(size));
        }
    };

    void setSource(jpeg_decompress_struct* in, const QByteArray& jpeg)
    {
        // libjpeg reads straight from the array without copying it, so jpeg has to outlive the
        // decompressor's work.
        jpeg_mem_src(
            in, reinterpret_cast<const unsigned char*>(jpeg.constData()), static_cast<unsigned long>(jpeg.size()));
    }

    bool readInto(const QByteArray& jpeg, Coefficients* out)
    {
        jpeg_decompress_struct in;
        Errors errors;
        in.err = install(&errors);
        jpeg_create_decompress(&in);
        if (setjmp(errors.jump)) {
            jpeg_destroy_decompress(&in);
            return false;
        }
        setSource(&in, jpeg);
        jpeg_read_header(&in, TRUE);
        jvirt_barray_ptr* arrays = jpeg_read_coefficients(&in);
        out->width = int(in.image_width);
        out->height = int(in.image_height);
        // An MCU spans 8 pixels times the largest sampling factor: 4:2:0 has factors 2 and 2,
        // which gives 16 x 16 pixels.
        out->mcuWidth = in.max_h_samp_factor * DCTSIZE;
        out->mcuHeight = in.max_v_samp_factor * DCTSIZE;
        out->components.resize(size_t(in.num_components));
        for (int c = 0; c < in.num_components; ++c) {
            const jpeg_component_info& info = in.comp_info[c];
            Component& component = out->components[size_t(c)];
            component.across = info.h_samp_factor;
            component.down = info.v_samp_factor;
            component.widthInBlocks = int(info.width_in_blocks);
            component.heightInBlocks = int(info.height_in_blocks);
            component.coefficients.resize(size_t(info.width_in_blocks) * info.height_in_blocks * DCTSIZE2);
            for (JDIMENSION row = 0; row < info.height_in_blocks; ++row) {
                JBLOCKARRAY blocks
                    = (*in.mem->access_virt_barray)(reinterpret_cast<j_common_ptr>(&in), arrays[c], row, 1, FALSE);
                // libjpeg pads its block rows to whole MCUs. Copying just width_in_blocks leaves
                // the padding out: a 451 pixel wide luminance component has 57 blocks per row,
                // although 29 MCUs of two blocks would make 58.
                std::memcpy(&component.coefficients[size_t(row) * info.width_in_blocks * DCTSIZE2], blocks[0],
                    size_t(info.width_in_blocks) * sizeof(JBLOCK));
            }
        }
        jpeg_finish_decompress(&in);
        jpeg_destroy_decompress(&in);
        return true;
    }

    bool recodeInto(const QByteArray& jpeg, Recoding how, Output* output)
    {
        jpeg_decompress_struct in;
        jpeg_compress_struct out;
        Errors inErrors;
        Errors outErrors;
        in.err = install(&inErrors);
        out.err = install(&outErrors);
        jpeg_create_decompress(&in);
        jpeg_create_compress(&out);
        if (setjmp(inErrors.jump) || setjmp(outErrors.jump)) {
            jpeg_destroy_compress(&out);
            jpeg_destroy_decompress(&in);
            return false;
        }
        setSource(&in, jpeg);
        jpeg_read_header(&in, TRUE);
        jvirt_barray_ptr* arrays = jpeg_read_coefficients(&in);
        jpeg_mem_dest(&out, &output->data, &output->size);
        jpeg_copy_critical_parameters(&in, &out);
        switch (how) {
        case Recoding::Progressive:
            jpeg_simple_progression(&out);
            break;
        case Recoding::Grey:
            // What a grey file holds: component 0 alone, one block per MCU, with
            // the luminance quantisation table it already uses.
            jpeg_set_colorspace(&out, JCS_GRAYSCALE);
            // jpeg_set_colorspace has just set this number to 0. The coefficients are not
            // quantised again, so they need the table they were made with.
            out.comp_info[0].quant_tbl_no = in.comp_info[0].quant_tbl_no;
            break;
        case Recoding::Arithmetic:
            out.arith_code = TRUE;
            break;
        }
        jpeg_write_coefficients(&out, arrays);
        // The coefficients are written out here, not in jpeg_write_coefficients. They lie in
        // arrays owned by the decompressor, so in must not be finished or destroyed before this
        // call.
        jpeg_finish_compress(&out);
        jpeg_finish_decompress(&in);
        jpeg_destroy_compress(&out);
        jpeg_destroy_decompress(&in);
        return true;
    }

    // Feeds image row by row as RGB or, for CMYK input, its raw bytes.
    void writeRows(jpeg_compress_struct* out, const QImage& image)
    {
        // jpeg_write_scanlines advances next_scanline itself, which ends the loop. The cast is
        // needed because libjpeg takes a non-const row, though it does not write to it.
        while (out->next_scanline < out->image_height) {
            JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(int(out->next_scanline)));
            jpeg_write_scanlines(out, &row, 1);
        }
    }

    bool encodeInto(const QImage& image, const Encoding& how, Output* output)
    {
        jpeg_compress_struct out;
        Errors errors;
        out.err = install(&errors);
        jpeg_create_compress(&out);
        if (setjmp(errors.jump)) {
            jpeg_destroy_compress(&out);
            return false;
        }
        jpeg_mem_dest(&out, &output->data, &output->size);
        out.image_width = JDIMENSION(image.width());
        out.image_height = JDIMENSION(image.height());
        out.input_components = 4;
        // The input colour space has to be set before jpeg_set_defaults, which derives its
        // settings from it. Quality and sampling factors come after the defaults and the file's
        // colour space, which would overwrite them.
        out.in_color_space = how.space == JCS_CMYK ? JCS_CMYK : JCS_EXT_BGRX;
        jpeg_set_defaults(&out);
        jpeg_set_colorspace(&out, how.space);
        jpeg_set_quality(&out, how.quality, TRUE);
        out.comp_info[0].h_samp_factor = how.across;
        out.comp_info[0].v_samp_factor = how.down;
        // A row count above 0 makes jpeg_start_compress replace restart_interval: 2 rows of 29
        // MCUs become an interval of 58.
        out.restart_in_rows = how.restartRows;
        out.restart_interval = unsigned(how.restartMcus);
        jpeg_start_compress(&out, TRUE);
        writeRows(&out, image);
        jpeg_finish_compress(&out);
        jpeg_destroy_compress(&out);
        return true;
    }

    bool encodeLikeInto(const QImage& image, const QByteArray& like, Output* output)
    {
        jpeg_decompress_struct in;
        jpeg_compress_struct out;
        Errors inErrors;
        Errors outErrors;
        in.err = install(&inErrors);
        out.err = install(&outErrors);
        jpeg_create_decompress(&in);
        jpeg_create_compress(&out);
        if (setjmp(inErrors.jump) || setjmp(outErrors.jump)) {
            jpeg_destroy_compress(&out);
            jpeg_destroy_decompress(&in);
            return false;
        }
        setSource(&in, like);
        jpeg_read_header(&in, TRUE);
        jpeg_mem_dest(&out, &output->data, &output->size);
        jpeg_copy_critical_parameters(&in, &out);
        // jpeg_copy_critical_parameters also copied the size and described the input as like's own
        // colour space. These four lines describe the rows of image instead, while the tables and
        // sampling factors stay like's.
        out.image_width = JDIMENSION(image.width());
        out.image_height = JDIMENSION(image.height());
        out.in_color_space = JCS_EXT_BGRX;
        out.input_components = 4;
        jpeg_start_compress(&out, TRUE);
        writeRows(&out, image);
        jpeg_finish_compress(&out);
        jpeg_destroy_compress(&out);
        jpeg_destroy_decompress(&in);
        return true;
    }

}

// Blocks beyond a component's own width or height are skipped, so edge MCUs give fewer values. In
// a 451 x 300 4:2:0 file, MCU (28, 18) has luminance blocks at x 56 and 57, of which 57 is
// outside: two luminance and two chroma blocks remain, 256 values instead of 384.
std::vector<JCOEF> Coefficients::mcu(int column, int row) const
{
    std::vector<JCOEF> found;
    for (const Component& component : components) {
        for (int y = row * component.down; y < (row + 1) * component.down && y < component.heightInBlocks; ++y) {
            for (int x = column * component.across; x < (column + 1) * component.across && x < component.widthInBlocks;
                 ++x) {
                const JCOEF* block = &component.coefficients[(size_t(y) * component.widthInBlocks + x) * DCTSIZE2];
                found.insert(found.end(), block, block + DCTSIZE2);
            }
        }
    }
    return found;
}

Coefficients readCoefficients(const QByteArray& jpeg)
{
    Coefficients coefficients;
    if (!readInto(jpeg, &coefficients))
        return Coefficients();
    return coefficients;
}

QRect mcuRect(const Coefficients& file, int column, int row)
{
    // The last column and row may be cut: with 16 x 16 MCUs in a 451 x 300 file, MCU (28, 18) is 3
    // x 12 pixels.
    return QRect(column * file.mcuWidth, row * file.mcuHeight, file.mcuWidth, file.mcuHeight)
        .intersected(QRect(0, 0, file.width, file.height));
}

QSet<int> differingMcus(const Coefficients& file, const QImage& a, const QImage& b)
{
    QSet<int> found;
    for (int row = 0; row < file.mcuRows(); ++row) {
        for (int column = 0; column < file.mcuColumns(); ++column) {
            const QRect r = mcuRect(file, column, row);
            // QImage also compares formats, so two photos in different formats would differ in
            // every MCU.
            if (a.copy(r) != b.copy(r))
                found.insert(row * file.mcuColumns() + column);
        }
    }
    return found;
}

QSet<int> mcusWithOtherCoefficients(const Coefficients& a, const Coefficients& b)
{
    QSet<int> found;
    for (int row = 0; row < a.mcuRows(); ++row) {
        for (int column = 0; column < a.mcuColumns(); ++column) {
            if (a.mcu(column, row) != b.mcu(column, row))
                found.insert(row * a.mcuColumns() + column);
        }
    }
    return found;
}

QByteArray recode(const QByteArray& jpeg, Recoding how)
{
    Output output;
    return recodeInto(jpeg, how, &output) ? output.bytes() : QByteArray();
}

QByteArray encode(const QImage& image, const Encoding& how)
{
    Output output;
    return encodeInto(image.convertToFormat(QImage::Format_RGB32), how, &output) ? output.bytes() : QByteArray();
}

QByteArray encodeLike(const QImage& image, const QByteArray& like)
{
    Output output;
    return encodeLikeInto(image.convertToFormat(QImage::Format_RGB32), like, &output) ? output.bytes() : QByteArray();
}

// Walks the segments from just after the two-byte start marker. From the scan header (0xDA) on
// everything is kept as it is, because entropy-coded data has no segment lengths to follow.
QByteArray withoutMetadata(const QByteArray& jpeg)
{
    QByteArray kept = jpeg.left(2);
    int at = 2;
    while (at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xFF) {
        const int marker = uchar(jpeg[at + 1]);
        if (marker == 0xDA) {
            kept += jpeg.mid(at);
            break;
        }
        // The length counts its own two bytes but not the marker's: a stored length of 16 moves at
        // on by 18.
        const int length = (uchar(jpeg[at + 2]) << 8) | uchar(jpeg[at + 3]);
        const bool metadata = (marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE;
        if (!metadata)
            kept += jpeg.mid(at, length + 2);
        at += length + 2;
    }
    return kept;
}

}
