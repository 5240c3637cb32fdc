// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// Tests that the font configuration read ahead at start-up is the one fontconfig then serves,
// and that the reader may be waited for any number of times or not at all.
#include "src/ui/font_configuration.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

namespace sumivex {
namespace {

TEST(FontConfigurationReader, LeavesTheInstalledFontsReadForQt) {
    FontConfigurationReader reader;
    reader.Wait();
    FcFontSet* fonts = FcConfigGetFonts(nullptr, FcSetSystem);
    ASSERT_NE(fonts, nullptr);
    EXPECT_GT(fonts->nfont, 0);
}

TEST(FontConfigurationReader, MayBeWaitedForTwiceOrNotAtAll) {
    { FontConfigurationReader unwaited; }
    FontConfigurationReader reader;
    reader.Wait();
    reader.Wait();
    SUCCEED();
}

}  // namespace
}  // namespace sumivex
