#include "platform/PngRows.h"

#include <QFile>

#include <png.h>

#include <memory>
#include <vector>

namespace velmora::platform {
namespace {

// More pixels than any camera takes: reading them would hold the picker's thread for long.
constexpr quint64 kMaxPixels = 400ull * 1000 * 1000;

void readFromFile(png_structp png, png_bytep data, png_size_t length) {
    auto* file = static_cast<QFile*>(png_get_io_ptr(png));
    if (file->read(reinterpret_cast<char*>(data), qint64(length)) != qint64(length))
        png_error(png, "the file ends early");
}

void ignoreWarning(png_structp, png_const_charp) {}

// Sums each output pixel's source pixels, premultiplied by their alpha so that the colour of a
// transparent pixel counts for nothing.
class Downscaler {
public:
    Downscaler(quint32 width, quint32 height, QSize target)
        : height_(height),
          out_(target, QImage::Format_ARGB32_Premultiplied),
          columnOf_(width),
          sums_(4 * size_t(target.width())),
          counts_(size_t(target.width())) {
        out_.fill(Qt::transparent);
        for (quint32 x = 0; x < width; ++x)
            columnOf_[x] = int(quint64(x) * quint64(target.width()) / width);
    }

    // Source rows in order, each of RGBA bytes; rows may be skipped.
    void addRow(quint32 y, const png_byte* rgba) {
        const int outY = int(quint64(y) * quint64(out_.height()) / height_);
        if (outY != outY_) {
            writeRow();
            outY_ = outY;
        }
        for (size_t x = 0; x < columnOf_.size(); ++x) {
            const png_byte* pixel = rgba + 4 * x;
            const quint64 alpha = pixel[3];
            quint64* sum = &sums_[4 * size_t(columnOf_[x])];
            sum[0] += pixel[0] * alpha;
            sum[1] += pixel[1] * alpha;
            sum[2] += pixel[2] * alpha;
            sum[3] += alpha;
            ++counts_[size_t(columnOf_[x])];
        }
    }

    QImage take() {
        writeRow();
        return std::move(out_);
    }

private:
    void writeRow() {
        auto* line = reinterpret_cast<QRgb*>(out_.scanLine(outY_));
        for (size_t x = 0; x < counts_.size(); ++x) {
            const quint64 count = counts_[x];
            quint64* sum = &sums_[4 * x];
            if (count > 0)
                line[x] = qRgba(int(sum[0] / (count * 255)), int(sum[1] / (count * 255)), int(sum[2] / (count * 255)),
                                int(sum[3] / count));
            std::fill(sum, sum + 4, 0);
            counts_[x] = 0;
        }
    }

    quint32 height_;
    QImage out_;
    std::vector<int> columnOf_;
    std::vector<quint64> sums_;
    std::vector<quint64> counts_;
    int outY_ = 0;
};

// libpng leaves a failing read by a long jump back into `decode`: every piece of state lives in the
// reader, none in the frames the jump passes over.
class PngReader {
public:
    explicit PngReader(QFile* file)
        : file_(file),
          png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, ignoreWarning)),
          info_(png_ ? png_create_info_struct(png_) : nullptr) {}
    ~PngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    QImage read(int maxSide) {
        if (png_ == nullptr || info_ == nullptr || !decode(maxSide))
            return {};
        return scaler_->take();
    }

private:
    bool decode(int maxSide) {
        if (setjmp(png_jmpbuf(png_)))
            return false;
        png_set_read_fn(png_, file_, readFromFile);
        png_read_info(png_, info_);
        width_ = png_get_image_width(png_, info_);
        height_ = png_get_image_height(png_, info_);
        if (width_ == 0 || height_ == 0 || quint64(width_) * height_ > kMaxPixels)
            return false;
        // Whatever the kind, 8-bit RGBA rows.
        png_set_expand(png_);
        png_set_strip_16(png_);
        png_set_gray_to_rgb(png_);
        png_set_filler(png_, 0xff, PNG_FILLER_AFTER);
        const int passes = png_set_interlace_handling(png_);
        png_read_update_info(png_, info_);
        start(maxSide);
        for (int pass = 0; pass < passes; ++pass)
            readPass(pass == passes - 1, passes > 1);
        png_read_end(png_, nullptr);
        return true;
    }

    void start(int maxSide) {
        QSize target{int(width_), int(height_)};
        if (std::max(width_, height_) > quint32(maxSide))
            target = target.scaled(maxSide, maxSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        scaler_ = std::make_unique<Downscaler>(width_, height_, target);
        row_.resize(4 * size_t(width_));
    }

    // Of an interlaced picture only the last pass is taken: it holds every other row whole.
    void readPass(bool last, bool interlaced) {
        for (quint32 y = 0; y < height_; ++y) {
            png_read_row(png_, row_.data(), nullptr);
            if (last && (!interlaced || y % 2 == 1))
                scaler_->addRow(y, row_.data());
        }
    }

    QFile* file_;
    png_structp png_;
    png_infop info_;
    quint32 width_ = 0;
    quint32 height_ = 0;
    std::unique_ptr<Downscaler> scaler_;
    std::vector<png_byte> row_;
};

}  // namespace

QImage readPngScaled(const QString& path, int maxSide) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return PngReader(&file).read(maxSide);
}

}  // namespace velmora::platform
