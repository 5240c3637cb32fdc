// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/printing/page_surface.h"

#include <QPainter>

namespace sumivex {

// Reuses one QPainter for every job, attaching it to a device in BeginDoc and releasing it in
// EndDoc, with printing_ deciding whether a call goes ahead.
PrintJobOpenError::PrintJobOpenError() : std::runtime_error(kPrintingMessage) {}

PrinterNotReadyError::PrinterNotReadyError() : std::runtime_error(kNotPrintingMessage) {}

PageSurface::PageSurface() : job_(std::make_unique<QPainter>()) {}

PageSurface::~PageSurface() { (void)EndDoc(); }

bool PageSurface::BeginDoc(QPaintDevice* device) {
    if (printing_) throw PrintJobOpenError();
    if (device == nullptr || !job_->begin(device)) return false;
    // Set only once begin() has succeeded, so a null or refused device leaves no job open and
    // BeginDoc can be called again.
    printing_ = true;
    SetPainter(job_.get());
    return true;
}

bool PageSurface::EndDoc() {
    if (!printing_) return false;
    // Cleared before end(), so the job counts as closed even when end() fails, and the
    // destructor's later EndDoc returns at once.
    printing_ = false;
    SetPainter(nullptr);
    return job_->end();
}

bool PageSurface::Printing() const { return printing_; }

QPainter& PageSurface::Target() {
    if (!printing_) throw PrinterNotReadyError();
    return *job_;
}

}  // namespace sumivex
