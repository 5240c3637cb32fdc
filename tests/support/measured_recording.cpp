// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/measured_recording.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include "src/rendering/painter_surface.h"

namespace sumivex::testing {

// A PDF page in memory, only ever measured on: nothing is drawn, so nothing is written.
struct MeasuredRecording::Page {
    explicit Page(int dpi) : writer(&buffer) {
        buffer.open(QIODevice::WriteOnly);
        writer.setResolution(dpi);
        painter.begin(&writer);
        surface.SetPainter(&painter);
    }
    ~Page() {
        surface.SetPainter(nullptr);
        painter.end();
    }
    QBuffer buffer;
    QPdfWriter writer;
    QPainter painter;
    PainterSurface surface;
};

MeasuredRecording::MeasuredRecording(int dpi) : page_(std::make_unique<Page>(dpi)) {}

MeasuredRecording::~MeasuredRecording() = default;

int32_t MeasuredRecording::Measure(const std::string& text) {
    page_->surface.Font() = Font();
    return page_->surface.TextWidth(text);
}

}  // namespace sumivex::testing
