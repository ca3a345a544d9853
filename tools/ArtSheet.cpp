// Writes a contact sheet of the generated art (faces, back, bases, buttons, background, panel) as a
// PNG, on a felt-green ground so that translucent pictures show.
//   art_sheet [output.png] [--scale S] [NAME...]
// With names, the sheet shows only those pictures, in one row (handy for a close look).

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "art/CardArt.h"
#include "platform/render/Painter.h"

namespace {

// Pixels left between neighbouring pictures and along the edges of the sheet.
constexpr int kGap = 8;

// Rows of pictures from top to bottom. The pointers are borrowed from a CardArt, which must
// outlive the layout.
struct Layout {
    std::vector<std::vector<const engine::LazyImage*>> rows;

    // The widest row sets the width. Each row starts with one gap and adds one after every
    // picture, so two pictures 100 wide need 8 + 108 + 108 = 224.
    int Width() const {
        int width = 0;
        for (const auto& row : rows) {
            int w = kGap;
            for (const engine::LazyImage* image : row) w += image->width() + kGap;
            width = std::max(width, w);
        }
        return width;
    }
    // Counts one gap on top and one below each row, the same steps Compose takes with y; change
    // both together or pictures will run off the sheet.
    int Height() const {
        int height = kGap;
        for (const auto& row : rows) height += RowHeight(row) + kGap;
        return height;
    }
    // The tallest picture sets the row's height; an empty row gives 0.
    static int RowHeight(const std::vector<const engine::LazyImage*>& row) {
        int h = 0;
        for (const engine::LazyImage* image : row) h = std::max(h, image->height());
        return h;
    }
};

// Looks the pictures up in the order given and keeps repeated names. An unknown name throws, which
// main reports before anything is written.
std::vector<const engine::LazyImage*> Named(const engine::CardArt& art, std::vector<std::string> names) {
    std::vector<const engine::LazyImage*> row;
    for (const std::string& name : names) {
        const engine::LazyImage* image = art.Find(name);
        if (image == nullptr) throw std::runtime_error("no picture named " + name);
        row.push_back(image);
    }
    return row;
}

// The full sheet: four rows of 13 faces, then the back with the bases, the buttons and icons, and
// last the large pictures.
Layout SheetLayout(const engine::CardArt& art) {
    Layout layout;
    for (int suit = 0; suit < 4; ++suit) {
        std::vector<const engine::LazyImage*> row;
        for (int value = 0; value < 13; ++value)
            row.push_back(&art.Faces()[static_cast<std::size_t>(suit * 13 + value)]);
        layout.rows.push_back(row);
    }
    layout.rows.push_back(
        Named(art, {"CardBack", "BaseStock", "BaseColumn", "BaseFoundation", "BaseRestack"}));
    std::vector<std::string> buttons;
    for (std::size_t i = engine::CardArt::kFaceCount; i < art.Names().size(); ++i) {
        const std::string& name = art.Names()[i];
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (name.rfind("Buton", 0) == 0 || name.rfind("Icon", 0) == 0) buttons.push_back(name);
    }
    layout.rows.push_back(Named(art, buttons));
    layout.rows.push_back(Named(art, {"Background", "Panel"}));
    return layout;
}

// Draws every picture at the top left of its cell, so shorter ones in a row line up along the top
// edge. With a first row 150 high, the second starts at 8 + 150 + 8 = 166.
engine::Image Compose(const Layout& layout) {
    engine::Image sheet = engine::Image::Filled(layout.Width(), layout.Height(), {34, 96, 58, 255});
    engine::Painter painter(sheet);
    int y = kGap;
    for (const auto& row : layout.rows) {
        int x = kGap;
        for (const engine::LazyImage* image : row) {
            painter.DrawImage(*image->Pixels(), x, y);
            x += image->width() + kGap;
        }
        y += Layout::RowHeight(row) + kGap;
    }
    return sheet;
}

// Callback for the PNG encoder, which may deliver the file in several pieces; each is added to the
// end of the vector that WritePng passes as context.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<char>*>(context);
    const char* bytes = static_cast<const char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Written to a temporary file first, so that a failed run never leaves half a picture.
bool WritePng(const engine::Image& image, const std::string& path) {
    std::vector<char> png;
    // Four bytes per pixel with no padding between lines, hence a stride of width * 4. A result of
    // 0 means the encoding failed, and no file has been touched yet.
    if (stbi_write_png_to_func(AppendBytes, &png, image.width, image.height, 4, image.rgba.data(),
                               image.width * 4) == 0)
        return false;
    std::string temp = path + ".tmp";
    {
        // The stream lives in its own block so that it is closed before the rename below.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(png.data(), static_cast<std::streamsize>(png.size()));
        // Pushes buffered bytes out now, so that a full disk, for example, shows in the stream's
        // state tested next.
        out.flush();
        if (!out) {
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) == 0) return true;
    std::remove(temp.c_str());
    return false;
}

}  // namespace

// An argument longer than four characters that ends in .png is the output, and the last one wins.
// Anything else is a picture name, including a --scale with no value after it.
int main(int argc, char** argv) {
    std::string output = "art-sheet.png";
    float scale = 1;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--scale" && i + 1 < argc) {
            scale = std::strtof(argv[++i], nullptr);
        } else if (arg.size() > 4 && arg.compare(arg.size() - 4, 4, ".png") == 0) {
            output = arg;
        } else {
            names.push_back(arg);
        }
    }
    try {
        engine::CardArt art(scale);
        // Given names make a single row. The art is declared before the layout that points into
        // it, so it is destroyed after it.
        Layout layout = names.empty() ? SheetLayout(art) : Layout{{Named(art, names)}};
        if (!WritePng(Compose(layout), output)) {
            std::cerr << "art_sheet: could not write " << output << "\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "art_sheet: " << e.what() << "\n";
        return 1;
    }
    std::cout << "wrote " << output << "\n";
    return 0;
}
