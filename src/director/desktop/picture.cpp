#include "director/desktop/picture.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/console.h"
#include "director/frame/frame.h"
#include "director/model/model.h"
#include "director/platform/platform.h"

bool write_png(std::FILE* file, int w, int h, const std::vector<unsigned char>& rgb, std::string& error)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGB;
    // GL rows run bottom-up; a negative stride writes them top-down.
    const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (!png_image_write_to_stdio(&image, file, 0, rgb.data(), stride, nullptr)) {
        error = image.message;
        return false;
    }
    return true;
}

// A new numbered file in the current directory: an existing one is never
// overwritten, since the file is made only where no file of that name is.
void save_picture()
{
    const std::vector<unsigned char> rgb = frame_pixels();
    for (int n = 1; n < 1000; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "viewpoint_director_%03d.png", n);
        std::FILE* file = std::fopen(name, "wbx");
        if (!file) {
            if (errno == EEXIST) continue;
            print_line("Could not save the picture: %s: %s", name, std::strerror(errno));
            return;
        }
        std::string error;
        const bool written = write_png(file, model.window.width, model.window.height, rgb, error);
        if (std::fclose(file) != 0 && written) error = std::strerror(errno);
        if (written && error.empty()) {
            print_line("Picture saved as %s.", name);
        } else {
            std::remove(name);
            print_line("Could not save the picture: %s: %s", name, error.c_str());
        }
        return;
    }
    print_line("Could not save the picture: viewpoint_director_001.png to _999.png all exist.");
}
