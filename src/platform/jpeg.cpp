// JPEG through libjpeg-turbo. The library's errors come back here by longjmp instead of
// ending the process, and so does the end of the file coming early; its other warnings (stray
// bytes before a marker, for one) only go to the trace, and the picture loads as decoded.
#include "platform/picture.h"
#include "platform/trace.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnError(j_common_ptr info)
{
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    err->base.format_message(info, err->message);
    std::longjmp(err->jump, 1);
}

void OnMessage(j_common_ptr info, int level)
{
    if (level >= 0) return; // trace messages of the library itself
    // A file that ends early would be padded with grey: it is damaged, not just untidy.
    if (info->err->msg_code == JWRN_JPEG_EOF) OnError(info);
    char message[JMSG_LENGTH_MAX];
    info->err->format_message(info, message);
    DebugOut("JPEG warning: %s", message);
}

// Repairs the magenta key colour that lossy compression blurs.
void RepairKeyColour(std::vector<uint8_t>& pixels)
{
    uint8_t* p = pixels.data();
    const size_t count = pixels.size() / 3;
    for (size_t i = 0; i < count; ++i, p += 3)
        if (p[0] > 220 && p[1] < 20 && p[2] > 220) {
            p[0] = 255;
            p[1] = 0;
            p[2] = 255;
        }
}

// Everything between setjmp and a possible longjmp lives here: no object with a destructor
// may be jumped over, and no local of this frame is read after the jump (the decoder state
// and the message belong to the caller).
bool Decode(jpeg_decompress_struct& info, ErrorManager& err, const uint8_t* data, size_t size,
            std::vector<uint8_t>& pixels, int& width, int& height, const char*& problem)
{
    if (setjmp(err.jump)) {
        problem = err.message;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (info.num_components != 1 && info.num_components != 3) {
        problem = "unsupported number of channels";
        return false;
    }
    if (!PictureSizeAllowed(info.image_width, info.image_height)) {
        problem = "picture too large";
        return false;
    }
    info.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    if (info.output_components != 3) {
        problem = "unexpected output format";
        return false;
    }
    width = int(info.output_width);
    height = int(info.output_height);
    const size_t pitch = size_t(width) * 3;
    pixels.resize(pitch * size_t(height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + pitch * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

bool DecodeJPEG(const uint8_t* data, size_t size, const char* name, DecodedPicture& out)
{
    out = DecodedPicture();
    if (data == nullptr || size == 0) {
        ReportError("CSurface::LoadJPGFile - Empty file %s!", name);
        return false;
    }
    jpeg_decompress_struct info {};
    ErrorManager err {};
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = OnError;
    err.base.emit_message = OnMessage;

    int width = 0;
    int height = 0;
    const char* problem = nullptr;
    const bool ok = Decode(info, err, data, size, out.pixels, width, height, problem);
    jpeg_destroy_decompress(&info); // safe also when creating it failed: it checks what it frees
    if (!ok) {
        ReportError("CSurface::LoadJPGFile - Bad JPEG file %s: %s", name, problem);
        out = DecodedPicture();
        return false;
    }
    out.width = width;
    out.height = height;
    out.format = 7;
    RepairKeyColour(out.pixels);
    return true;
}
