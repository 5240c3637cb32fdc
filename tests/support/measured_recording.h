// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tests/support/recording_surface.h"

namespace sumivex::testing {

// A recording surface whose texts measure as they do on a printer's page: through a
// PainterSurface on a PDF page of `dpi`, so that a sheet drawn on it logs the very points and
// lines the printer's page gets. Needs a QGuiApplication.
class MeasuredRecording : public RecordingSurface {
  public:
    explicit MeasuredRecording(int dpi);
    ~MeasuredRecording() override;
    MeasuredRecording(const MeasuredRecording&) = delete;
    MeasuredRecording& operator=(const MeasuredRecording&) = delete;

  protected:
    // The width a PainterSurface on the PDF page gives `text` in the current font.
    int32_t Measure(const std::string& text) override;

  private:
    struct Page;
    std::unique_ptr<Page> page_;
};

}  // namespace sumivex::testing
