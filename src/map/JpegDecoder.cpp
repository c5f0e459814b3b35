// JPEG decoding through libjpeg's scaled decompression.
#include "map/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace JpegDecoder {
namespace {

// Pictures of more pixels than this are refused rather than allocated.
constexpr long long kMaxPixels = 1LL << 26;

// pub comes first so that libjpeg's err pointer can be cast back to the whole struct in onError.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// This replaces libjpeg's default error exit, which ends the process, with a jump back to the
// setjmp in start or readRows.
void onError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}
// Warnings and trace messages are discarded.
void onMessage(j_common_ptr, int) {}
void onOutput(j_common_ptr) {}

struct Job {
    jpeg_decompress_struct info{};
    ErrorManager err{};
    // The destructor destroys the decompressor only if create ran.
    bool created = false;
    bool cmyk = false;

    Job() {
        info.err = jpeg_std_error(&err.pub);
        err.pub.error_exit = onError;
        err.pub.emit_message = onMessage;
        err.pub.output_message = onOutput;
    }
    ~Job() {
        if (created) {
            jpeg_destroy_decompress(&info);
        }
    }
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;
};

// libjpeg reports errors by jumping back here. No object with a destructor lives in these two
// frames, so leaving them that way is sound; the job itself is owned by the caller.
bool start(Job& job, const unsigned char* data, unsigned long size, int denominator, bool decompress) {
    // setjmp returns nonzero when onError jumps back, so any libjpeg error raised below ends this
    // call with false.
    if (setjmp(job.err.jump)) {
        return false;
    }
    jpeg_create_decompress(&job.info);
    job.created = true;
    jpeg_mem_src(&job.info, data, size);
    if (jpeg_read_header(&job.info, TRUE) != JPEG_HEADER_OK) {
        return false;
    }
    // imageSize stops here, after the header, without decoding anything.
    if (!decompress) {
        return true;
    }
    job.info.scale_num = 1;
    job.info.scale_denom = static_cast<unsigned>(denominator);
    // The fast integer DCT is used for scaled-down output and the accurate one at full size.
    job.info.dct_method = denominator > 1 ? JDCT_IFAST : JDCT_ISLOW;
    job.cmyk = job.info.jpeg_color_space == JCS_CMYK || job.info.jpeg_color_space == JCS_YCCK;
    job.info.out_color_space = job.cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    jpeg_calc_output_dimensions(&job.info);
    // The limit applies to the scaled size. A 16384 by 8192 picture, 2^27 pixels, is refused at
    // denominator 1 but accepted at 2, where it becomes 2^25.
    if (static_cast<long long>(job.info.output_width) * job.info.output_height > kMaxPixels) {
        return false;
    }
    jpeg_start_decompress(&job.info);
    return true;
}

// Rows go straight into the picture (BGRX is RGB32's byte order), or through `row` for CMYK.
bool readRows(Job& job, unsigned char* bits, std::ptrdiff_t stride, unsigned char* row) {
    if (setjmp(job.err.jump)) {
        return false;
    }
    while (job.info.output_scanline < job.info.output_height) {
        // output_scanline counts the rows read so far, so it is the index of the row about to be
        // read.
        unsigned char* line = bits + stride * job.info.output_scanline;
        JSAMPROW target = job.cmyk ? row : line;
        if (jpeg_read_scanlines(&job.info, &target, 1) != 1) {
            return false;
        }
        if (job.cmyk) {
            // Stored inverted, as pictures from the usual editors are.
            for (unsigned x = 0; x < job.info.output_width; ++x) {
                const unsigned c = row[4 * x], m = row[4 * x + 1], y = row[4 * x + 2], k = row[4 * x + 3];
                // Inverted channels mean 255 is no ink, so each colour is its inverted ink times
                // the inverted black over 255. For example, c = 255 with k = 255 gives full red,
                // while k = 0 gives black. Blue comes from y and red from c because of the BGRX
                // order.
                line[4 * x] = static_cast<unsigned char>(y * k / 255);
                line[4 * x + 1] = static_cast<unsigned char>(m * k / 255);
                line[4 * x + 2] = static_cast<unsigned char>(c * k / 255);
                line[4 * x + 3] = 0xFF;
            }
        }
    }
    // Decompression is finished only once every row has been read.
    jpeg_finish_decompress(&job.info);
    return true;
}

const unsigned char* bytes(QByteArrayView data) {
    return reinterpret_cast<const unsigned char*>(data.data());
}

} // namespace

QSize imageSize(QByteArrayView data) {
    if (data.isEmpty()) {
        return {};
    }
    Job job;
    // Denominator 1 is ignored here, because only the header is read.
    if (!start(job, bytes(data), static_cast<unsigned long>(data.size()), 1, false)) {
        return {};
    }
    return QSize(int(job.info.image_width), int(job.info.image_height));
}

QImage decode(QByteArrayView data, int denominator) {
    // Only these four denominators are accepted; any other returns a null image.
    if (data.isEmpty() || (denominator != 1 && denominator != 2 && denominator != 4 && denominator != 8)) {
        return {};
    }
    Job job;
    if (!start(job, bytes(data), static_cast<unsigned long>(data.size()), denominator, true)) {
        return {};
    }
    // The image is null when its memory cannot be allocated.
    QImage image(int(job.info.output_width), int(job.info.output_height), QImage::Format_RGB32);
    if (image.isNull()) {
        return {};
    }
    // The row buffer is needed only for CMYK. Otherwise it stays empty and is never read.
    std::vector<unsigned char> row(job.cmyk ? std::size_t(job.info.output_width) * 4 : 0);
    if (!readRows(job, image.bits(), image.bytesPerLine(), row.data())) {
        return {};
    }
    return image;
}

int scaleForRatio(double ratio) {
    // A ratio of 0.3 gives 2: the half-size picture is 0.5 of full size, which still covers the
    // 0.3 shown.
    if (ratio > 0.5) {
        return 1;
    }
    if (ratio > 0.25) {
        return 2;
    }
    if (ratio > 0.125) {
        return 4;
    }
    return 8;
}

} // namespace JpegDecoder
