// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/error_box_text.h"

namespace sumivex {

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    if (text.empty()) return text;
    // The last byte of a UTF-8 text is ASCII exactly when its last character is; every other
    // character has a code above U+007F and so above ".".
    const auto last = static_cast<unsigned char>(text.back());
    if (last >= 0x80 || last > '.') text += '.';
    return text;
}

}  // namespace sumivex
