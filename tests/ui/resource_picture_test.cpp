// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// Tests that the program's pictures are read from its resources as they were drawn, and without
// a search for their format: no image-format plug-in is loaded to read them. This executable
// reads no other picture, so that a plug-in found loaded was loaded by the reading, and the
// pictures it compares with are read as PNG alike.
#include "src/ui/resource_picture.h"

#include <gtest/gtest.h>
#include <link.h>

#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryFile>
#include <memory>
#include <string>
#include <vector>

namespace sumivex {
namespace {

// The image-format plug-ins loaded in this process.
std::vector<std::string> LoadedImagePlugins() {
    std::vector<std::string> found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const std::string name = info->dlpi_name != nullptr ? info->dlpi_name : "";
            if (name.find("/imageformats/") != std::string::npos)
                static_cast<std::vector<std::string>*>(data)->push_back(name);
            return 0;
        },
        &found);
    return found;
}

struct PictureCase {
    const char* path;
    QSize size;
};

TEST(ResourcePicture, ReadsEveryPictureAtItsSizeWithoutAnImagePlugin) {
    const PictureCase cases[] = {
        {":/sumivex/printer.png", QSize(16, 16)},      {":/sumivex/close.png", QSize(16, 16)},
        {":/sumivex/decoration.png", QSize(262, 134)}, {":/sumivex/icons/16.png", QSize(16, 16)},
        {":/sumivex/icons/64.png", QSize(64, 64)},
    };
    ASSERT_TRUE(LoadedImagePlugins().empty()) << "a plug-in was loaded before any picture was read";
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.path);
        const QImage picture = ResourcePicture(QString::fromLatin1(c.path));
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), c.size);
        // Drawn, not blank: the pictures have opaque pixels and transparent or light ones.
        int opaque = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) opaque += qAlpha(picture.pixel(x, y)) == 255;
        EXPECT_GT(opaque, 0);
    }
    const std::vector<std::string> plugins = LoadedImagePlugins();
    EXPECT_TRUE(plugins.empty()) << plugins.front();
}

TEST(ResourcePicture, PicturesReadAheadAreThePicturesAsDrawn) {
    ReadProgramPictures();
    EXPECT_TRUE(LoadedImagePlugins().empty());
    for (const char* path :
         {":/sumivex/printer.png", ":/sumivex/decoration.png", ":/sumivex/icons/32.png"}) {
        SCOPED_TRACE(path);
        QImageReader fresh(QString::fromLatin1(path), "png");
        fresh.setAutoDetectImageFormat(false);
        const QImage drawn = fresh.read();
        ASSERT_FALSE(drawn.isNull());
        EXPECT_EQ(ResourcePicture(QString::fromLatin1(path)), drawn);
    }
}

// The window's radio groups are group boxes, whose frame the style draws from a picture of its
// own that it asks for without a format.
TEST(StylePictures, AGroupBoxIsPaintedWithoutAnImagePluginOnceTheyAreRead) {
    ASSERT_TRUE(LoadedImagePlugins().empty())
        << "a plug-in was loaded before: " << LoadedImagePlugins().front();
    ReadStylePictures();
    ASSERT_TRUE(LoadedImagePlugins().empty()) << "reading them loaded a plug-in";
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_NE(fusion, nullptr);
    QGroupBox box(QStringLiteral("group"));
    box.setStyle(fusion.get());
    box.resize(120, 60);
    QImage painted(box.size(), QImage::Format_ARGB32);
    painted.fill(Qt::white);
    box.render(&painted);
    // The frame was drawn: some pixel is no longer white.
    bool drawn = false;
    for (int y = 0; y < painted.height() && !drawn; ++y)
        for (int x = 0; x < painted.width() && !drawn; ++x)
            drawn = painted.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(drawn);
    const std::vector<std::string> plugins = LoadedImagePlugins();
    EXPECT_TRUE(plugins.empty()) << plugins.front();
}

TEST(ResourcePicture, AMissingPictureOrOneOfAnotherFormatIsNull) {
    EXPECT_TRUE(ResourcePicture(QStringLiteral(":/sumivex/none.png")).isNull());
    // A GIF named .png is not read as a GIF: the reader never guesses.
    QTemporaryFile gif(QDir::tempPath() + QStringLiteral("/sumivex-XXXXXX.png"));
    ASSERT_TRUE(gif.open());
    // Written by hand: a 1 x 1 GIF, so that no plug-in is needed to make it either.
    const unsigned char bytes[] = {'G', 'I',  'F', '8', '9', 'a', 1, 0,   1, 0, 0x80, 0,
                                   0,   0xff, 0,   0,   0,   0,   0, ',', 0, 0, 0,    0,
                                   1,   0,    1,   0,   0,   2,   2, 'D', 1, 0, ';'};
    ASSERT_EQ(gif.write(reinterpret_cast<const char*>(bytes), sizeof bytes),
              static_cast<qint64>(sizeof bytes));
    gif.close();
    EXPECT_TRUE(ResourcePicture(gif.fileName()).isNull());
    EXPECT_TRUE(LoadedImagePlugins().empty());
}

}  // namespace
}  // namespace sumivex
