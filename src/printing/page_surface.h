// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <memory>
#include <stdexcept>

#include "src/rendering/painter_surface.h"

class QPaintDevice;
class QPainter;

namespace sumivex {

// The message of drawing on the printer's page while no print job is open (UTF-8).
inline constexpr const char* kNotPrintingMessage = "プリンタに印刷できる状態ではありません";

// The message of opening a print job while one is open (UTF-8).
inline constexpr const char* kPrintingMessage = "現在印刷中です";

// Raised when a print job is opened, or the printer's settings changed, while a job is open.
class PrintJobOpenError : public std::runtime_error {
  public:
    PrintJobOpenError();
};

// Raised when the printer's page is drawn on, or measured, with no print job open.
class PrinterNotReadyError : public std::runtime_error {
  public:
    PrinterNotReadyError();
};

// The printer's page: a surface that lives for the whole run, so that its font, pen and brush
// carry over from one job to the next, and that draws only between BeginDoc and EndDoc.
class PageSurface : public PainterSurface {
  public:
    PageSurface();
    ~PageSurface() override;

    // Opens a job on `device` (a QPdfWriter set up for its first page), which must
    // outlive the job: from now on the surface draws on it. Returns false, with no job open,
    // when the device refuses to be painted on. Throws PrintJobOpenError when a job is open.
    bool BeginDoc(QPaintDevice* device);
    // Ends the page and the job, handing it to the device. Returns whether the device took the
    // job whole (false also with no job open). A surface destroyed with a job open ends it.
    bool EndDoc();
    // Whether a job is open; safe to ask from any thread.
    bool Printing() const;

  protected:
    // The job's painter; throws PrinterNotReadyError with no job open.
    QPainter& Target() override;

  private:
    std::unique_ptr<QPainter> job_;
    std::atomic<bool> printing_{false};
};

}  // namespace sumivex
